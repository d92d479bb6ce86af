// What the four level planets place is met in play: a wave of a level flown from its start by a ship that does
// not fire (so that nothing is shot away before it is seen), with the objects drawn listed every few frames. Each
// kind of object the level places in that wave is drawn at least half in the view at least once, the level's zone
// banners are shown and its speech bubbles say the lines the language tables give the levels, and the cave's fruit
// grows at the top of its stem.
#include <algorithm>
#include <sstream>

#include "GameScript.h"
#include "ProgramFixture.h"
#include "ShownTexts.h"

namespace {

// An object drawn in a frame as the program listed it: the box around it on the virtual screen, its class and the
// name of its picture ("-" for a picture of its own).
struct Drawn {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    std::string kind;
    std::string picture;
    float x() const { return (left + right) / 2; }
    float y() const { return (bottom + top) / 2; }
};

struct DrawnFrame {
    float width = 0;
    float height = 0;
    std::vector<Drawn> objects;
};

DrawnFrame drawnIn(const std::filesystem::path& file)
{
    DrawnFrame frame;
    std::istringstream lines(readFile(file));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string word;
        Drawn d;
        if (!(words >> word)) {
            continue;
        }
        if (word == "screen") {
            words >> frame.width >> frame.height;
        } else if (word == "picture" && words >> d.left >> d.bottom >> d.right >> d.top >> d.kind >> d.picture) {
            frame.objects.push_back(d);
        }
    }
    return frame;
}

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

// A wave of a level and what it places: the kinds of objects, and the texts shown, the zone banners' and a part of
// each line the ship says in a speech bubble.
struct Flight {
    const char* level;
    int wave;
    std::vector<Kind> kinds;
    std::vector<const char*> texts;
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

// The ship's lines in the levels: as the first tentacle reaches for it, as it comes into the storm, and as each boss
// comes in (its colour markers split a line into the parts drawn).
const Flight kFlights[] = {
    {"water", 34, {kTentacle, kJellyfish, kWeed}, {"Hey, it's"}},
    {"water", 36, {kTentacle, kJellyfish, kSubmarine, kWeed}, {}},
    {"water", 38, {kTentacle, kJellyfish, kSubmarine, kWeed}, {"DANGER ZONE"}},
    {"cave", 52, {kFruit, kCrystal, kPlant, kCrystalPicture}, {}},
    {"cave", 56, {kFruit, kCrystal, kPlant, kCrystalPicture}, {"SAFE ZONE"}},
    {"storm", 70, {}, {"Brrr, what"}},
    {"storm", 73, {kIceRock, kLightning}, {}},
    {"storm", 77, {kIceRock, kLightning}, {"DANGER ZONE"}},
    {"earth", 104, {{"UfoSaucerChick"}}, {"SAFE ZONE"}},
    {"earth", 107, {{"SphereShip5"}}, {"DANGER ZONE"}},
    // The jellyfish boss is seen by its tentacles, the ice boss by the cubes of its body.
    {"water", 39, {{"BossJellyfishTentacle"}}, {"Who ordered the"}},
    {"cave", 59, {{"BossCaveA"}}, {"That's a"}},
    {"storm", 79, {{"BossIceCube"}}, {"Come and"}},
    {"earth", 109, {{"BossCoopA"}}, {"Time to fry some chicken!"}},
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
            if (!flight.texts.empty()) {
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
    std::vector<int> textSeen(flight.texts.size(), 0);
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
        if (flight.texts.empty()) {
            continue;
        }
        const std::vector<ShownText> shown = shownTexts(texts(frame));
        for (size_t b = 0; b < flight.texts.size(); ++b) {
            const auto said = [&](const ShownText& t) { return t.text.find(flight.texts[b]) != std::string::npos; };
            if (textSeen[b] == 0 && std::any_of(shown.begin(), shown.end(), said)) {
                textSeen[b] = frame;
            }
        }
    }
    for (size_t k = 0; k < flight.kinds.size(); ++k) {
        EXPECT_NE(firstSeen[k], 0) << flight.kinds[k].kind << (flight.kinds[k].picture ? " " : "")
                                   << (flight.kinds[k].picture ? flight.kinds[k].picture : "") << " never in the view";
    }
    for (size_t b = 0; b < flight.texts.size(); ++b) {
        EXPECT_NE(textSeen[b], 0) << "no \"" << flight.texts[b] << "\" shown";
    }
    // The plant it grows from is drawn with it, and the fruit stands at the top of its stem wherever it is seen.
    EXPECT_EQ(fruitsOnStems, fruitsSeen);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelObjects, ::testing::ValuesIn(kFlights), [](const auto& info) {
    return std::string(info.param.level) + std::to_string(info.param.wave);
});

}  // namespace
