#pragma once
#include "editor/EditorValueRow.h"

class PropertyPointer;

// A pointer to another object or a resource, typed by name or taken from the level while its text field has the
// focus: Ctrl+G takes the object under the pointer (or, for a resource, that object's skin) when its class fits,
// Ctrl+B opens the skin picker for a resource, Ctrl+F edits the object pointed to. While the field has the focus
// the row shows green over an object it could take and red over one it could not; a line leads to the object
// pointed to.
class EditorPointerRow : public EditorValueRow {
public:
    static constexpr UColor kCanTake = 0xFF00FF00;
    static constexpr UColor kCannotTake = 0xFFFF0000;

    EditorPointerRow(PropertyPointer& pointer, GUItheme& theme);

    bool handleCaptureEvent(Event& event) override;
    void render() override;

    // What Ctrl+G would assign for the object: the object itself or its skin; null when it does not fit.
    VyrBase* takeableFrom(VyrBase* object) const;

private:
    bool isResource() const;
    bool hasFocusInside() const;
    // Picking passes over an object whose input is off, or whose ancestor's is.
    static bool excludedFromPicking(const VyrBase& object);
    void renderLinkToPointee();

    PropertyPointer& pointer;
};
