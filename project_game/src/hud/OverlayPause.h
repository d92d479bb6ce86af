#pragma once
#include <cstdint>

#include "core/Color.h"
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

    // The colour another player's name is drawn in: the player's own, or the white of the overlay's texts where
    // that has no alpha (a profile or a peer may give 0) and would draw nothing.
    static UColor nameColour(uint32_t playerColour);

    MenuItemButton* resumeItem;
    MenuItemButton* quitItem;

private:
    // In network games the other players' pointers with their names, so everyone sees where the others point
    // while the game stands; in a playback every player's.
    void renderOtherPointers();
};
