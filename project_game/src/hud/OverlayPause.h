#pragma once
#include "hud/OverlayCursorGuard.h"

class MenuItemButton;

// The pause menu over a running game: resume, quit the game (the progress is saved by the session) and
// mute the audio. The frozen game stays visible behind it.
class OverlayPause : public OverlayCursorGuard {
    VYR_CLASS(OverlayPause)
public:
    OverlayPause();

    void tickContents(double time, double dt) override;
    void renderContents() override;

    MenuItemButton* resumeItem;
    MenuItemButton* quitItem;

private:
    // In network games the other players' pointers with their names, so everyone sees where the others point
    // while the game stands; in a playback every player's.
    void renderOtherPointers();
};
