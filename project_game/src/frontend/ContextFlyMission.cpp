/*
 * Offers the kinds of game as one exclusive choice and opens the next step for the row picked. The
 * choices share gameTypeChoice, which holds an index into kRows and not a NetHost game type; rowOf
 * turns it back into the row. The tick looks the row up after the base tick, so a choice changed
 * in the same tick as NEXT is the one that starts.
 */
#include "frontend/ContextFlyMission.h"

#include <array>

#include "appdata/Global.h"
#include "scene/ContextManager.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Vyr.h"
#include "frontend/ContextNetOptions.h"
#include "frontend/ContextSolo.h"
#include "frontend/GameStartHook.h"
#include "frontend/MenuButton.h"
#include "frontend/MenuItemChoice.h"
#include "widgets/ReadingDirection.h"
#include "widgets/TextLabel.h"
#include "language/TextIds.h"
#include "media/VyrGraphics.h"
#include "net/NetHost.h"

namespace {

// The order matters: a row's index is the value of its choice and also sets its height on the
// screen. Two rows share GAME_INTERNET and differ in bFriendsGame, so the game type alone does not
// identify a row.
constexpr std::array<ContextFlyMission::Row, 6> kRows{{
    {TXT_LOCALGAME, TXT_LOCALGAMETEXT, NetHost::GAME_LOCAL, false, false},
    {TXT_DOUBLEGAME, TXT_DOUBLEGAMETEXT, NetHost::GAME_TWO_AT_ONE_MACHINE, false, false},
    {TXT_LANGAME, TXT_LANGAMETEXT, NetHost::GAME_LOCAL_NETWORK, false, true},
    {TXT_INTERNETPRIVATEGAME, TXT_INTERNETPRIVATEGAMETEXT, NetHost::GAME_INTERNET, true, true},
    {TXT_INTERNETGAME, TXT_INTERNETGAMETEXT, NetHost::GAME_INTERNET, false, true},
    {TXT_PLAYBACKGAME, TXT_PLAYBACKGAMETEXT, NetHost::GAME_PLAYBACK, false, false},
}};
// Serves as the row count while debugging is locked, so the playback row has to stay last in the
// table.
constexpr size_t kPlaybackRow = 5;
constexpr float kFinePrintIndent = 30;
constexpr float kFinePrintDrop = 15;

}  // namespace

ContextFlyMission::ContextFlyMission()
{
    makeMenuScreen(languageText(TXT_FLYMISSIONTITLE));
    const int32_t rowStep = static_cast<int32_t>(1.25 * itemSpacing);
    const int32_t x = -(vyr->pVyrGraphics->virtualWidth / 4);
    const size_t rows = vyr->bDebugLocked ? kPlaybackRow : kRows.size();
    for (size_t r = 0; r < rows; ++r) {
        // Row 0 sits two steps above the centre, row 2 on it and row 5 three steps below.
        const auto y = static_cast<float>((2 - static_cast<int32_t>(r)) * rowStep);
        auto* choice = new MenuItemChoice(static_cast<float>(x), y, 0, gameTypeChoice, static_cast<int32_t>(r),
                                          languageText(kRows[r].caption), u"");
        addItem(choice);
        addChild(makeFinePrint((kFinePrintIndent + static_cast<float>(x)) * readingDirectionF, y - kFinePrintDrop,
                               languageText(kRows[r].description)));
    }
    addCornerItem(new MenuButton(cornerItemX(false), static_cast<float>(-cornerY), 0, languageText(TXT_CANCEL), u""));
    nextButton = addCornerItem(new MenuItemButton(cornerItemX(true), static_cast<float>(-cornerY), 0, languageText(TXT_NEXT), u""));
}

// Checks against the whole table, so the playback index passes even where its row is not offered.
const ContextFlyMission::Row& ContextFlyMission::rowOf(int32_t choice)
{
    if (choice < 0 || choice >= static_cast<int32_t>(kRows.size())) {
        VYR_FATAL(u"Should not be here.");
    }
    return kRows[static_cast<size_t>(choice)];
}

void ContextFlyMission::tickContents(double t, double step)
{
    ContextMenu::tickContents(t, step);
    const Row& row = rowOf(gameTypeChoice);
    if (takeClick(nextButton)) {
        startRow(row);
    }
}

void ContextFlyMission::startRow(const Row& row)
{
    VYR_LOG_AS(u"ContextFlyMission::tickContents", u"Starting net manager for gametype %d, bFriendsGame=%d",
               row.gameType, row.bFriendsGame ? 1 : 0);
    finished = true;
    // Tested before the game type, since the rows that need the wizard would otherwise fall
    // through to the network options. Two players at one machine reach those options without it.
    if (row.needsWizard && global->gameConfiguration.get(GameConfiguration::Option::NetworkWizardDone) == 0) {
        GameStartHook::openNetworkWizard();
    } else if (row.gameType == NetHost::GAME_LOCAL) {
        global->contextManager->push(new ContextSolo());
    } else if (row.gameType == NetHost::GAME_PLAYBACK) {
        GameStartHook::startGame({NetHost::GAME_PLAYBACK, false, false});
    } else {
        global->contextManager->push(new ContextNetOptions(row.gameType, row.bFriendsGame));
    }
}
