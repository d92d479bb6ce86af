#pragma once
#include <string>

#include "hud/OverlayCursorGuard.h"

class MenuItemButton;

// A comment box over a running game: the player types a comment (plain printable characters only) and sends
// or cancels it. Sending thanks the player on the third message line; the comment goes nowhere.
class OverlayComment : public OverlayCursorGuard {
    VYR_CLASS(OverlayComment)
public:
    static constexpr char16_t kBackspace = 8;

    OverlayComment();

    void tickContents(double time, double dt) override;

    // Takes a typed character: a backspace removes the last one, a typeable character is appended; either
    // change sounds and lays the words out again. Anything else changes nothing.
    void type(char16_t c);

    // The words of the typed text with the caret, one label each, wrapped to the box.
    VyrBase* words;
    MenuItemButton* sendItem;
    MenuItemButton* cancelItem;
    std::u16string typed;

private:
    void layOutWords();
};
