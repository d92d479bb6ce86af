#pragma once
#include "editor/EditorChoiceRow.h"

class PropertyBitflag;

// Bit flags: one check option per named bit (the first bit 1, each next one twice the last); choosing one turns
// its bit over and the row stays open.
class EditorBitflagRow : public EditorChoiceRow {
public:
    static constexpr char16_t kSetMark = 0x0E;
    static constexpr char16_t kClearMark = 0x0D;

    EditorBitflagRow(PropertyBitflag& flags, GUItheme& theme);

protected:
    void onChosen(size_t index, GUIitemButton& option) override;

private:
    PropertyBitflag& bits;
};
