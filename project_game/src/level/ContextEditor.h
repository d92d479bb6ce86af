#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/V3.h"
#include "scene/Context.h"

class EditorLevel;
class EditorSite;

// The level document open in the level editor; null while no level is edited.
extern EditorLevel* THELEVEL;

// The level editor's record in a level. A level file stores its name, the next editor identity to give out and
// where the editor's camera was left; a played level carries it without using it. While its level is the one
// open in the editor (THELEVEL), the editor's screen installed on it (an EditorSite) gets its events and frames.
class ContextEditor : public Context {
    VYR_CLASS(ContextEditor)
public:
    ContextEditor();
    ~ContextEditor() override;

    void addPropertiesTo(PropertyContainer& container) override;
    bool handleEvent(Event& event) override;
    bool handleBubbleEvent(Event& event) override;
    void netPostReplicate() override;
    void tickContents(double time, double dt) override;
    void renderContents() override;

    // The level open in the editor, when it has an editor; and that editor.
    static EditorLevel* level();
    static ContextEditor* active();
    // The screen of the open editor, or null.
    static EditorSite* activeSite();

    // The editor's screen, which the record owns from then on.
    void install(std::unique_ptr<EditorSite> screen);
    EditorSite* site() const { return screen.get(); }

    int32_t takeEditorObjectUID();
    // The object the editor's panel shows, or null.
    VyrBase* editedObject() const;
    void setEditorCamera(float x, float y, float z);
    // The panel lists every level object class that can be made, by name; the action sends it to every peer.
    void showClassConstructors();
    void local_showClassConstructors();

    std::u16string levelName = u"none";
    int32_t nextEditorObjectUID = 0;
    V3 editorCamera;

private:
    std::unique_ptr<EditorSite> screen;
};
