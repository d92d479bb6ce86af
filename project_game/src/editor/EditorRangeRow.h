#pragma once
#include "editor/EditorValueRow.h"

class PropertyIntRange;

// A whole number that must lie in a range, typed as text like any value: a number outside the range is refused
// with a word on the status line and the value kept, as reading it from a level file would refuse it.
class EditorRangeRow : public EditorValueRow {
public:
    EditorRangeRow(PropertyIntRange& number, GUItheme& theme);

protected:
    bool admits(const std::u16string& typed) override;

private:
    PropertyIntRange& number;
};
