#pragma once
#include <cstdint>

#include "core/V3.h"
#include "session/ContextOverlay.h"

// An overlay that stands over the frozen game (drawn behind its menu) and puts the pointer back where it was
// in the game when it closes (unless it was opened in touch mode, where there is no pointer to keep).
class OverlayCursorGuard : public ContextOverlay {
    VYR_CLASS(OverlayCursorGuard)
public:
    void onActivate(bool firstTime) override;
    void onDeactivate(bool removed) override;
    // The game as it stood, then the menu.
    void renderContents() override;
    bool showsTheGame() const override { return true; }

    V3 savedPointer;
    int32_t savedInputMode = 0;
};
