/*
 * These tests run the start screens on the fixture's screen stack: the intro, main menu, name
 * entry, high scores, shared background and player greeting. Input comes from simulated keys,
 * characters, pointer moves or direct onClick calls, and the frames that follow let the stack act
 * on it. The outcome is mostly read from the manager's last child, which is the screen on top, and
 * also from profiles, colours and the log. Tests that want a plain main menu add a profile first,
 * because without one the name entry covers the menu.
 */
#include <algorithm>
#include <set>
#include <string>

#include "appdata/Global.h"
#include "frontend/ContextCredits.h"
#include "frontend/ContextEnterName.h"
#include "frontend/ContextHighScores.h"
#include "frontend/ContextIntro.h"
#include "frontend/ContextMain.h"
#include "frontend/ContextOptions.h"
#include "frontend/ContextPlayers.h"
#include "frontend/CreditsScroller.h"
#include "frontend/Logo.h"
#include "frontend/MenuFixture.h"
#include "frontend/PlayerNameItem.h"
#include "language/TextIds.h"
#include "media/FontQuad.h"
#include "media/Language.h"
#include "media/VyrGraphics.h"
#include "scene/BlenderCamera.h"
#include "scene/ScreenFade.h"
#include "widgets/ContextConfirm.h"
#include "widgets/ContextMenuBackground.h"
#include "widgets/MenuItemButton.h"
#include "widgets/TextLabel.h"

namespace {

class StartScreens : public MenuFixture {
protected:
    // The screen's children of one kind.
    template <class T>
    std::vector<T*> childrenOf(const VyrBase& parent) const
    {
        // Direct children alone are searched, in list order. The dynamic_cast gives null for other
        // kinds, which are passed over.
        std::vector<T*> found;
        for (BasicLink* c = parent.firstChild; c; c = c->next) {
            if (auto* t = dynamic_cast<T*>(static_cast<VyrBase*>(c))) {
                found.push_back(t);
            }
        }
        return found;
    }

    // Counts the save messages in the log file. The log may already hold earlier saves, so callers
    // compare with a count taken beforehand.
    size_t saves() const
    {
        const std::string text = readFile(std::filesystem::path(wideToUtf8(userDataFolder())) / "ZVKGrimtidedemo.log");
        size_t count = 0;
        for (size_t at = text.find("Global::saveUserData(): Saving."); at != std::string::npos;
             at = text.find("Global::saveUserData(): Saving.", at + 1)) {
            ++count;
        }
        return count;
    }

    ContextMain* showMainMenuWithPlayer()
    {
        // With a profile present the menu does not open the name entry on top of itself.
        global->profileManager.addProfile(u"Ava");
        return show(new ContextMain());
    }
};

}  // namespace

TEST_F(StartScreens, IntroFollowsItsTimelineOnceEachAndEndsAfterSeventySevenSeconds)
{
    auto* intro = show(new ContextIntro(global->menuBackground));
    EXPECT_GT(manager->screenFade->fadeLevel, 0.9f) << "the intro starts covered";
    EXPECT_EQ(manager->screenFade->fadeTarget, 0.0f) << "and fades in";
    struct Seen {
        // -1 means not seen yet, so each time is set once, at the first step where the event
        // shows.
        double presents = -1;
        double logo = -1;
        double narration = -1;
        double fadeOut = -1;
    } seen;
    // The stack is checked before intro->time because a finished intro may already be gone; the
    // limit of 100 keeps a stuck intro from looping forever.
    int logos = 0;
    // Steps of 0.45 s jump over every event time; each event fires in the one step that crosses it.
    while (manager->lastChild == intro && intro->time < 100) {
        frame(0.45);
        // The frame may have ended the intro, so nothing below may touch it after that.
        if (manager->lastChild != intro) {
            break;
        }
        const double t = intro->time;
        for (TextLabel* label : childrenOf<TextLabel>(*intro)) {
            if (label->text == vyr->pLanguage->getText(TXT_QUORVANEPRESENTS) && seen.presents < 0) {
                seen.presents = t;
            }
            if (label->text == vyr->pLanguage->getText(TXT_COPYRIGHT)) {
                // The origin is the middle of the screen, so this is 10 units above the bottom
                // edge: -230 for a height of 480.
                EXPECT_EQ(label->position.y, static_cast<float>(10 - vyr->pVyrGraphics->virtualHeight / 2));
            }
        }
        if (!childrenOf<Logo>(*intro).empty() && seen.logo < 0) {
            seen.logo = t;
            ++logos;
        }
        if (!childrenOf<CreditsScroller>(*intro).empty() && seen.narration < 0) {
            seen.narration = t;
            EXPECT_EQ(childrenOf<CreditsScroller>(*intro).size(), 1u);
        }
        if (manager->screenFade->fadeTarget == 1 && seen.fadeOut < 0) {
            seen.fadeOut = t;
        }
    }
    // An event is noticed at the end of the step that crosses it, hence a tolerance of one step.
    // Counted from zero, the event at 2 s shows at 5 * 0.45 = 2.25.
    EXPECT_NEAR(seen.presents, 2, 0.45);
    EXPECT_NEAR(seen.logo, 6, 0.45);
    EXPECT_EQ(logos, 1);
    EXPECT_NEAR(seen.narration, 15, 0.45);
    EXPECT_NEAR(seen.fadeOut, 75, 0.45);
    EXPECT_NE(manager->lastChild, intro) << "finished after 77 s";
}

TEST_F(StartScreens, MainMenuAsksForANameFirstAndSavesWheneverItComesBackOnTop)
{
    auto* menu = show(new ContextMain());
    frame();
    // The dynamic_cast gives null when another kind of screen is on top, and the assertion then
    // stops the test before entry is used.
    auto* entry = dynamic_cast<ContextEnterName*>(static_cast<Context*>(manager->lastChild));
    ASSERT_TRUE(entry) << "no profile: the name entry comes up before any click";
    EXPECT_FALSE(entry->cancelable);
    tap(1);
    EXPECT_EQ(manager->lastChild, entry) << "Escape cannot leave the first name entry";

    // Taken while the name entry is still up, so the save made on returning to the menu is not in
    // it.
    const size_t before = saves();
    vyr->pInput->onCharacter(u'Q');
    frame();
    // Character 13 is the carriage return, which confirms the name.
    vyr->pInput->onCharacter(13);
    frame();
    frame();
    EXPECT_EQ(manager->lastChild, menu);
    EXPECT_EQ(global->profileManager.getProfileName(0), u"Q");
    EXPECT_EQ(saves(), before + 1) << "the menu saves as it comes back on top";

    menu->highScoresItem->onClick();
    frame();
    ASSERT_TRUE(dynamic_cast<ContextHighScores*>(static_cast<Context*>(manager->lastChild)));
    // Closing the high scores uncovers the menu a second time, which must add exactly one more
    // save.
    tap(1);
    EXPECT_EQ(manager->lastChild, menu);
    EXPECT_EQ(saves(), before + 2);
}

// A name holds 32 UTF-16 units: a character beyond U+FFFF is taken whole or not at all, and Backspace takes it back
// whole, so that no half of it is saved.
TEST_F(StartScreens, TheNameTakesACharacterBeyondTheBasicPlaneWholeOrNotAtAll)
{
    const std::u16string emoji = u"\U0001F600";
    // An emoji takes two units: 31 + 2 = 33 is one too many, so it is dropped whole, while 30 + 2
    // fills the 32 exactly. In the last case one Backspace removes both units before the z
    // arrives.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {std::u16string(31, u'a') + emoji, std::u16string(31, u'a')},
        {std::u16string(30, u'a') + emoji, std::u16string(30, u'a') + emoji},
        {u"ab" + emoji + u"\bz", u"abz"},
    };
    for (const auto& [typed, expected] : cases) {
        SCOPED_TRACE(wideToUtf8(expected));
        show(new ContextEnterName(true));
        frame();
        // The two halves of an emoji arrive in separate calls, so the entry has to judge them as a
        // pair.
        for (char16_t c : typed) {
            vyr->pInput->onCharacter(c);
        }
        frame();
        vyr->pInput->onCharacter(13);
        frame();
        // Confirming must make the typed name that of the current profile, so the current index is
        // read and not a fixed one.
        EXPECT_EQ(global->profileManager.getProfileName(global->profileManager.getCurrentIndex()), expected);
        frame();
    }
}

TEST_F(StartScreens, EscapeAsksBeforeTheMainMenuCloses)
{
    auto* menu = showMainMenuWithPlayer();
    tap(1);
    auto* confirm = dynamic_cast<ContextConfirm*>(static_cast<Context*>(manager->lastChild));
    ASSERT_TRUE(confirm);
    confirm->secondButton->onClick();  // NO
    frame();
    frame();
    EXPECT_EQ(manager->lastChild, menu);
    EXPECT_FALSE(manager->bQuit);

    tap(1);
    // The first confirmation has closed, so its pointer is stale and the new screen has to be
    // fetched from the stack.
    confirm = dynamic_cast<ContextConfirm*>(static_cast<Context*>(manager->lastChild));
    ASSERT_TRUE(confirm);
    confirm->firstButton->onClick();  // YES
    frame();
    frame();
    EXPECT_TRUE(manager->bQuit) << "the empty stack ends the program";
}

TEST_F(StartScreens, PlainMainMenuStartItemOnlyClicksAndNoItemIsShut)
{
    auto* menu = showMainMenuWithPlayer();
    // Start pushes no screen here: two frames later the menu is still on top.
    menu->startItem->onClick();
    frame();
    frame();
    EXPECT_EQ(manager->lastChild, menu);
    EXPECT_FALSE(menu->optionsItem->disabled);
    EXPECT_FALSE(menu->creditsItem->disabled);
    EXPECT_TRUE(ContextMain::websiteLink().ends_with(u"?src=ZVKGrimtidedemov5.05"));
}

// Items clicked in the same tick push their screens in the order start, options, high scores, credits: the last
// pushed stands on top.
TEST_F(StartScreens, MainMenuReadsItsClicksInTheOrderStartOptionsHighScoresCredits)
{
    auto* menu = showMainMenuWithPlayer();
    // The flags are set in the reverse of the expected order, so the result can come just from the
    // order in which the menu reads them.
    for (MenuItemButton* item : {menu->creditsItem, menu->highScoresItem, menu->optionsItem, menu->startItem}) {
        item->clicked = true;
    }
    frame();
    std::vector<std::string> stack;
    // Screens stacked above the menu follow it in the list, lowest first. Start adds none, which
    // is why three are expected from four clicks.
    for (BasicLink* c = menu->next; c; c = c->next) {
        auto* screen = static_cast<Context*>(c);
        stack.push_back(dynamic_cast<ContextOptions*>(screen)      ? "options"
                        : dynamic_cast<ContextHighScores*>(screen) ? "high scores"
                        : dynamic_cast<ContextCredits*>(screen)    ? "credits"
                                                                   : "other");
    }
    EXPECT_EQ(stack, (std::vector<std::string>{"options", "high scores", "credits"}));
}

TEST_F(StartScreens, SharedBackgroundRisesOnlyWhileAScreenNamesIt)
{
    showMainMenuWithPlayer();
    ContextMenuBackground& background = *global->menuBackground;
    BlenderCamera& camera = *background.getBlenderCamera();
    const float before = camera.basePosition.y;
    const double start = background.time;
    for (int i = 0; i < 10; ++i) {
        frame(0.1);
    }
    EXPECT_GT(background.time - start, 0.8);
    // The rise is measured against the background's own clock and not the ten frames of 0.1 s, so
    // it holds even if that clock advances a little less; one second gives 16 units.
    EXPECT_NEAR(camera.basePosition.y - before, 16 * (background.time - start), 1e-3) << "16 units a second";

    auto* plain = new Context();
    plain->deleteWhenFinished = true;
    show(plain);
    // Read after the plain screen is up, so any rise while it was being shown does not count.
    const float covered = camera.basePosition.y;
    frame(0.1);
    frame(0.1);
    EXPECT_EQ(camera.basePosition.y, covered) << "a screen without the background leaves the stars where they are";
}

TEST_F(StartScreens, GreetingNamesThePlayerAndOpensThePlayersOnAPress)
{
    auto* menu = showMainMenuWithPlayer();
    const auto items = childrenOf<PlayerNameItem>(*menu);
    ASSERT_EQ(items.size(), 1u);
    PlayerNameItem& greeting = *items[0];
    EXPECT_EQ(greeting.nameLabel->text, u"Hello, Ava!");
    const V3 point = greeting.getNavigationPoint(0);
    // The point is expected in pointer coordinates, half a line below y = 35; a font 30 units high
    // would give y = 20. Index 1 has no point, as the greeting offers a single one.
    EXPECT_EQ(point, menu->worldToPointer(V3(0, 35 - static_cast<float>(global->fontMedium->fontHeight) / 2, 0)));
    EXPECT_EQ(greeting.getNavigationPoint(1), Focusable::kNoPoint);

    pointAt(V3(90, 20, 0));
    EXPECT_EQ(greeting.nameLabel->color, 0xFFFFFFFFu) << "lit under the pointer";
    // A full press and release over the greeting is needed to open the players screen.
    mouseButton(true);
    mouseButton(false);
    EXPECT_TRUE(dynamic_cast<ContextPlayers*>(static_cast<Context*>(manager->lastChild)));
}

TEST_F(StartScreens, HighScoreHighlightPulsesBetweenItsTwoColours)
{
    auto* table = show(new ContextHighScores());
    EXPECT_FALSE(table->optionsButton->disabled);
    std::set<UColor> seen;
    for (int i = 0; i < 40; ++i) {
        frame(0.05);
        const UColor c = table->highlightColour;
        // Alpha and green stay at 255 while red moves within 0x80 to 0xC0 and blue within 0 to
        // 0x80.
        EXPECT_EQ(c >> 24, 0xFFu);
        EXPECT_EQ((c >> 8) & 0xFF, 0xFFu);
        EXPECT_GE((c >> 16) & 0xFF, 0x80u);
        EXPECT_LE((c >> 16) & 0xFF, 0xC0u);
        EXPECT_LE(c & 0xFF, 0x80u);
        seen.insert(c);
    }
    // More than ten different colours in 40 steps of 0.05 s rules out a plain flip between the two
    // ends.
    EXPECT_GT(seen.size(), 10u) << "it pulses";
    tap(1);
    // The closed table may have been deleted, so its pointer is compared and not followed.
    EXPECT_NE(manager->lastChild, table);
}
