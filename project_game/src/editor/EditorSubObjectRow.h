#pragma once
#include "editor/EditorPropertyRow.h"

class PropertySubObject;

// An object embedded in the edited one: Ctrl+F edits it instead.
class EditorSubObjectRow : public EditorPropertyRow {
public:
    EditorSubObjectRow(PropertySubObject& subObject, GUItheme& theme);

    bool handleEvent(Event& event) override;

private:
    PropertySubObject& subObject;
};
