#pragma once
#include <functional>
#include <string>

#include "scene/Context.h"

class EditorIconSprite;
class RuntimeClass;

// The skin picker: a screen that shows every skin resource of a class as a small sprite, in rows by name. The
// wheel zooms and the middle button pans; typing filters the sprites by the start of their names (backspace
// shows all again); a click writes the skin under the pointer into the target's field and closes the picker.
class WorldMarkerLayer : public Context {
public:
    // Reads and writes the skin field the picker changes.
    struct Field {
        std::function<VyrBase*()> get;
        std::function<void(VyrBase*)> set;
    };

    WorldMarkerLayer();

    // The field to change (of the target, which hears of the change; may be null) and the class of the skins to
    // offer; another class lists the sprites anew and re-centres the view.
    void setTarget(VyrBase* target, Field field, const RuntimeClass* resourceClass);
    void tickContents(double time, double dt) override;
    void renderContents() override;

    // The filter typed so far.
    std::u16string filter;
    VyrBase* target = nullptr;
    Field field;
    const RuntimeClass* resourceClass = nullptr;

private:
    void rebuildItems();
    void zoomAndPan();
    void takeTyping();
    void chooseHovered();
    void applyFilter();
    EditorIconSprite* hoveredItem() const;
};
