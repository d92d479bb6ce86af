#pragma once
#include "widgets/ContextMenu.h"

class MenuItemButton;

// The career hub of the current profile: the way to a mission, the ship's paint, the unlockables, the
// medals, the statistics and the career upload, and the link to the world-wide career table. It stays
// beneath every screen it opens.
class ContextCareerTable : public ContextMenu {
public:
    ContextCareerTable();

    void tickContents(double time, double dt) override;
    static std::u16string careerTableLink();

    MenuItemButton* flyMissionButton;
    MenuItemButton* customizeButton;
    MenuItemButton* unlockablesButton;
    MenuItemButton* medalsButton;
    MenuItemButton* statisticsButton;
    MenuItemButton* uploadButton;

private:
    MenuItemButton* addRowButton(float row, int32_t textId, int32_t hintId);
};
