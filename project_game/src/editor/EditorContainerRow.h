#pragma once
#include "editor/EditorPropertyRow.h"

class PropertyContainer;

// A group of properties: a click folds or unfolds the rows of its members (which EditorRowFactory adds), shown
// indented below it.
class EditorContainerRow : public EditorPropertyRow {
public:
    static constexpr UColor kTint = 0xFFC0FFFF;

    EditorContainerRow(PropertyContainer& container, GUItheme& theme, bool startsOpen = true);

    void layout(V3& cursor, int32_t rowWidth) override;
    bool handleEvent(Event& event) override;

    bool isOpen;
};
