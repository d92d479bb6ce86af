#pragma once
#include "core/Color.h"
#include "widgets/ContextMenu.h"

class MenuItemButton;

// The ten entries of the local high-score table, the entry of the last finished game pulsing in colour.
class ContextHighScores : public ContextMenu {
public:
    static constexpr UColor kPulseFrom = 0xFF80FF00;
    static constexpr UColor kPulseTo = 0xFFC0FF80;

    ContextHighScores();

    void tickContents(double time, double dt) override;
    void renderContents() override;

    UColor highlightColour = 0xFFFFFFFF;
    MenuItemButton* optionsButton;

private:
    void renderRow(int32_t rank);
    void drawWave(const V3& at, UColor colour, const std::u16string& text);
};
