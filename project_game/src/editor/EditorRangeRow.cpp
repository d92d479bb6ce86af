/*
 * Checks a typed number against the property's inclusive limits before it is accepted, and reports
 * a refusal through the active editor, if there is one.
 */
#include "editor/EditorRangeRow.h"

#include "core/PropertyText.h"
#include "core/TextUtils.h"
#include "editor/EditorTools.h"
#include "level/PropertyIntRange.h"

EditorRangeRow::EditorRangeRow(PropertyIntRange& number_, GUItheme& theme_)
    : EditorValueRow(number_, theme_), number(number_)
{}

bool EditorRangeRow::admits(const std::u16string& typed)
{
    // Starts from the present number, so that value is defined even if the scan stores nothing.
    int32_t value = *number.field;
    PropertyText::scanInt(typed, value);
    if (value >= number.low && value <= number.high) {
        return true;
    }
    if (EditorTools* editor = EditorTools::active()) {
        editor->showStatus(formatString(u"%s takes %d to %d: %d refused, %s kept.", number.name, number.low,
                                        number.high, value, number.toString()));
    }
    return false;
}
