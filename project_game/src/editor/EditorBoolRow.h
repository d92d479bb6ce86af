#pragma once
#include "editor/EditorPropertyRow.h"

class PropertyBool;

// A switch: a click turns it over, unless it is read-only.
class EditorBoolRow : public EditorPropertyRow {
public:
    EditorBoolRow(PropertyBool& value, GUItheme& theme);

    bool handleEvent(Event& event) override;

private:
    PropertyBool& value;
};
