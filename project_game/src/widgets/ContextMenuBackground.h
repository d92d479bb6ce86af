#pragma once
#include "scene/ContextBlender.h"

// The star background of every menu screen, kept for the whole run: its camera rises without end so the
// stars seem to fall past the menus; because the screens share it, the stars stay put from one screen to
// the next.
class ContextMenuBackground : public ContextBlender {
public:
    static constexpr float kRiseRate = 16;

    ContextMenuBackground();

    void tickContents(double time, double dt) override;
};
