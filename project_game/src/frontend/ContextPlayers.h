#pragma once
#include "widgets/ContextMenu.h"

class MenuItemButton;

// The list of player profiles over the screen beneath: a press on a name makes it the current profile;
// ADD asks for a new name, DELETE (after a question) removes the current profile, DONE closes the list.
class ContextPlayers : public ContextMenu {
public:
    // ADD is offered up to this many profiles; DELETE from two on.
    static constexpr int32_t kMostProfilesToAdd = 7;

    ContextPlayers();

    void tickContents(double time, double dt) override;
    void renderContents() override;

    MenuItemButton* addButton;
    MenuItemButton* deleteButton;

private:
    void choosePressedRow();
    void renderRow(int32_t row);
};
