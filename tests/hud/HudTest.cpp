#include <limits>
#include <string>

#include "appdata/Global.h"
#include "base/PlayerInfo.h"
#include "core/Vyr.h"
#include "effects/BonusIcon.h"
#include "effects/MessageBanner.h"
#include "hud/ContextHud.h"
#include "hud/HudScene.h"
#include "media/FontQuad.h"
#include "media/Language.h"
#include "media/VyrInput.h"
#include "net/Client.h"
#include "widgets/ProgressBar.h"
#include "widgets/ReadingDirection.h"

namespace {

// A display that reads fixed values instead of a running game's.
class TestHud : public ContextHud {
public:
    bool presents() const override { return true; }
    bool readWorld(HudReadings& r) override
    {
        r = values;
        // The player's damage count starts again once read, as the game's does.
        values.damageDealt = 0;
        return hasPlayer;
    }
    bool menuStandsOver() const override { return menu; }

    HudReadings values;
    bool hasPlayer = true;
    bool menu = false;
};

class Hud : public HudScene {
protected:
    // Shows the display (made anew unless given) with a player's values.
    TestHud* showHud(TestHud* hud = new TestHud())
    {
        hud->values.score = 12345;
        hud->values.lives = 3;
        hud->values.missiles = 2;
        hud->values.powerLevel = 4;
        hud->values.food = 20;
        hud->values.heatReserve = 0.2f;
        hud->values.destructionMeterOn = true;
        hud->values.progressVisible = true;
        hud->values.progress = 0.5f;
        return show(hud);
    }

    // The display drawn without a local player, then with one.
    struct Pictures {
        std::vector<uint32_t> empty;
        std::vector<uint32_t> full;
    };
    Pictures drawWithoutAndWithPlayer(TestHud& hud)
    {
        Pictures pictures;
        hud.hasPlayer = false;
        frame();
        pictures.empty = draw(hud);
        hud.hasPlayer = true;
        frame();
        pictures.full = draw(hud);
        return pictures;
    }
};

}  // namespace

TEST_F(Hud, DrawsEveryElementWhereItBelongs)
{
    TestHud* hud = showHud();
    hud->values.damageDealt = 500;
    hud->messageLine(2)->setText(u"WAVE 1", 5);
    advance(1.0);
    const auto [empty, full] = drawWithoutAndWithPlayer(*hud);
    const float w = halfW();
    const float h = halfH();
    struct Element {
        const char* name;
        V3 at;
    };
    const Element elements[] = {
        {"heat bars", V3(-(w - 168), h - 16, 0)},
        {"score", V3(-w + 92 - 20, h - 16, 0)},
        {"lives", V3(-w + 26 + 4, -h + 14, 0)},
        {"progress bar", V3(0, h - 15, 0)},
        {"destruction meter", V3(-(w - 10), 0, 0)},
        {"message", V3(0, 50, 0)},
    };
    for (const Element& e : elements) {
        EXPECT_GT(changedAround(*hud, e.at, empty, full), 0) << e.name;
    }
    EXPECT_EQ(changedAround(*hud, V3(w / 2, -h / 2, 0), empty, full), 0) << "nothing in the open field";
}

// The score corner stands on the left; the second player at one machine, a right-to-left language and a firing
// method each move it over: in a game of two at one machine the one with the fire button on the right, in any other
// the one with the fire button on the left. The touch buttons stand on its side, further in in a game of two.
TEST_F(Hud, TheScoreCornerTakesItsSideFromThePlayerTheFireButtonAndTheReadingDirection)
{
    struct Case {
        int32_t gameType;
        bool secondPlayer;
        int32_t firingMethod;
        bool rightToLeft;
        int32_t side;
        float margin;
    };
    constexpr int32_t kOne = NetHost::GAME_LOCAL;
    constexpr int32_t kTwo = NetHost::GAME_TWO_AT_ONE_MACHINE;
    const Case cases[] = {
        {kOne, false, 0, false, -1, 30}, {kOne, false, 1, false, 1, 30}, {kOne, false, 2, false, -1, 30},
        {kOne, false, 0, true, 1, 30},   {kOne, false, 1, true, -1, 30}, {kTwo, false, 1, false, -1, 60},
        {kTwo, false, 2, false, 1, 60},  {kTwo, true, 0, false, 1, 60},  {kTwo, true, 2, false, -1, 60},
    };
    const float w = halfW();
    const float h = halfH();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "game type " << c.gameType << ", second " << c.secondPlayer << ", firing "
                                        << c.firingMethod << ", right to left " << c.rightToLeft);
        Client role(c.gameType, u"ZVKGrimtidedemo", 5.05, u"Ann", 0.02);
        role.bSecondaryLocalClient = c.secondPlayer;
        global->gameConfiguration.set(GameConfiguration::Option::FiringMethod, c.firingMethod);
        setReadingDirection(c.rightToLeft ? 1 : 0);
        NetRole::setCurrent(&role);
        auto* hud = new TestHud();
        NetRole::setCurrent(nullptr);
        setReadingDirection(0);
        const auto s = static_cast<float>(c.side);
        EXPECT_EQ(hud->side, c.side);
        EXPECT_EQ(ContextHud::touchButtons[0], V3((100 - w) * s, h - c.margin, 0)) << "pause";
        EXPECT_EQ(ContextHud::touchButtons[2], V3((30 - w) * s, c.margin - h, 0)) << "fire";

        showHud(hud);
        const auto [empty, full] = drawWithoutAndWithPlayer(*hud);
        EXPECT_GT(changedAround(*hud, V3(s * (w - 168), h - 16, 0), empty, full), 0) << "heat bars on its side";
        EXPECT_EQ(changedAround(*hud, V3(-s * (w - 168), h - 16, 0), empty, full), 0) << "none on the other";
    }
    global->gameConfiguration.set(GameConfiguration::Option::FiringMethod, 0);
}

// Two players at one machine share the screen: the progress bar and the message lines are drawn once, by the first
// player's display.
TEST_F(Hud, TheSecondPlayerAtOneMachineLeavesTheProgressBarAndTheMessagesToTheFirst)
{
    TestHud* hud = showHud();
    hud->messageLine(2)->setText(u"WAVE 1", 5);
    advance(1.0);
    const auto [empty, full] = drawWithoutAndWithPlayer(*hud);
    Client role(NetHost::GAME_TWO_AT_ONE_MACHINE, u"ZVKGrimtidedemo", 5.05, u"Ann", 0.02);
    for (const bool second : {false, true}) {
        role.bSecondaryLocalClient = second;
        NetRole::setCurrent(&role);
        const std::vector<uint32_t> drawn = draw(*hud);
        NetRole::setCurrent(nullptr);
        EXPECT_EQ(changedAround(*hud, V3(0, halfH() - 15, 0), empty, drawn) > 0, !second) << "progress bar " << second;
        EXPECT_EQ(changedAround(*hud, V3(0, 50, 0), empty, drawn) > 0, !second) << "message " << second;
        EXPECT_GT(changedAround(*hud, V3(-(halfW() - 168), halfH() - 16, 0), empty, drawn), 0) << "heat " << second;
    }
}

TEST_F(Hud, ScoreRollsUpToTheScoreAndDropsAtOnce)
{
    TestHud* hud = showHud();
    hud->values.score = 1000;
    int32_t previous = 0;
    for (int i = 0; i < 60; ++i) {
        frame();
        EXPECT_LE(hud->shownScore, 1000);
        EXPECT_GE(hud->shownScore, previous);
        previous = hud->shownScore;
    }
    EXPECT_EQ(hud->shownScore, 1000) << "it arrives within 0.8 s";
    hud->values.score = 10;
    frame();
    EXPECT_EQ(hud->shownScore, 10);
}

TEST_F(Hud, OverheatBeepIsArmedAgainOnlyAfterCooling)
{
    TestHud* hud = showHud();
    const struct {
        float reserve;
        bool armed;
    } steps[] = {{0.5f, true}, {0.1f, false}, {0.2f, false}, {0.1f, false}, {0.35f, true}, {0.1f, false}};
    for (const auto& s : steps) {
        hud->values.heatReserve = s.reserve;
        frame();
        EXPECT_EQ(hud->overheatArmed, s.armed) << s.reserve;
    }
    EXPECT_FLOAT_EQ(hud->heatBars[0]->getValue(), 0.9f / 0.96f);
    EXPECT_FLOAT_EQ(hud->heatBars[4]->getValue(), 0.5f / 0.6f);
}

TEST_F(Hud, DestructionMeterJumpsOnDamageAndSinksWithinAQuarterSecond)
{
    TestHud* hud = showHud();
    frame();
    hud->values.damageDealt = 1000;
    frame();
    EXPECT_GT(hud->meterLevel.value, 0.4f);
    EXPECT_FALSE(hud->meterLabel.text.empty());
    advance(0.3);
    EXPECT_TRUE(hud->meterLabel.text.empty()) << "no damage for a quarter second";
    advance(0.3);
    EXPECT_LE(hud->meterLevel.value, 0.025f) << "and a quarter second later the meter is down to its floor";
}

TEST_F(Hud, FiveBonusNoticesShowAndTheOldestScrollsAwayAfterASecond)
{
    TestHud* hud = showHud();
    for (int32_t i = 0; i < 6; ++i) {
        hud->showBonus(PlayerInfo::BONUS_CHARITY, 0, 0);
    }
    frame();
    std::vector<BonusIcon*> notices;
    for (BasicLink* n = hud->bonusNotices.firstChild; n; n = n->next) {
        notices.push_back(static_cast<BonusIcon*>(n));
    }
    ASSERT_EQ(notices.size(), 6u);
    const float top = halfH() - 50;
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(notices[i]->basePosition.y, top - 30 * static_cast<float>(i)) << i;
        EXPECT_GT(notices[i]->timeInState, 0) << "shown";
    }
    EXPECT_EQ(notices[5]->timeInState, 0) << "the sixth waits";
    advance(1.0);
    EXPECT_EQ(hud->bonusNotices.firstChild, notices[0]) << "the oldest stays its second";
    advance(1.1);
    EXPECT_EQ(hud->bonusNotices.firstChild, notices[1]) << "then scrolls up and away";
    EXPECT_GT(notices[5]->timeInState, 0) << "and the sixth moves up into view";
}

TEST_F(Hud, NetworkGamesListEveryPlayerOnTheScoreboardWithLongNamesShortened)
{
    TestHud* hud = showHud();
    frame();
    const std::vector<uint32_t> without = draw(*hud);
    hud->values.scoreboardOn = true;
    hud->values.scoreboard = {{u"Ann", 0xFFFF0000, 500, 3, 0.05f}, {u"Bob", 0xFF00FF00, 900, 2, 0.1f}};
    hud->values.playerCount = 2;
    frame();
    const std::vector<uint32_t> with = draw(*hud);
    const float nameX = halfW() - 201 + 12;
    for (int row = 1; row <= 2; ++row) {
        EXPECT_GT(changedAround(*hud, V3(nameX, halfH() - 2 - 24 * static_cast<float>(row), 0), without, with, 8), 0)
            << "row " << row;
    }
    const int32_t firstColumn = hud->columnCycle;
    advance(3.0);
    EXPECT_EQ(hud->columnCycle, (firstColumn + 1) % 3) << "the column changes every 3 s";

    FontQuad& font = *global->fontSmall;
    const std::u16string shortened = ContextHud::shortenToWidth(font, std::u16string(40, u'W'), 128);
    ASSERT_GE(shortened.size(), 3u);
    EXPECT_EQ(shortened.substr(shortened.size() - 3), u"...");
    EXPECT_LE(font.getTextSize(false, nullptr, 0, shortened).width, 128.0f);
    EXPECT_EQ(ContextHud::shortenToWidth(font, u"Ann", 128), u"Ann");
}

// On a touch screen, with the ship following the finger, a crosshair marks the point it steers to.
TEST_F(Hud, ATouchScreenShowsTheCrosshairWhereTheShipSteers)
{
    global->gameConfiguration.set(GameConfiguration::Option::ControlMethod, 0);
    TestHud* hud = showHud();
    const V3 at(halfW() / 2, -halfH() / 2, 0);
    hud->values.pointer = at;
    frame();
    const std::vector<uint32_t> without = draw(*hud);
    struct Case {
        bool touch;
        bool steering;
        bool shown;
    };
    for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(testing::Message() << "touch " << c.touch << ", steering " << c.steering);
        vyr->pInput->setInputMode(c.touch ? VyrInput::MODE_TOUCH : VyrInput::MODE_MOUSE);
        hud->values.pointerSteering = c.steering;
        frame();
        // The crosshair is a ring: its centre stays clear.
        EXPECT_EQ(changedAround(*hud, at, without, draw(*hud), 40) > 0, c.shown);
    }
}

// The pause menu writes its hints at the bottom of the screen, where the hint line shows its tips: the tip waits
// under the menu and comes back with the game. The game stands still under the menu, so the display is drawn
// without a tick between.
TEST_F(Hud, TheHintLineIsHiddenWhileAMenuStandsOverTheGame)
{
    TestHud* hud = showHud();
    frame();
    const std::vector<uint32_t> without = draw(*hud);
    hud->messageLine(9)->setText(u"Use your mouse or keyboard to fly around.", 10);
    frame();
    const V3 tip(0, -halfH() + 8, 0);
    for (const bool menu : {false, true, false}) {
        hud->menu = menu;
        EXPECT_EQ(changedAround(*hud, tip, without, draw(*hud), 60) > 0, !menu) << "menu " << menu;
    }
}

// The score is written from near the panel's inner end out towards the screen's edge: up to the largest score a
// game reaches it stays inside the screen, long ones in the smaller font.
TEST_F(Hud, TheScoreStaysInsideTheScreenUpToTheLargestScore)
{
    for (const int32_t score : {0, 999'999, 1'082'200, 99'999'999, std::numeric_limits<int32_t>::max()}) {
        const std::u16string text = formatGroupedNumber(score);
        const float width = ContextHud::scoreFont(text).getTextSize(false, nullptr, 0, text).width;
        EXPECT_LE(width, static_cast<float>(ContextHud::kScoreRoom)) << score;
    }
    const std::u16string shortScore = formatGroupedNumber(12'345);
    EXPECT_EQ(&ContextHud::scoreFont(shortScore), global->fontMedium) << "a short score keeps the medium font";
}
