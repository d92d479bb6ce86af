/*
 * Drives the career menus as a player would: the fixture pushes real screens, clicks their items
 * and steps frames, then the tests read back the profile, the configuration and the top of the
 * screen stack. Starting a game or the network wizard ends in a hook, so a test sees the request
 * without a game running. The later tests look at single widgets and at the statistics, medal and
 * unlockables screens. Many screens settle their state during a frame, so a change is usually
 * followed by a frame before it is checked.
 */
#include <array>
#include <optional>
#include <vector>

#include "appdata/Global.h"
#include "core/ResourceManager.h"
#include "frontend/CollapsiblePanel.h"
#include "frontend/ContextCareerMedals.h"
#include "frontend/ContextCareerStatistics.h"
#include "frontend/ContextCareerTable.h"
#include "frontend/ContextCareerUnlockables.h"
#include "frontend/ContextFlyMission.h"
#include "frontend/ContextMainWithCareer.h"
#include "frontend/ContextNetOptions.h"
#include "frontend/ContextSolo.h"
#include "frontend/GameStartHook.h"
#include "frontend/MedalIcon.h"
#include "frontend/MenuFixture.h"
#include "frontend/MenuItemChoice.h"
#include "frontend/MenuItemSelector.h"
#include "frontend/MenuItemTextSelector.h"
#include "frontend/TestMenu.h"
#include "frontend/UnlockableItem.h"
#include "language/TextIds.h"
#include "media/Language.h"
#include "media/Texture.h"
#include "net/NetHost.h"
#include "scene/ContextBlender.h"
#include "widgets/ContextConfirm.h"
#include "widgets/MenuItemCheckbox.h"

namespace {

// The road from the main menu into a game, driven with the pointer; the game itself is the start hook,
// which records what it was asked to start.
class CareerRoad : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        GameStartHook::gameHandler = [this](const GameStartHook::Request& r) { started = r; };
        GameStartHook::wizardHandler = [this] { ++wizardOpened; };
        global->profileManager.addProfile(u"Ava");
    }

    void TearDown() override
    {
        // The handlers are static and capture this fixture, so they must be cleared before it is
        // destroyed; a later start would otherwise call into a dead object.
        GameStartHook::gameHandler = nullptr;
        GameStartHook::wizardHandler = nullptr;
        MenuFixture::TearDown();
    }

    // Returns a reference that is looked up on each call, so assignments through it change the
    // live profile the screens read.
    ProfileData& profile() { return global->profileManager.getCurrentProfile(); }

    // From the main menu through the career hub to the game-type screen.
    ContextFlyMission* openFlyMission()
    {
        auto* main = show(new ContextMainWithCareer());
        clickOn(main->startItem);
        auto* hub = top<ContextCareerTable>();
        EXPECT_TRUE(hub) << "the start item opens the career hub";
        // ASSERT_TRUE cannot be used in a function that returns a value, so the failure is
        // recorded above and null is handed on; callers assert on the result before using it.
        if (!hub) {
            return nullptr;
        }
        clickOn(hub->flyMissionButton);
        return top<ContextFlyMission>();
    }

    // Empty until a game is started, so a refused start can be told apart from a request holding
    // default values.
    std::optional<GameStartHook::Request> started;
    int wizardOpened = 0;
};

}  // namespace

TEST_F(CareerRoad, SoloGameStartsFromTheMainMenuAndTheHubIsOnTopAgain)
{
    ContextFlyMission* flyMission = openFlyMission();
    ASSERT_TRUE(flyMission);
    clickOn(flyMission->nextButton);
    auto* solo = top<ContextSolo>();
    ASSERT_TRUE(solo) << "the first row leads to the solo screen";
    // Choice 0 continues a saved game and choice 1 begins a new one.
    EXPECT_EQ(solo->startChoice, 1) << "without a saved mission a new one is preselected";
    EXPECT_TRUE(solo->continueItem->disabled);
    clickOn(solo->nextButton);
    ASSERT_TRUE(started.has_value());
    EXPECT_EQ(started->gameType, NetHost::GAME_LOCAL);
    EXPECT_FALSE(started->bFriendsGame);
    EXPECT_FALSE(started->bDoNotMatch);
    EXPECT_TRUE(top<ContextCareerTable>()) << "both start screens are gone: the game's end returns to the hub";
}

TEST_F(CareerRoad, EachGameTypeRowTakesItsRoad)
{
    struct Case {
        int32_t row;
        bool wizardDone;
        bool opensWizard;
        bool opensOptions;
    };
    const Case cases[] = {
        {1, false, false, true},  // two players at one machine need no wizard
        {2, false, true, false},  // a network game before the wizard opens the wizard
        {2, true, false, true},
        {4, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Written for every case, because the configuration outlives the screens and would carry
        // the previous row's value over.
        global->gameConfiguration.set(GameConfiguration::Option::NetworkWizardDone, c.wizardDone ? 1 : 0);
        wizardOpened = 0;
        ContextFlyMission* flyMission = openFlyMission();
        ASSERT_TRUE(flyMission);
        flyMission->gameTypeChoice = c.row;
        clickOn(flyMission->nextButton);
        EXPECT_EQ(wizardOpened, c.opensWizard ? 1 : 0);
        auto* options = top<ContextNetOptions>();
        EXPECT_EQ(options != nullptr, c.opensOptions);
        if (options) {
            EXPECT_EQ(options->gameType, ContextFlyMission::rowOf(c.row).gameType);
        } else {
            // The fixture's wizard handler only counts and pushes nothing, so once the game-type
            // screen has left the stack the hub is uncovered.
            frame();
            EXPECT_TRUE(top<ContextCareerTable>()) << "the game-type screen is done when it opens the test";
        }
        clearStack();
    }
}

// The network test opened for a network game takes the game-type screen's place: finished or cancelled, it
// returns to the career hub, where the game is chosen again.
TEST_F(CareerRoad, TheNetworkTestOpenedForANetworkGameReturnsToTheHub)
{
    Context* wizard = nullptr;
    // Replaces the counting handler with one that pushes a real screen. It captures a local by
    // reference, so nothing may open the wizard once this test's body has ended.
    GameStartHook::wizardHandler = [&wizard] {
        wizard = new Context();
        // The screen is freed after it finishes, so the pointer must not be followed once the
        // frames below have run.
        wizard->deleteWhenFinished = true;
        global->contextManager->push(wizard);
    };
    for (const bool completed : {false, true}) {
        SCOPED_TRACE(completed);
        global->gameConfiguration.set(GameConfiguration::Option::NetworkWizardDone, 0);
        ContextFlyMission* flyMission = openFlyMission();
        ASSERT_TRUE(flyMission);
        flyMission->gameTypeChoice = 2;
        clickOn(flyMission->nextButton);
        ASSERT_TRUE(wizard);
        EXPECT_EQ(manager->topScreen, wizard) << "exactly one screen is pushed";
        // The result is stored before the screen finishes, the order in which a wizard that
        // succeeded would leave things; the way back must be the same for both values.
        global->gameConfiguration.set(GameConfiguration::Option::NetworkWizardDone, completed ? 1 : 0);
        wizard->finished = true;
        frame();
        frame();
        EXPECT_TRUE(top<ContextCareerTable>());
        clearStack();
        // Cleared so that the assertion in the next pass proves a new wizard was opened and does
        // not pass on the old pointer.
        wizard = nullptr;
    }
}

TEST_F(CareerRoad, TwoPlayerGameStartsWithTheOptionsOfTheNetOptionsScreen)
{
    // Set above the chapter chosen below, so that chapter 2 lies within what the profile has
    // reached.
    global->profileManager.getCurrentProfile().highestPlanet = 3;
    auto* options = show(new ContextNetOptions(NetHost::GAME_TWO_AT_ONE_MACHINE, false));
    profile().startingPlanet = 2;
    clickOn(options->nextButton);
    ASSERT_TRUE(started.has_value());
    EXPECT_EQ(started->gameType, NetHost::GAME_TWO_AT_ONE_MACHINE);
    EXPECT_EQ(profile().startingPlanet, 2) << "the options screen keeps the chosen chapter";
}

TEST_F(CareerRoad, FriendsGameNeedsAKeywordAndAnInternetGameAMasterServer)
{
    global->gameConfiguration.setGameKeyword(u"");
    auto* friends = show(new ContextNetOptions(NetHost::GAME_INTERNET, true));
    EXPECT_TRUE(friends->nextButton->disabled);
    global->gameConfiguration.setGameKeyword(u"x");
    // The screen gets a frame to notice the new keyword before its button is checked.
    frame();
    EXPECT_FALSE(friends->nextButton->disabled);
    clickOn(friends->nextButton);
    EXPECT_FALSE(started.has_value()) << "no master server: refused";
    EXPECT_TRUE(dynamic_cast<ContextConfirm*>(manager->topScreen)) << "with a message";
}

TEST_F(CareerRoad, PortTextIsStoredAsANumberWithinThePortRange)
{
    auto* options = show(new ContextNetOptions(NetHost::GAME_INTERNET, false));
    // Text above the range is held at 65535, the largest 16-bit port, and empty text counts as 0
    // instead of keeping the previous port.
    for (const auto& [text, port] : {std::pair{u"99999", 65535}, std::pair{u"", 0}, std::pair{u"8080", 8080}}) {
        options->portText = text;
        frame();
        EXPECT_EQ(global->gameConfiguration.get(GameConfiguration::Option::ServerPort), port);
    }
}

TEST_F(CareerRoad, SoloScreenFollowsTheProfile)
{
    // The profile is filled in before the screen is shown, since the screen takes its preselected
    // choice and its locks from it. Entry 1 alone is enough to make continuing possible.
    profile().savedGameExists = {0, 1};
    profile().difficulty = 2;
    profile().highestPlanet = 0;
    auto* solo = show(new ContextSolo());
    EXPECT_EQ(solo->startChoice, 0) << "a planet save can be continued";
    EXPECT_FALSE(solo->continueItem->disabled);
    EXPECT_TRUE(solo->difficultyItems[0]->disabled) << "continuing keeps the saved difficulty";
    EXPECT_TRUE(solo->chapterSelector->disabled);
    EXPECT_EQ(profile().difficulty, 1) << "the locked top difficulty is taken back";
    EXPECT_EQ(solo->difficultyItems[2]->disabledHint, vyr->pLanguage->getText(TXT_FEATURELOCKED));
    clickOn(solo->nextButton);
    EXPECT_EQ(profile().savedGameExists[1], 1) << "continuing keeps the saved game";
}

TEST_F(CareerRoad, SelectorStepsWithinItsRangeAndChoicesShareOneValue)
{
    int32_t value = 1;
    int32_t choice = 0;
    auto* menu = show(new TestMenu());
    auto* selector = new MenuItemSelector(0, 0, 0, value, 1, 3, 1, u"n", u"");
    menu->addItem(selector);
    // The shared value starts at 0, which belongs to neither item, so each click below has to
    // write its own item's number, 5 or 7.
    auto* first = new MenuItemChoice(0, 100, 0, choice, 5, u"a", u"");
    auto* second = new MenuItemChoice(0, 160, 0, choice, 7, u"b", u"");
    menu->addItem(first);
    menu->addItem(second);
    frame();
    // The selector is centred on x = 0, so a point 24 units inside either edge falls on an arrow:
    // negative x steps down, positive x steps up.
    const float arrow = MenuItem::kDefaultWidth / 2 - 24;
    const auto press = [&](float x) {
        pointAt(V3(x, 0, 0));
        click();
    };
    press(-arrow);
    EXPECT_EQ(value, 1) << "the minimum holds";
    // The click is reported even though the value could not move, so a screen must not take a
    // click as proof of a change.
    EXPECT_TRUE(ContextMenu::takeClick(selector)) << "but the press clicks";
    // Two presses take the value from 1 to 3; the other two push against the upper bound.
    for (int i = 0; i < 4; ++i) {
        press(arrow);
    }
    EXPECT_EQ(value, 3) << "the maximum holds";
    press(0);
    EXPECT_EQ(value, 3) << "the centre line changes nothing";
    clickOn(second);
    EXPECT_EQ(choice, 7);
    clickOn(first);
    EXPECT_EQ(choice, 5);
}

TEST_F(CareerRoad, TextSelectorReadsTheArrayWithoutATextBase)
{
    int32_t value = 1;
    const std::u16string texts[] = {u"zero", u"one"};
    MenuItemTextSelector fromArray(0, 0, 0, value, 0, 1, texts, u"", u"");
    // Here the value is added to a base text id: TXT_OFF plus 1 is TXT_ON. The two ids must
    // therefore stay neighbours, in this order.
    MenuItemTextSelector fromLanguage(0, 0, 0, value, 0, 1, TXT_OFF, u"", u"");
    EXPECT_EQ(fromArray.valueText(), u"one");
    EXPECT_EQ(fromLanguage.valueText(), vyr->pLanguage->getText(TXT_ON));
}

TEST_F(CareerRoad, FoldedPanelHidesItsItemsUntilKeyNavigationOpensIt)
{
    bool flag = false;
    auto* menu = show(new TestMenu());
    auto* panel = new CollapsiblePanel(0, 0, 0, 400, 200, u"more");
    auto* box = new MenuItemCheckbox(0, -50, 0, flag, u"c", u"");
    panel->addChild(box);
    menu->addChild(panel);
    // The box is the panel's child for placement and is also registered with the menu, which is
    // how key navigation can reach it while the panel is folded.
    menu->addFocusable(box);
    // The panel stands at the origin, so the box's position within it is also its position on the
    // screen.
    pointAt(box->position);
    mouseButton(true);
    mouseButton(false);
    EXPECT_FALSE(flag) << "a folded panel's items cannot be clicked";
    EXPECT_FALSE(panel->expanded);
    tap(208);
    EXPECT_TRUE(panel->expanded) << "key navigation opens it";
    // The navigation mode and the frame of its last change are static, so they are put back by
    // hand; otherwise the next test would begin in key navigation.
    ContextMenu::setMenuNavigationMode(ContextMenu::MODE_POINTER);
    ContextMenu::lastModeChangeFrame = -1;
}

TEST_F(CareerRoad, UnlockablesAreBoughtWithKeysAndGroupsStayExclusive)
{
    // Exactly the price of entry 0, so the purchase must leave 0 and a comparison that demanded
    // more than the price would fail.
    profile().keyBalance = 10;
    auto* screen = show(new ContextCareerUnlockables());
    frame();
    UnlockableItem* first = nullptr;
    for (BasicLink* c = screen->strip->firstChild; c; c = c->next) {
        // The strip may hold children of other kinds, so each is cast and then matched by its
        // index instead of by its place in the list.
        if (auto* item = dynamic_cast<UnlockableItem*>(static_cast<VyrBase*>(c)); item && item->index == 0) {
            first = item;
        }
    }
    ASSERT_TRUE(first);
    EXPECT_EQ(first->state, UnlockableItem::STATE_AFFORDABLE) << "exactly the cost is enough";
    // Calling onClick directly keeps the test independent of where the strip has scrolled the
    // entry.
    first->actionItem->onClick();
    frame();
    frame();
    EXPECT_EQ(profile().keyBalance, 0);
    EXPECT_EQ(first->state, UnlockableItem::STATE_OWNED);
    EXPECT_EQ(profile().unlockableSwitch[0], 1);
    // The item is read from the entry again after the purchase, because what it points to depends
    // on the entry's state; a pointer kept from before could be stale.
    EXPECT_TRUE(dynamic_cast<MenuItemTextSelector*>(first->actionItem)) << "an owned entry is switched on and off";
}

TEST_F(CareerRoad, ExclusiveGroupsKeepOneEntryOn)
{
    using Switches = std::array<int32_t, 31>;
    struct Case {
        const char* what;
        // These lists hold the indices of the switches that are on; the loop below expands them
        // into full arrays.
        std::vector<size_t> before;
        std::vector<size_t> now;
        std::vector<size_t> after;
    };
    const Case cases[] = {
        {"a second background switches the first off", {0}, {0, 1}, {1}},
        {"a paint job switches the other two off", {28, 29}, {28, 29, 30}, {30}},
        {"switching one off leaves the others", {1, 28}, {28}, {28}},
        {"entries outside the groups are left alone", {0, 5}, {0, 1, 5, 6}, {1, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Switches before{};
        Switches now{};
        Switches expected{};
        for (size_t i : c.before) before[i] = 1;
        for (size_t i : c.now) now[i] = 1;
        for (size_t i : c.after) expected[i] = 1;
        // Comparing the two arrays shows which entry was just switched on, and that one wins. From
        // {0} to {0, 1}, entry 1 is new, so 0 is cleared. The result is written into the second
        // array. If nothing is new, as from {1, 28} to {28}, nothing is cleared.
        ContextCareerUnlockables::keepGroupsExclusive(before, now);
        EXPECT_EQ(now, expected);
    }
}

TEST_F(CareerRoad, StripScrollStaysWithinItsEnds)
{
    auto* screen = show(new ContextCareerUnlockables());
    // Forty presses exceed the 31 switches, so the strip is driven against its end. They go
    // straight to onClick, past the pointer handling, so the limit on the index cannot rely on the
    // arrow being disabled.
    for (int i = 0; i < 40; ++i) {
        screen->leftArrow->onClick();
        frame();
    }
    EXPECT_EQ(screen->centreIndex, ContextCareerUnlockables::kFirstCentre);
    EXPECT_TRUE(screen->leftArrow->disabled);
    for (int i = 0; i < 40; ++i) {
        screen->rightArrow->onClick();
        frame();
    }
    EXPECT_EQ(screen->centreIndex, ContextCareerUnlockables::kLastCentre);
    // The index changes at once while the view glides after it, so the scroll gets time to arrive.
    for (int i = 0; i < 128; ++i) {
        frame();
    }
    // Entries stand 250 units apart. The comparison allows only rounding error, so the glide has
    // to land on its target and not merely come close.
    EXPECT_FLOAT_EQ(screen->scroll.value, 250.0f * ContextCareerUnlockables::kLastCentre);
}

TEST_F(CareerRoad, StatisticsAreFormattedAsTheTableShowsThem)
{
    // The score is split in two: the first argument holds units and the second whole billions, so
    // this is 2 * 1,000,000,000 + 345,000,000.
    EXPECT_EQ(ContextCareerStatistics::formatScore(345000000, 2), u"2,345,000,000");
    // Units below a billion are padded with zeros when billions stand before them; the next case,
    // with none, gets no leading zeros.
    EXPECT_EQ(ContextCareerStatistics::formatScore(7, 5), u"5,000,000,007");
    EXPECT_EQ(ContextCareerStatistics::formatScore(1234, 0), u"1,234");
    // Units of a billion or more, as a sum that reaches a billion exactly keeps them, still count every billion.
    EXPECT_EQ(ContextCareerStatistics::formatScore(1000000000, 2), u"3,000,000,000");
    EXPECT_EQ(ContextCareerStatistics::formatScore(1000000000, 0), u"1,000,000,000");
    // Both parts at the 32-bit maximum: the 2 billion in the units carry into the billions,
    // 2,147,483,647 + 2 = 2,147,483,649. The sum needs 64-bit arithmetic.
    EXPECT_EQ(ContextCareerStatistics::formatScore(2147483647, 2147483647), u"2,147,483,649,147,483,647");
    // Nothing out of nothing reads as zero instead of dividing by zero.
    EXPECT_EQ(ContextCareerStatistics::formatRatio(0, 0), u"0.00%");
    EXPECT_EQ(ContextCareerStatistics::formatRatio(1, 3), u"33.33%");
    // That is 360,061.9 seconds: 100 hours, 1 minute and 1.9 seconds. The fraction is cut off, not
    // rounded, and hours run on past 24 instead of turning into days.
    EXPECT_EQ(ContextCareerStatistics::formatPlayTime(100 * 3600 + 61.9), u"100:01:01");
}

TEST_F(CareerRoad, MedalsStackUpToThreeCopiesAndUnearnedOnesAreSilhouettes)
{
    const struct {
        int32_t count;
        // No medal still draws one copy, the silhouette, and 7 medals stop at three.
        int copies;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {7, 3}};
    auto* page = show(new TestMenu());
    for (const auto& c : cases) {
        auto* icon = new MedalIcon(3, 0, V3(), V3(10, 20, 0), c.count);
        page->addChild(icon);
        frame();
        int copies = 0;
        for (BasicLink* child = icon->firstChild; child; child = child->next) {
            ++copies;
        }
        EXPECT_EQ(copies, c.copies) << c.count;
        // The offset of 20 comes out as 16, a factor of 0.8.
        EXPECT_FLOAT_EQ(icon->position.y, 16) << "the page squeezes heights";
        const bool silhouette = static_cast<Renderable*>(icon->firstChild)->color == 0x80000000;
        // Comparing both truths also catches an earned medal drawn as a silhouette, not only an
        // unearned one drawn in colour.
        EXPECT_EQ(silhouette, c.count == 0) << c.count;
    }
}

TEST_F(CareerRoad, EachDifficultysPageShowsItsOwnCampaignTrophyAndTheSameOtherMedals)
{
    auto* medals = show(new ContextCareerMedals());
    const std::vector<Skin*>& frames = FIND_RESOURCE(Texture, u"medals")->skins;
    int trophies = 0;
    for (BasicLink* child = medals->medalLayer->firstChild; child; child = child->next) {
        auto* icon = dynamic_cast<MedalIcon*>(child);
        if (!icon) {
            continue;
        }
        // The pages stand side by side, the easiest on the left.
        const int32_t page = icon->pageOrigin.x < 0 ? 0 : (icon->pageOrigin.x == 0 ? 1 : 2);
        // Kind 12 takes its picture from the page: 12, 13 or 14 for pages 0, 1 and 2. Every other
        // kind uses its own number as the index on all pages.
        const size_t expected = icon->kind == 12 ? size_t(12 + page) : size_t(icon->kind);
        EXPECT_EQ(icon->pSkin, frames.at(expected)) << "kind " << icon->kind << " on page " << page;
        // Counted because the loop only checks icons it finds; a page without its trophy would
        // otherwise go unnoticed.
        trophies += icon->kind == 12;
    }
    EXPECT_EQ(trophies, 3) << "bronze, silver and gold: one trophy a page";
}

TEST_F(CareerRoad, MedalPagesZoomInAndBackOutRoundAfterRound)
{
    auto* medals = show(new ContextCareerMedals());
    EXPECT_EQ(medals->state, ContextCareerMedals::STATE_OVERVIEW);
    // Steps whole frames until at least the given time has passed, so a wait may run over by part
    // of a frame.
    const auto wait = [this](double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            frame();
        }
    };
    // Each round opens a different page, so state left over from one round would show in the next.
    for (size_t round = 0; round < 3; ++round) {
        clickOn(medals->pageButtons[round]);
        EXPECT_EQ(medals->state, ContextCareerMedals::STATE_PAGE) << round;
        frame();
        // Button 0 is checked whichever page was opened, so the buttons must be hidden as a group
        // and not just the one clicked.
        EXPECT_TRUE(medals->pageButtons[0]->bHidden) << round;
        clickOn(medals->backButton);
        // The two waits straddle the end of the glide: after 0.8 s the page state must still hold,
        // and after 1.05 s in all the overview must be back.
        wait(0.8);
        EXPECT_EQ(medals->state, ContextCareerMedals::STATE_PAGE)
            << "the view glides out for a second, round " << round;
        wait(0.25);
        EXPECT_EQ(medals->state, ContextCareerMedals::STATE_OVERVIEW) << round;
        frame();
        EXPECT_FALSE(medals->pageButtons[0]->bHidden) << round;
    }
    clickOn(medals->backButton);
    // Only the pointer's value is compared, since the closed screen may already have been deleted.
    EXPECT_NE(manager->topScreen, medals) << "BACK in the overview closes the screen";
}
