#pragma once
#include "widgets/ContextMenu.h"

// A menu screen over a running game, shown as the root object's single context overlay. Escape or a
// player's in-game-menu button asks for it to be closed (not while the chat line is open, which takes the
// keys); so does its own finished flag. The request goes
// to the server at each network frame until the overlay is gone; presses and endings in its first 0.1 s
// are dropped, so the key that opened it cannot close it at once.
class ContextOverlay : public ContextMenu {
    VYR_CLASS(ContextOverlay)
public:
    static constexpr double kGuardTime = 0.1;
    static constexpr int32_t kEscape = 1;

    ContextOverlay();

    void tickContents(double time, double dt) override;

    // Asks the server to step this overlay on (close it), through the session's root object.
    virtual void requestStep();
    // Asks the net manager to end the session: the current role's quit reason becomes "user quit".
    virtual void endSession();
    // Whether the overlay draws the game as it stood behind its own items (a menu over the frozen game), rather
    // than a picture of its own.
    virtual bool showsTheGame() const { return false; }

    double guardTime = kGuardTime;
    bool closeRequest = false;

protected:
    // Whether this machine's chat line is open: the keys are the chat's then.
    static bool chatLineOpen();

private:
    static bool menuButtonPressed();
};
