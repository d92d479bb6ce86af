/*
 * Offers a numbered option for each value of an enumeration; the options are added from 0 up, so a
 * chosen option's index is the value itself, written back as text.
 */
#include "editor/EditorEnumRow.h"

#include "core/TextUtils.h"
#include "level/PropertyEnum.h"

EditorEnumRow::EditorEnumRow(PropertyEnumBase& enumeration, GUItheme& theme_) : EditorChoiceRow(enumeration, theme_)
{
    const auto* counted = dynamic_cast<PropertyEnum*>(&enumeration);
    // An enumeration that is no PropertyEnum gives no count and gets no options.
    const int32_t count = counted ? counted->count : 0;
    for (int32_t value = 0; value < count; ++value) {
        addOption(formatString(u"%d", value));
    }
}

void EditorEnumRow::onChosen(size_t index, GUIitemButton&)
{
    property.fromString(formatString(u"%d", static_cast<int32_t>(index)));
    close();
}
