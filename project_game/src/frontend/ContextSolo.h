#pragma once
#include <array>
#include <cstdint>

#include "widgets/ContextMenu.h"

class MenuItemButton;
class MenuItemChoice;
class MenuItemSelector;
class ProfileData;

// Prepares a one-player mission of the current profile: continue the saved mission or start a new one
// with a difficulty and a starting chapter. NEXT finishes the screen and starts the game.
class ContextSolo : public ContextMenu {
public:
    ContextSolo();

    void tickContents(double time, double dt) override;

    // 0 continue the saved mission, 1 start a new one.
    int32_t startChoice = 0;
    MenuItemChoice* continueItem;
    std::array<MenuItemChoice*, 3> difficultyItems{};
    MenuItemSelector* chapterSelector;
    MenuItemButton* nextButton;

private:
    void updateItems(ProfileData& profile);
};
