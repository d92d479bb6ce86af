#pragma once
#include <cstdint>

#include "widgets/ContextMenu.h"

class MenuItemButton;

// The first step into a game: one row per kind of game (alone, two at one machine, local network,
// internet with friends or with anyone, and with the debug features unlocked the playback of a
// recording). NEXT finishes this screen and opens the next step, so leaving that step returns to the
// screen below this one. A network game chosen before the network test was ever completed opens the test
// instead; once the test ends the player is back at the screen below and chooses the game again.
class ContextFlyMission : public ContextMenu {
public:
    struct Row {
        int32_t caption;
        int32_t description;
        int32_t gameType;
        bool bFriendsGame;
        bool needsWizard;
    };

    ContextFlyMission();

    void tickContents(double time, double dt) override;
    // The row of the choice; fatal when the choice is none of the rows.
    static const Row& rowOf(int32_t choice);

    int32_t gameTypeChoice = 0;
    MenuItemButton* nextButton;

private:
    void startRow(const Row& row);
};
