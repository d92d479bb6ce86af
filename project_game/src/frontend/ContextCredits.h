#pragma once
#include "widgets/ContextMenu.h"

class CreditsScroller;

// The credits: the scroll of the game's credits over the menu background with the version in the
// bottom-right corner. It ends when the last line has left the screen, at a fire control or a pointer press,
// or at Escape.
class ContextCredits : public ContextMenu {
public:
    ContextCredits();

    void tickContents(double time, double dt) override;

    CreditsScroller* scroller;
};
