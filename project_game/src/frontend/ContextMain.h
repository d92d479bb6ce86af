#pragma once
#include <string>

#include "widgets/ContextMenu.h"

class MenuItemButton;

// The main menu, at the bottom of the screen stack while the program runs: the logo, the greeting of the
// current player, the way to the game, the hall of fame, the options and the credits, the web page and
// QUIT. Escape asks "Are you sure?" before it closes; closing it ends the program. It saves the user's
// data whenever it comes back on top.
class ContextMain : public ContextMenu {
public:
    ContextMain();

    void onActivate(bool firstTime) override;
    void tickContents(double time, double dt) override;
    // What the start item leads to; nothing here.
    virtual void startGame() {}

    // The web page the web page item leaves to be opened once the program has closed.
    static std::u16string websiteLink();
    // A page of the game's web site at the path (no leading "/").
    static std::u16string sitePage(const std::u16string& path);

    MenuItemButton* startItem;
    MenuItemButton* highScoresItem;
    MenuItemButton* optionsItem;
    MenuItemButton* creditsItem;

private:
    MenuItemButton* addStackedButton(int32_t row, int32_t textId);
};
