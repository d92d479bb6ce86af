/*
 * Lays out the one-player start menu and turns its choices into a game request. The constructor
 * looks up which saves the current profile has and sets startChoice to match; after that, each
 * tick refreshes the disabled states, lets the menu handle input and then looks for a click on
 * NEXT. Difficulty and starting chapter are kept in the profile, so the request itself carries
 * only the game type and two flags.
 */
#include "frontend/ContextSolo.h"

#include "appdata/Global.h"
#include "core/Vyr.h"
#include "frontend/GameStartHook.h"
#include "frontend/MenuButton.h"
#include "frontend/MenuItemChoice.h"
#include "frontend/MenuItemSelector.h"
#include "widgets/ReadingDirection.h"
#include "widgets/TextLabel.h"
#include "appdata/UnlockableTable.h"
#include "language/TextIds.h"

namespace {

constexpr float kChoiceX = -128;
constexpr float kFinePrintX = -98;
constexpr float kSoloFinePrintDrop = 15;
constexpr float kNewGameDrop = 75;
constexpr float kDifficultyX = -48;
constexpr float kSmallScale = 0.75f;
constexpr float kSelectorWidth = 100;
constexpr int32_t kWaveSave = 0;
constexpr int32_t kPlanetSave = 1;

ProfileData& soloProfile() { return global->profileManager.getCurrentProfile(); }

}  // namespace

ContextSolo::ContextSolo()
{
    ProfileData& profile = soloProfile();
    profile.startingPlanet = 1;
    const auto top = static_cast<float>(static_cast<int32_t>(2.5 * itemSpacing));
    makeMenuScreen(languageText(TXT_SOLOTITLE));

    continueItem = new MenuItemChoice(kChoiceX, top, 0, startChoice, 0, languageText(TXT_SOLOCONTINUEGAME), u"");
    addItem(continueItem);
    const bool waveSave = profile.savedGameExists[kWaveSave] != 0;
    const bool planetSave = profile.savedGameExists[kPlanetSave] != 0;
    // Either save is enough to continue. When both exist, the wave save decides which hint is
    // shown.
    if (waveSave || planetSave) {
        addChild(makeFinePrint(kFinePrintX * readingDirectionF, top - kSoloFinePrintDrop,
                               languageText(waveSave ? TXT_SOLOCONTINUEGAMEHINT1 : TXT_SOLOCONTINUEGAMEHINT2)));
    } else {
        continueItem->disabled = true;
        continueItem->disabledHint = languageText(TXT_SOLOCONTINUEGAMEHINTDISABLED);
        // With nothing to continue, the choice moves to a new game, so updateItems leaves the
        // difficulties open from the first tick.
        startChoice = 1;
    }

    const float newGameY = top - kNewGameDrop;
    addItem(new MenuItemChoice(kChoiceX, newGameY, 0, startChoice, 1, languageText(TXT_SOLONEWGAME), u""));
    addChild(makeFinePrint(kFinePrintX * readingDirectionF, newGameY - kSoloFinePrintDrop,
                           languageText(waveSave || planetSave ? TXT_SOLONEWGAMEHINT1 : TXT_SOLONEWGAMEHINT2)));

    for (int32_t d = 0; d < 3; ++d) {
        // The three rows lie 150, 190 and 230 below top, and the chapter selector follows at 270
        // in the same step of 40.
        const float y = top - 150 - 40 * static_cast<float>(d);
        auto* item = new MenuItemChoice(kDifficultyX, y, 0, profile.difficulty, d, languageText(TXT_ENUMDIFFICULTY0 + d),
                                        languageText(TXT_DIFFICULTY0HINT + d));
        item->baseScale = kSmallScale;
        addItem(item);
        difficultyItems[static_cast<size_t>(d)] = item;
    }
    // The upper bound is one past highestPlanet. At 0 only chapter 1 is left, which is why
    // updateItems then disables the selector.
    chapterSelector = new MenuItemSelector(kDifficultyX, top - 270, 0, profile.startingPlanet, 1, profile.highestPlanet + 1,
                                           1, languageText(TXT_SOLOSTARTINGPLANET), u"");
    chapterSelector->setWidth(kSelectorWidth);
    chapterSelector->captionLocation = MenuItem::CAPTION_RIGHT;
    chapterSelector->baseScale = kSmallScale;
    addItem(chapterSelector);

    addCornerItem(new MenuButton(cornerItemX(false), static_cast<float>(-cornerY), 0, languageText(TXT_BACK), u""));
    nextButton = addCornerItem(new MenuItemButton(cornerItemX(true), static_cast<float>(-cornerY), 0, languageText(TXT_NEXT), u""));
}

void ContextSolo::updateItems(ProfileData& profile)
{
    const bool newGame = startChoice == 1;
    for (MenuItemChoice* item : difficultyItems) {
        item->disabled = !newGame;
    }
    MenuItemChoice* topDifficulty = difficultyItems[2];
    // Cleared on every tick, so the locked text goes away once the switch is set.
    topDifficulty->disabledHint.clear();
    chapterSelector->disabled = !newGame || profile.highestPlanet == 0;
    // The lock comes after the loop above, because that loop would enable the item again. A stored
    // difficulty of 2 drops to 1, while 0 and 1 stay.
    if (profile.unlockableSwitch[unlockables::kTopDifficulty] == 0) {
        topDifficulty->disabled = true;
        topDifficulty->disabledHint = languageText(TXT_FEATURELOCKED);
        if (profile.difficulty > 1) {
            profile.difficulty = 1;
        }
    }
}

void ContextSolo::tickContents(double t, double step)
{
    ProfileData& profile = soloProfile();
    // Runs before the menu's own tick, so input meets up-to-date disabled states.
    updateItems(profile);
    ContextMenu::tickContents(t, step);
    if (!takeClick(nextButton)) {
        return;
    }
    finished = true;
    // The save flags must be cleared before startGame, which calls its handler directly: the
    // handler then already sees a profile without saves.
    if (startChoice == 1) {
        profile.savedGameExists.fill(0);
    }
    GameStartHook::startGame({NetHost::GAME_LOCAL, false, false});
}
