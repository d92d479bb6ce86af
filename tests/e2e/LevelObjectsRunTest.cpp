// What the four level planets place is met in play: a wave of a level flown from its start by a ship that does
// not fire (so that nothing is shot away before it is seen), with the objects drawn listed every few frames. Each
// kind of object the level places in that wave is drawn at least half in the view at least once, the level's zone
// banners are shown, and the cave's fruit grows at the top of its stem.
#include <algorithm>

#include "DrawnPictures.h"
#include "GameScript.h"
#include "ShownTexts.h"

namespace {

// A kind of object the level places: its class, and the name of its picture where the class alone does not tell.
struct Kind {
    const char* kind;
    const char* picture = nullptr;
    bool matches(const Drawn& d) const { return d.kind == kind && (picture == nullptr || d.picture == picture); }
};

// At least half of the box around it lies in the view: a player sees it, not a tip of it.
bool inView(const Drawn& d, const DrawnFrame& frame)
{
    const float across = std::min(d.right, frame.width) - std::max(d.left, 0.0f);
    const float up = std::min(d.top, frame.height) - std::max(d.bottom, 0.0f);
    return across > 0 && up > 0 && across * up * 2 >= (d.right - d.left) * (d.top - d.bottom);
}

// Whether a fruit to shoot grows at the top of a plant's stem drawn in the frame: its middle in the upper half of
// the stem's box, across its middle third.
bool onTopOfAStem(const Drawn& fruit, const DrawnFrame& frame)
{
    return std::any_of(frame.objects.begin(), frame.objects.end(), [&](const Drawn& stem) {
        const float third = (stem.right - stem.left) / 3;
        return stem.kind == "EditorCavePlant" && fruit.y() > stem.y() && fruit.y() < stem.top &&
               fruit.x() > stem.left + third && fruit.x() < stem.right - third;
    });
}

// A wave of a level and what it places: the kinds of objects and the banners' texts.
struct Flight {
    const char* level;
    int wave;
    std::vector<Kind> kinds;
    std::vector<const char*> banners;
};

void PrintTo(const Flight& flight, std::ostream* out) { *out << flight.level << " wave " << flight.wave; }

const Kind kTentacle{"Tentacle"};
const Kind kJellyfish{"Jellyfish"};
const Kind kSubmarine{"Submarine"};
const Kind kWeed{"EditorBendingPlant"};
// A crystal to shoot draws the picture of its damage stage, the first while it is whole.
const Kind kCrystal{"Renderable", "crystal:0"};
// A plant of the scenery, and the picture of a crystal that stands in it (which no one shoots).
const Kind kPlant{"EditorCavePlant"};
const Kind kCrystalPicture{"A99Object", "crystal:5"};
const Kind kFruit{"CavePlant"};
const Kind kIceRock{"IceRock"};
const Kind kLightning{"ThunderBoltEffect"};

const Flight kFlights[] = {
    {"water", 34, {kTentacle, kJellyfish, kWeed}, {}},
    {"water", 36, {kTentacle, kJellyfish, kSubmarine, kWeed}, {}},
    {"water", 38, {kTentacle, kJellyfish, kSubmarine, kWeed}, {"DANGER ZONE"}},
    {"cave", 52, {kFruit, kCrystal, kPlant, kCrystalPicture}, {}},
    {"cave", 56, {kFruit, kCrystal, kPlant, kCrystalPicture}, {"SAFE ZONE"}},
    {"storm", 73, {kIceRock, kLightning}, {}},
    {"storm", 77, {kIceRock, kLightning}, {"DANGER ZONE"}},
    {"earth", 104, {{"UfoSaucerChick"}}, {"SAFE ZONE"}},
    {"earth", 107, {{"SphereShip5"}}, {"DANGER ZONE"}},
    // The jellyfish boss is seen by its tentacles, the ice boss by the cubes of its body.
    {"water", 39, {{"BossJellyfishTentacle"}}, {}},
    {"cave", 59, {{"BossCaveA"}}, {}},
    {"storm", 79, {{"BossIceCube"}}, {}},
    {"earth", 109, {{"BossCoopA"}}, {}},
};

// The frames listed (0.04 s each): from the ship's coming in to the end of the wave's section, which a wave started
// by itself flies in well under a minute.
constexpr int kFirstListed = 250;
constexpr int kLastListed = 1600;
constexpr int kListedEvery = 10;

class LevelObjects : public ProgramTest, public ::testing::WithParamInterface<Flight> {
protected:
    std::filesystem::path pictures(int frame) const { return folder.path / ("pictures-" + std::to_string(frame)); }
    std::filesystem::path texts(int frame) const { return folder.path / ("texts-" + std::to_string(frame)); }

    // Flies the wave with the ship made invulnerable and the pictures and texts of the listed frames written.
    void fly(const Flight& flight)
    {
        turnOnDebugFeatures();
        std::vector<std::string> more = {"--start-wave", std::to_string(flight.wave), "--console-command-at", "210",
                                         "god"};
        for (int frame = kFirstListed; frame <= kLastListed; frame += kListedEvery) {
            more.insert(more.end(), {"--pictures-at", std::to_string(frame), pictures(frame).string()});
            if (!flight.banners.empty()) {
                more.insert(more.end(), {"--text-rects-at", std::to_string(frame), texts(frame).string()});
            }
        }
        Script script;
        script.raw(roadToFlyMission("Ava") + kNextAt100And120 + kPointerAside + kSkipTheStory);
        // A tap of fire brings the ship in; it fires no more.
        script.tap(200, kSpace);
        const std::string prefix = std::string(flight.level) + "-" + std::to_string(flight.wave);
        const int status = runScript(script.str(), kLastListed + 1, prefix, {}, "0.04", more);
        ASSERT_TRUE(WIFEXITED(status)) << log();
        ASSERT_TRUE(logHas("Wave " + std::to_string(flight.wave) + " begins")) << log();
        EXPECT_TRUE(logHas("> god: 1 players.")) << log();
    }

    bool logHas(const std::string& text) const { return log().find(text) != std::string::npos; }
};

TEST_P(LevelObjects, EveryKindTheWavePlacesComesIntoTheView)
{
    const Flight& flight = GetParam();
    fly(flight);
    std::vector<int> firstSeen(flight.kinds.size(), 0);
    std::vector<int> bannerSeen(flight.banners.size(), 0);
    int fruitsSeen = 0;
    int fruitsOnStems = 0;
    for (int frame = kFirstListed; frame <= kLastListed; frame += kListedEvery) {
        const DrawnFrame drawn = drawnIn(pictures(frame));
        ASSERT_GT(drawn.width, 0) << pictures(frame);
        for (size_t k = 0; k < flight.kinds.size(); ++k) {
            const auto seen = [&](const Drawn& d) { return flight.kinds[k].matches(d) && inView(d, drawn); };
            if (firstSeen[k] == 0 && std::any_of(drawn.objects.begin(), drawn.objects.end(), seen)) {
                firstSeen[k] = frame;
            }
        }
        for (const Drawn& d : drawn.objects) {
            if (kFruit.matches(d) && inView(d, drawn)) {
                ++fruitsSeen;
                fruitsOnStems += onTopOfAStem(d, drawn) ? 1 : 0;
            }
        }
        if (flight.banners.empty()) {
            continue;
        }
        const std::vector<ShownText> shown = shownTexts(texts(frame));
        for (size_t b = 0; b < flight.banners.size(); ++b) {
            const auto banner = [&](const ShownText& t) { return t.text.find(flight.banners[b]) != std::string::npos; };
            if (bannerSeen[b] == 0 && std::any_of(shown.begin(), shown.end(), banner)) {
                bannerSeen[b] = frame;
            }
        }
    }
    for (size_t k = 0; k < flight.kinds.size(); ++k) {
        EXPECT_NE(firstSeen[k], 0) << flight.kinds[k].kind << (flight.kinds[k].picture ? " " : "")
                                   << (flight.kinds[k].picture ? flight.kinds[k].picture : "") << " never in the view";
    }
    for (size_t b = 0; b < flight.banners.size(); ++b) {
        EXPECT_NE(bannerSeen[b], 0) << "no \"" << flight.banners[b] << "\" banner";
    }
    // The plant it grows from is drawn with it, and the fruit stands at the top of its stem wherever it is seen.
    EXPECT_EQ(fruitsOnStems, fruitsSeen);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelObjects, ::testing::ValuesIn(kFlights), [](const auto& info) {
    return std::string(info.param.level) + std::to_string(info.param.wave);
});

}  // namespace
