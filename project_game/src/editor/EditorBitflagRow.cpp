/*
 * Shows an integer's bits as options whose first caption character is the check mark; the option's
 * index is the bit's number.
 */
#include "editor/EditorBitflagRow.h"

#include "core/PropertyBitflag.h"
#include "widgets/GUIitemButton.h"

namespace {
constexpr char16_t kBitflagMark = 0x83;

int32_t bitOf(size_t index) { return static_cast<int32_t>(1u << index); }
}  // namespace

EditorBitflagRow::EditorBitflagRow(PropertyBitflag& flags_, GUItheme& theme_)
    : EditorChoiceRow(flags_, theme_), bits(flags_)
{
    prefix = std::u16string(1, kBitflagMark);
    // The label list ends at a null entry and may be missing altogether. Stopping at 31 labels
    // leaves the sign bit alone.
    for (size_t i = 0; bits.labels && bits.labels[i] && i < 31; ++i) {
        const char16_t mark = (*bits.field & bitOf(i)) != 0 ? kSetMark : kClearMark;
        addOption(std::u16string(1, mark) + bits.labels[i]);
    }
}

void EditorBitflagRow::onChosen(size_t index, GUIitemButton& option)
{
    *bits.field ^= bitOf(index);
    // Only the mark is replaced, so the label after it stays.
    option.caption[0] = (*bits.field & bitOf(index)) != 0 ? kSetMark : kClearMark;
    sendChanged();
}
