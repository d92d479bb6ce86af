// What the four level planets place is met in play: a wave of a level flown from its start by a ship that does
// not fire (so that nothing is shot away before it is seen), with the objects drawn listed every few frames. Each
// kind of object the level places in that wave is drawn at least half in the view at least once, the level's zone
// banners are shown and its speech bubbles say the lines the language tables give the levels. In the screenshots the
// pieces of what the level puts together meet: a water tentacle is one piece from the floor to its tip, and a cave
// fruit stands on the end of its stem. In the cave nothing the level places is drawn over the play, and each boulder
// is seen whole.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>
#include <vector>

#include "DrawnPictures.h"
#include "GameScript.h"
#include "ProgramFixture.h"
#include "Shot.h"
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

// A wave of a level and what it places: the kinds of objects, and the texts shown, the zone banners' and a part of
// each line the ship says in a speech bubble; the frames it takes screenshots of.
struct Flight {
    const char* level;
    int wave;
    std::vector<Kind> kinds;
    std::vector<const char*> texts;
    std::vector<int> shots = {};
};

std::vector<int> framesFrom(int first, int last, int every)
{
    std::vector<int> frames;
    for (int frame = first; frame <= last; frame += every) {
        frames.push_back(frame);
    }
    return frames;
}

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

class LevelFlight : public ProgramTest {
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
        const int status = runScript(script.str(), kLastListed + 1, prefix(flight), flight.shots, "0.04", more);
        ASSERT_TRUE(WIFEXITED(status)) << log();
        ASSERT_TRUE(logHas("Wave " + std::to_string(flight.wave) + " begins")) << log();
        EXPECT_TRUE(logHas("> god: 1 players.")) << log();
    }

    bool logHas(const std::string& text) const { return log().find(text) != std::string::npos; }

    static std::string prefix(const Flight& flight)
    {
        return std::string(flight.level) + "-" + std::to_string(flight.wave);
    }
};

class LevelObjects : public LevelFlight, public ::testing::WithParamInterface<Flight> {};

TEST_P(LevelObjects, EveryKindTheWavePlacesComesIntoTheView)
{
    const Flight& flight = GetParam();
    fly(flight);
    std::vector<int> firstSeen(flight.kinds.size(), 0);
    std::vector<int> textSeen(flight.texts.size(), 0);
    for (int frame = kFirstListed; frame <= kLastListed; frame += kListedEvery) {
        const DrawnFrame drawn = drawnIn(pictures(frame));
        ASSERT_GT(drawn.width, 0) << pictures(frame);
        for (size_t k = 0; k < flight.kinds.size(); ++k) {
            const auto seen = [&](const Drawn& d) { return flight.kinds[k].matches(d) && inView(d, drawn); };
            if (firstSeen[k] == 0 && std::any_of(drawn.objects.begin(), drawn.objects.end(), seen)) {
                firstSeen[k] = frame;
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
    // The ship greets a boss once the boss has come into the view, not an empty scene.
    if (flight.wave % 10 == 9 && !flight.kinds.empty() && !flight.texts.empty()) {
        EXPECT_LE(firstSeen[0], textSeen.back()) << "the boss's quip came before the boss";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelObjects, ::testing::ValuesIn(kFlights), [](const auto& info) {
    return std::string(info.param.level) + std::to_string(info.param.wave);
});

// A screenshot with the list of what its frame drew: where a point of the virtual screen (origin bottom left) lies
// among the pixels (origin top left).
struct Looked {
    Shot shot;
    DrawnFrame drawn;
    float column(float x) const { return x * float(shot.width) / drawn.width; }
    float row(float y) const { return float(shot.height) - y * float(shot.height) / drawn.height; }
};

// A piece of a picture on the screen: pixels of its colour that touch one another, across corners too.
struct Piece {
    std::vector<std::pair<int, int>> pixels;
    int top = 0;
    int bottom = 0;
};

// The pieces of the pixels that the colour test picks within the columns `left` to `right` and the rows `top` to
// `bottom` (each end included).
template <class Pick>
std::vector<Piece> piecesIn(const Shot& shot, Pick pick, int left, int top, int right, int bottom)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, shot.width - 1);
    bottom = std::min(bottom, shot.height - 1);
    std::vector<bool> taken(size_t(shot.width) * size_t(shot.height), false);
    // Whether the pixel is picked and not yet in a piece; it is then in one.
    const auto take = [&](int x, int y) {
        if (x < left || x > right || y < top || y > bottom) {
            return false;
        }
        const size_t at = size_t(y) * size_t(shot.width) + size_t(x);
        const bool fresh = !taken[at] && shot.picks(x, y, pick);
        taken[at] = taken[at] || fresh;
        return fresh;
    };
    std::vector<Piece> pieces;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (!take(x, y)) {
                continue;
            }
            Piece piece{{}, y, y};
            std::vector<std::pair<int, int>> open = {{x, y}};
            while (!open.empty()) {
                const auto [px, py] = open.back();
                open.pop_back();
                piece.pixels.emplace_back(px, py);
                piece.top = std::min(piece.top, py);
                piece.bottom = std::max(piece.bottom, py);
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        if (take(px + dx, py + dy)) {
                            open.emplace_back(px + dx, py + dy);
                        }
                    }
                }
            }
            pieces.push_back(std::move(piece));
        }
    }
    return pieces;
}

// The water's tentacles are violet (its jellyfish pink); the cave plants' stems and leaves are green (their fruit
// red, the fronds circling it yellow).
bool tentacleViolet(int r, int g, int b) { return b > 120 && b > r + 10 && r > g + 40; }
bool stemGreen(int r, int g, int b) { return g > 60 && g > r + 30 && g > b + 20; }

// Fewer pixels than this make a speck, where something drawn over a picture leaves a few of its pixels.
constexpr size_t kSpeck = 10;
// The fruit's picture is smoothed at its edge, where neither its colours nor the stem's hold.
constexpr float kSmoothedEdge = 2;

// A tentacle that stands in the middle of the view (it slides across as the camera flies, and the view's sides
// cut one that reaches in from beyond them): the pieces its violet pixels make, and how many rows the piece rises
// that stands on the view's lower edge, under which its root lies.
struct TentacleLook {
    size_t pieces = 0;
    int standing = 0;
};

bool midView(const Drawn& d, const DrawnFrame& frame)
{
    return d.x() >= frame.width / 4 && d.x() <= frame.width * 3 / 4;
}

TentacleLook lookAtTentacle(const Looked& looked, const Drawn& tentacle)
{
    TentacleLook look;
    const std::vector<Piece> pieces =
        piecesIn(looked.shot, tentacleViolet, int(looked.column(tentacle.left)), int(looked.row(tentacle.top)),
                 int(looked.column(tentacle.right)), int(looked.row(tentacle.bottom)));
    for (const Piece& piece : pieces) {
        look.pieces += piece.pixels.size() >= kSpeck ? 1 : 0;
        if (piece.bottom == looked.shot.height - 1) {
            look.standing = std::max(look.standing, piece.bottom - piece.top + 1);
        }
    }
    return look;
}

// Whether green that rises from the view's lower edge, under which the plant is rooted, reaches the fruit's
// picture: the circle around it that the program lists.
bool stemReachesFruit(const Looked& looked, const Drawn& fruit)
{
    const float x = looked.column(fruit.x());
    const float y = looked.row(fruit.y());
    const float reach = looked.column(fruit.right) - x + kSmoothedEdge;
    const Shot& shot = looked.shot;
    for (const Piece& piece : piecesIn(shot, stemGreen, 0, 0, shot.width - 1, shot.height - 1)) {
        const bool rooted = piece.bottom == shot.height - 1;
        const bool reaches = std::any_of(piece.pixels.begin(), piece.pixels.end(), [&](const auto& p) {
            return std::hypot(float(p.first) - x, float(p.second) - y) <= reach;
        });
        if (rooted && reaches) {
            return true;
        }
    }
    return false;
}

// The waves that bring a tentacle or a fruit, with the frames looked at: while the tentacle crosses the view, and
// from the fruit's growing on until long after the camera has stopped.
const Flight kPieceFlights[] = {
    {"water", 34, {kTentacle}, {}, framesFrom(520, 720, 10)}, {"water", 36, {kTentacle}, {}, framesFrom(520, 720, 10)},
    {"water", 38, {kTentacle}, {}, framesFrom(520, 720, 10)}, {"cave", 52, {kFruit}, {}, framesFrom(800, 1600, 20)},
    {"cave", 54, {kFruit}, {}, framesFrom(800, 1600, 20)},    {"cave", 56, {kFruit}, {}, framesFrom(800, 1600, 20)},
    {"cave", 58, {kFruit}, {}, framesFrom(800, 1600, 20)},
};

class LevelPieces : public LevelObjects {};

TEST_P(LevelPieces, ATentacleIsOnePieceAndAFruitStandsOnItsStem)
{
    const Flight& flight = GetParam();
    fly(flight);
    int tentacleFrames = 0;
    std::vector<int> tentacleApart;
    int tallest = 0;
    int height = 0;
    int fruitFrames = 0;
    int fruitOnStem = 0;
    for (int frame : flight.shots) {
        const Looked looked{Shot(readFile(screenshot(prefix(flight), frame))), drawnIn(pictures(frame))};
        ASSERT_TRUE(looked.shot.read()) << frame;
        ASSERT_GT(looked.drawn.width, 0) << pictures(frame);
        height = looked.shot.height;
        for (const Drawn& d : looked.drawn.objects) {
            if (kTentacle.matches(d) && midView(d, looked.drawn)) {
                const TentacleLook look = lookAtTentacle(looked, d);
                ++tentacleFrames;
                if (look.pieces > 1) {
                    tentacleApart.push_back(frame);
                }
                tallest = std::max(tallest, look.standing);
            } else if (kFruit.matches(d) && inView(d, looked.drawn)) {
                ++fruitFrames;
                fruitOnStem += stemReachesFruit(looked, d) ? 1 : 0;
            }
        }
    }
    if (flight.kinds.front().kind == kTentacle.kind) {
        ASSERT_GT(tentacleFrames, 0);
        EXPECT_EQ(tentacleApart, std::vector<int>{}) << "frames in which the tentacle is drawn in pieces";
        // From the floor it reaches a good way up into the view.
        EXPECT_GE(tallest * 4, height) << "the highest the tentacle stands from the view's lower edge";
    } else {
        // The fronds that circle the fruit hide the stem's end now and then.
        ASSERT_GT(fruitFrames, 0);
        EXPECT_GE(fruitOnStem * 3, fruitFrames) << "frames in which the stem reaches the fruit";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPieces, ::testing::ValuesIn(kPieceFlights), [](const auto& info) {
    return std::string(info.param.level) + std::to_string(info.param.wave);
});

// What the cave draws over the play. Its scenery (plain pictures) listed after the first thing of the play lies on
// the layers in front of it; a crystal to shoot listed after a zone's banner is drawn over the banner's caption.
bool aCrystalToShoot(const Drawn& d) { return d.kind == "Renderable" && d.picture.starts_with("crystal:"); }
bool ofThePlay(const Drawn& d)
{
    for (const char* kind : {"Chick", "Boss", "Egg", "Bullet", "Collectible", "CavePlantFruit", "WarningStrip"}) {
        if (d.kind.starts_with(kind)) {
            return true;
        }
    }
    return aCrystalToShoot(d);
}
bool ofTheScenery(const Drawn& d) { return d.kind == "A99Object"; }
bool ofTheHud(const Drawn& d) { return d.kind == "Renderable" && d.picture.starts_with("hud:"); }

// A boulder is the smallest rock of the cave: at the zoom of the waves that bring one, its box is narrower than
// this, a rock of the walls' wider.
constexpr float kBoulderWidest = 220;
bool aBoulder(const Drawn& d)
{
    return ofTheScenery(d) && d.picture == "underwaterRock:0" && d.right - d.left < kBoulderWidest;
}

template <class Box, class Other>
bool overlap(const Box& a, const Other& b)
{
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

bool wholeInView(const Drawn& d, const DrawnFrame& frame)
{
    return d.left >= 0 && d.bottom >= 0 && d.right <= frame.width && d.top <= frame.height;
}

// A wave of the cave: whether it brings a boulder, and the caption of the zone it raises (none: nullptr).
struct CaveWave {
    int wave;
    bool boulder;
    const char* zone = nullptr;
};

void PrintTo(const CaveWave& cave, std::ostream* out) { *out << "cave wave " << cave.wave; }

const CaveWave kCaveWaves[] = {
    {50, false}, {51, false}, {52, false}, {53, true, "DANGER ZONE!"}, {54, true}, {55, true}, {56, true, "SAFE ZONE"},
    {57, true},  {58, false}, {59, false},
};

class CaveCover : public LevelFlight, public ::testing::WithParamInterface<CaveWave> {};

// Flown from its start, each wave of the cave draws nothing of its own over an enemy, a shot, a pick-up, a boulder
// or a zone's caption (by the boxes the program lists around them), and its boulder is seen whole at some frame: in
// the view, clear of the score panels and with nothing of the cave over it.
TEST_P(CaveCover, NothingOfTheCaveIsDrawnOverThePlayAndEachBoulderIsSeenWhole)
{
    const CaveWave& cave = GetParam();
    fly({"cave", cave.wave, {}, cave.zone ? std::vector<const char*>{cave.zone} : std::vector<const char*>{}});
    std::vector<std::string> covered;
    int boulderWhole = 0;
    int captions = 0;
    for (int frame = kFirstListed; frame <= kLastListed; frame += kListedEvery) {
        const DrawnFrame drawn = drawnIn(pictures(frame));
        ASSERT_GT(drawn.width, 0) << pictures(frame);
        const std::vector<Drawn>& all = drawn.objects;
        const auto play = std::find_if(all.begin(), all.end(), ofThePlay);
        const auto banner =
            std::find_if(all.begin(), all.end(), [](const Drawn& d) { return d.kind == "WarningStrip"; });
        // The first piece of the cave drawn after `at` over the box: scenery in front of the play, or for a caption
        // also a crystal drawn after it.
        const auto pieceOver = [&](std::vector<Drawn>::const_iterator at, const auto& box, bool caption) {
            for (auto d = std::next(at); d != all.end(); ++d) {
                const bool piece = (ofTheScenery(*d) && d > play) || (caption && aCrystalToShoot(*d));
                if (piece && overlap(*d, box)) {
                    return d;
                }
            }
            return all.end();
        };
        for (auto d = all.begin(); d != all.end(); ++d) {
            const bool boulder = cave.boulder && aBoulder(*d);
            if (!boulder && (!ofThePlay(*d) || d->kind == "WarningStrip" || d->right <= d->left)) {
                continue;
            }
            const auto piece = pieceOver(d, *d, false);
            if (piece != all.end() && inView(*d, drawn)) {
                covered.push_back(std::to_string(frame) + ": " + piece->picture + " over " + d->kind + " " +
                                  d->picture);
            }
            const auto hud = [&](const Drawn& h) { return ofTheHud(h) && overlap(h, *d); };
            if (boulder && piece == all.end() && wholeInView(*d, drawn) && std::none_of(all.begin(), all.end(), hud)) {
                ++boulderWhole;
            }
        }
        if (cave.zone == nullptr || banner == all.end()) {
            continue;
        }
        for (const ShownText& caption : shownTexts(texts(frame))) {
            if (caption.text != cave.zone) {
                continue;
            }
            ++captions;
            const auto piece = pieceOver(banner, caption, true);
            if (piece != all.end()) {
                covered.push_back(std::to_string(frame) + ": " + piece->picture + " over \"" + caption.text + "\"");
            }
        }
    }
    EXPECT_EQ(covered, std::vector<std::string>{}) << "what the cave drew over the play";
    if (cave.boulder) {
        EXPECT_GT(boulderWhole, 0) << "the boulder never seen whole";
    }
    if (cave.zone != nullptr) {
        EXPECT_GT(captions, 0) << "no \"" << cave.zone << "\" shown";
    }
}

INSTANTIATE_TEST_SUITE_P(Cave, CaveCover, ::testing::ValuesIn(kCaveWaves),
                         [](const auto& info) { return std::to_string(info.param.wave); });

}  // namespace
