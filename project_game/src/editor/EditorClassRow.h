#pragma once
#include "editor/EditorContainerRow.h"

class EditorObject;
class PropertyClass;

// A class of the editor's class list: Ctrl+X, while a row inside it has the focus (its construct action), places the
// class's prepared object where the pointer is in the level, in the level's part for its kind; a further Ctrl+X
// places nothing until the list is made anew (F1).
class EditorClassRow : public EditorContainerRow {
public:
    EditorClassRow(PropertyClass& entry, GUItheme& theme);

    bool handleBubbleEvent(Event& event) override;

    // The new object placed in the edited level, or null when the class has no prepared object.
    EditorObject* placeNewObject();

private:
    bool isPlaceKey(const Event& event) const;
    // Hands the class's prepared object over; its construct row, which stays in the list, lets go of it.
    EditorObject* takePrepared();

    PropertyClass& entry;
};
