#pragma once
#include <vector>

#include "widgets/ContextMenu.h"

// The language screen: one flag for every enabled language in a grid over a dark blue screen. A click on a
// flag (or the activate key on it, reached with the arrows) makes its language the engine's choice and ends
// the screen; nothing else does.
class ContextLanguageSelect : public ContextMenu {
public:
    ContextLanguageSelect();

private:
    // Places the flags row by row from the top left, three columns for up to ten flags.
    void layOut(const std::vector<Renderable*>& flags);
};
