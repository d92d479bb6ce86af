#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "widgets/ContextMenu.h"

// The language screen: one flag for every enabled language in a grid over a dark blue screen. A click on a
// flag (or the activate key on it, reached with the arrows) makes its language the engine's choice and ends
// the screen; nothing else does.
class ContextLanguageSelect : public ContextMenu {
public:
    ContextLanguageSelect();

    // The first enabled language whose ISO code is the user's locale's language, else 0.
    static int32_t autodetectLanguage();
    // The frame of the "languageFlags" texture that shows the language of an ISO code; an unknown code is fatal.
    static int32_t isoCode2skinIndex(const std::u16string& isoCode);

private:
    // Places the flags row by row from the top left, three columns for up to ten flags.
    void layOut(const std::vector<Renderable*>& flags);
};
