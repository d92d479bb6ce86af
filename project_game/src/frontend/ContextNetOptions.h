#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "widgets/ContextMenu.h"

class MenuItemButton;

// Prepares every game that is not a one-player game: difficulty and starting chapter of the current
// profile, and for internet games the keyword of a friends game or the search range, with the advanced
// options (ignore running games, the server port) folded away. NEXT finishes the screen and starts the
// game; an internet game without a master server is refused with a message.
class ContextNetOptions : public ContextMenu {
public:
    ContextNetOptions(int32_t gameType, bool bFriendsGame);

    void tickContents(double time, double dt) override;

    int32_t gameType;
    bool bFriendsGame;
    bool bDoNotMatch = false;
    std::u16string portText;
    // The configuration's search range while the screen edits it.
    int32_t searchRange = 0;
    MenuItemButton* wizardButton = nullptr;
    MenuItemButton* unlockablesButton;
    MenuItemButton* nextButton;

private:
    // The height of a row of items, counted from the top one (row 0).
    float rowY(float row) const;
    void addInternetItems();
    void next();
    void storeSettings();

    std::array<std::u16string, 3> rangeTexts;
};
