/*
 * Drives the speed test, the connection settings and the country screen by clicks, characters and
 * fixed frames, and reads the results from the shared game configuration. The speed test is run
 * until it leaves its measuring state. The country test goes further and compares the pushpin's
 * place on the map with the stored direction both ways, from location to pixel and from click to
 * location.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "appdata/Global.h"
#include "frontend/ContextCountry.h"
#include "frontend/ContextFpsTest.h"
#include "frontend/ContextNetConfig.h"
#include "frontend/MenuItemCountry.h"
#include "frontend/MessageViewer.h"
#include "frontend/WorldMap.h"
#include "media/Language.h"
#include "media/Skin.h"
#include "widgets/MenuItemButton.h"

namespace {

using Option = GameConfiguration::Option;

// Distance from a selector's centre to its arrows; negative presses the left one, positive the
// right.
constexpr float kArrowReach = 70;

// A 24 x 32 skin that counts how often it is drawn.
class CountingSkin : public Skin {
public:
    CountingSkin()
    {
        width = 24;
        height = 32;
    }
    // Counts the call and paints nothing, so a test can tell that the pushpin was reached by the
    // drawing pass.
    void draw(Renderable*) override { ++draws; }
    int draws = 0;
};

class NetworkSetup : public MenuFixture {
protected:
    GameConfiguration& config() { return global->gameConfiguration; }
};

TEST_F(NetworkSetup, TheSpeedTestPassesAFastMachineAfterThreeSeconds)
{
    auto* test = show(new ContextFpsTest());
    EXPECT_TRUE(test->nextButton->disabled);
    // The limit of 4 s ends the loop even if the screen stays in its measuring state; the checks
    // below then fail instead of hanging.
    while (test->state == ContextFpsTest::STATE_MEASURING && test->time < 4) {
        frame();
    }
    EXPECT_EQ(test->state, ContextFpsTest::STATE_DONE);
    EXPECT_DOUBLE_EQ(test->time, 3 + kFrame) << "measured from the screen's start to its first frame past 3 s";
    // The mean of the rates summed per frame, which at a fixed step must be the inverse of that
    // step.
    EXPECT_NEAR(test->fpsSum / static_cast<float>(test->frameCount), 1 / kFrame, 0.01);
    EXPECT_FALSE(test->nextButton->disabled);
    clickOn(test->nextButton);
    EXPECT_NE(top<ContextNetConfig>(), nullptr) << "the configuration replaces the test";
}

TEST_F(NetworkSetup, TheSpeedTestWritesTheFrameRateWithAFullStopInEveryLanguage)
{
    // Whatever decimal separator the table names: a full stop in English and Russian, a comma in French and German.
    const std::u16string rate = u"64.0";
    for (const int32_t language : {0, 1, 2, 7}) {
        vyr->pLanguage->setLanguage(language);
        auto* test = show(new ContextFpsTest());
        while (test->state == ContextFpsTest::STATE_MEASURING && test->time < 4) {
            frame();
        }
        const auto& lines = test->messages->lines;
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const std::u16string& line) { return line.find(rate) != std::u16string::npos; }))
            << "language " << language;
        // Each language starts from an empty stack, so the next test screen is not shown over the
        // last one.
        clearStack();
    }
    // The language belongs to the engine object, so it is put back after the loop.
    vyr->pLanguage->setLanguage(0);
}

TEST_F(NetworkSetup, TheConnectionSetsTheMaximumPlayers)
{
    config().set(Option::ConnectionType, 2);
    // Three differs from the limit of 4 on purpose: the change proves that opening the screen
    // writes the value.
    config().set(Option::MaxPlayers, 3);
    auto* net = show(new ContextNetConfig());
    EXPECT_EQ(config().get(Option::MaxPlayers), 4) << "every visit sets the connection's limit";
    // Two presses take the connection from 2 to 0, and the player limit follows down to 2.
    clickOn(net->connectionSelector, -kArrowReach);
    clickOn(net->connectionSelector, -kArrowReach);
    EXPECT_EQ(config().get(Option::ConnectionType), 0);
    EXPECT_EQ(config().get(Option::MaxPlayers), 2);
    clickOn(net->maxPlayersSelector, kArrowReach);
    EXPECT_EQ(config().get(Option::MaxPlayers), 2) << "dial-up carries two";
}

TEST_F(NetworkSetup, ALetterJumpsToACountryAndTheMapPlacesThePushpin)
{
    auto* country = show(new ContextCountry());
    const WorldMap& map = *country->map;
    EXPECT_FLOAT_EQ(map.pushpin->position.x, map.position.x) << "the unset location is the map's centre";
    EXPECT_TRUE(country->finishButton->disabled);

    // The pointer rests on the selector when the letter arrives.
    pointAt(country->countrySelector->position);
    vyr->pInput->onCharacter(u'g');
    frame();
    const std::u16string code = config().getCountryCode();
    EXPECT_EQ(code.substr(0, 1), u"G");
    const int32_t chosen = config().get(GameConfiguration::Option::Country);
    frame();
    EXPECT_FALSE(country->finishButton->disabled);

    // The map's width spans 360 degrees, so 90 degrees lie a quarter of the width from the centre.
    // A map 400 wide puts the pushpin at 100.
    const float w = map.pSkin->width * map.scale.x;
    // A separate map of the same scale, so the location is tried without touching the screen's own
    // map.
    WorldMap probe(0, 0, 0, map.scale.x, 0);
    probe.setLocation(1, 0, 0);
    EXPECT_NEAR(probe.pushpin->position.x, w / 4, 0.01) << "longitude 90 east lies three quarters to the right";

    // The way back: a click at the same point must give about the direction (1, 0, 0). The
    // tolerance allows for a pointer that falls on whole pixels.
    pointAt(V3(w / 4, 0, 0));
    click();
    float x = 0;
    float y = 0;
    float z = 0;
    config().getLocation(x, y, z);
    EXPECT_NEAR(x, 1, 1e-2) << "within a pixel";
    EXPECT_NEAR(z, 0, 1e-2);
    EXPECT_EQ(config().getCountryCode(), code) << "a click on the map keeps the chosen country";
    EXPECT_EQ(config().get(GameConfiguration::Option::Country), chosen) << "the selector keeps its place";

    CountingSkin pin;
    country->map->pushpin->setSkin(&pin);
    frame();
    EXPECT_GT(pin.draws, 0) << "the pushpin is not drawn";
    // The skin is a local of this test and the pushpin outlives it, so the pointer must be cleared
    // before the test returns.
    country->map->pushpin->setSkin(nullptr);
}

}  // namespace
