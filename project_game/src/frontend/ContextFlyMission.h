#pragma once
#include <cstdint>

#include "widgets/ContextMenu.h"

class MenuItemButton;

// The first step into a game: one row per kind of game (alone, two at one machine, local network,
// internet with friends or with anyone, and with the debug features unlocked the playback of a
// recording). NEXT finishes this screen and opens the next step, so leaving that step returns to the
// screen below this one. A network game chosen before the network test was ever completed opens the test
// first; this screen stays below it and goes on into the chosen game once the test's last step is finished
// (cancelling the test returns here).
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
    void onActivate(bool firstTime) override;
    // The row of the choice; fatal when the choice is none of the rows.
    static const Row& rowOf(int32_t choice);

    int32_t gameTypeChoice = 0;
    MenuItemButton* nextButton;
    // The network test was opened for the chosen row and has not returned here yet.
    bool waitingForWizard = false;

private:
    void startRow(const Row& row);
};
