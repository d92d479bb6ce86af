#pragma once
#include "editor/EditorChoiceRow.h"

class PropertyEnumBase;

// An enumeration: one option per value, named by its number; choosing one sets it and folds the row.
class EditorEnumRow : public EditorChoiceRow {
public:
    EditorEnumRow(PropertyEnumBase& enumeration, GUItheme& theme);

protected:
    void onChosen(size_t index, GUIitemButton& option) override;
};
