// A level author's whole flow in the real program: the water level opened in the editor, one object of every class
// the class list offers placed from the list, linked with Ctrl+L and Ctrl+N, saved with F5 and opened again; then
// a game started from the menus flies the saved level: every placed enemy, tentacle and crystal is built in play.
#include <algorithm>
#include <map>
#include <regex>
#include <sstream>

#include "GameScript.h"
#include "ProgramFixture.h"
#include "core/TextUtils.h"

namespace {

// Pointer positions on the 800 x 480 virtual screen, origin bottom left.
struct Point {
    int x;
    int y;
};

// The class list (F1) as the editor lays it out: every level object class sorted by name (a "*" marks a class
// that is only the base of others), ten units a row from the top right, running on in a column to the left after
// 43 rows (the rows that fit above the band of keys at the bottom).
class ClassList {
public:
    ClassList()
    {
        std::istringstream words(kClasses);
        for (std::string word; words >> word;) {
            const bool base = word.ends_with('*');
            const std::u16string name = utf8ToWide(base ? word.substr(0, word.size() - 1) : word);
            names.push_back(name);
            placeable[name] = !base;
        }
    }

    Point rowOf(const std::u16string& name) const
    {
        const auto at = std::find(names.begin(), names.end(), name);
        EXPECT_NE(at, names.end()) << wideToUtf8(name);
        const int index = static_cast<int>(at - names.begin());
        return {700 - 200 * (index / kRowsPerColumn), 455 - 10 * (index % kRowsPerColumn)};
    }

    static constexpr const char* kClasses =
        "A99Object EditorAnimatorVasePolyp EditorBendingPlant EditorBezierOffsetter EditorBezierPath EditorBezierSkin "
        "EditorCameraRailNode EditorCavePlant EditorCollisionCircle EditorCrystal EditorEnemy* EditorEnemyBossCave "
        "EditorEnemyBossCoop EditorEnemyBossIce EditorEnemyBossJellyfish EditorEnemyChaingun EditorEnemyChick "
        "EditorEnemyChickScuba EditorEnemyChickTumble EditorEnemyChicken EditorEnemyChickenMetal "
        "EditorEnemyChickenPilot EditorEnemyDummy EditorEnemyGroup EditorEnemyGroupDelay EditorEnemyGroupFirstN "
        "EditorEnemyGroupSimple EditorEnemyJellyfish EditorEnemyMixer EditorEnemySphereShip5 EditorEnemySubmarine "
        "EditorEnemyUfoSaucerChick EditorEnemyUfoSaucerChicken EditorHelperGrid EditorIceRock EditorNavAttack "
        "EditorNavCommand* EditorNavDelay EditorNavGlueToGrid EditorNavGlueToScenery EditorNavGoto "
        "EditorNavGotoBezier EditorNavGotoBezierAnchored EditorNavGotoBezierGlued EditorNavGotoBezierSqueeze "
        "EditorNavStatic EditorNavStaticJIT EditorNavigator EditorObject EditorSkinnedObject EditorSpeechBubble "
        "EditorTentacle EditorTerrain EditorThunder EditorTriggerPoint EditorZone SceneryRotatingQuad "
        "SceneryTerrainDeco SceneryTerrainDecoVariant";
    static constexpr int kRowsPerColumn = 43;
    std::vector<std::u16string> names;
    std::map<std::u16string, bool> placeable;
};

// An input script written frame by frame: each step takes the frames it needs.
class Steps {
public:
    // The pointer comes to rest first: a press in the frame the pointer jumps would drag what it presses.
    void click(Point p)
    {
        lines << frame << " move " << p.x << " " << p.y << "\n" << frame + 1 << " click " << p.x << " " << p.y << "\n";
        frame += 3;
    }
    void move(Point p)
    {
        lines << frame << " move " << p.x << " " << p.y << "\n";
        frame += 1;
    }
    void tap(int code)
    {
        lines << frame << " tap " << code << "\n";
        frame += 3;
    }
    void withCtrl(int code)
    {
        lines << frame << " key " << kLeftCtrl << " down\n" << frame + 1 << " tap " << code << "\n";
        lines << frame + 3 << " key " << kLeftCtrl << " up\n";
        frame += 4;
    }
    void wheel(int notches)
    {
        lines << frame << " wheel " << notches << "\n";
        frame += 3;
    }
    // Drags with the middle button from one point to the other in four moves.
    void pan(Point from, Point to)
    {
        lines << frame << " move " << from.x << " " << from.y << "\n";
        frame += 2;
        lines << frame << " down " << from.x << " " << from.y << " 2\n";
        for (int i = 1; i <= 4; ++i) {
            lines << frame + 2 * i << " move " << from.x + (to.x - from.x) * i / 4 << " "
                  << from.y + (to.y - from.y) * i / 4 << "\n";
        }
        lines << frame + 10 << " up " << to.x << " " << to.y << " 2\n";
        frame += 12;
    }
    void raw(const std::string& line)
    {
        lines << frame << " " << line << "\n";
        frame += 2;
    }

    static constexpr int kLeftCtrl = 29;
    std::ostringstream lines;
    // The level opens in the editor once loading is done, within the first second.
    int frame = 60;
};

constexpr int kKeyA = 30;
constexpr int kKeyL = 38;
constexpr int kKeyN = 49;
constexpr int kKeyX = 45;
constexpr int kDelete = 211;
constexpr int kF1 = 59;
constexpr int kF5 = 63;

// What a trigger fires: every enemy kind, the tentacle, the crystal and the other spawning scenery.
const std::vector<std::u16string> kFired = {u"EditorEnemyBossCave",
                                            u"EditorEnemyBossCoop",
                                            u"EditorEnemyBossIce",
                                            u"EditorEnemyBossJellyfish",
                                            u"EditorEnemyChaingun",
                                            u"EditorEnemyChick",
                                            u"EditorEnemyChickScuba",
                                            u"EditorEnemyChickTumble",
                                            u"EditorEnemyChicken",
                                            u"EditorEnemyChickenMetal",
                                            u"EditorEnemyChickenPilot",
                                            u"EditorEnemyDummy",
                                            u"EditorEnemyGroupDelay",
                                            u"EditorEnemyGroupFirstN",
                                            u"EditorEnemyGroupSimple",
                                            u"EditorEnemyJellyfish",
                                            u"EditorEnemyMixer",
                                            u"EditorEnemySphereShip5",
                                            u"EditorEnemySubmarine",
                                            u"EditorEnemyUfoSaucerChick",
                                            u"EditorEnemyUfoSaucerChicken",
                                            u"EditorIceRock",
                                            u"EditorThunder",
                                            u"EditorTentacle",
                                            u"EditorCrystal",
                                            u"EditorCavePlant",
                                            u"EditorAnimatorVasePolyp",
                                            u"EditorZone",
                                            u"EditorSpeechBubble"};
// What each makes in play; the zone shows a banner and the bubble a line instead.
const std::map<std::u16string, std::string> kMade = {{u"EditorTentacle", "Tentacle"},
                                                     {u"EditorCrystal", "CrystalPlaced"},
                                                     {u"EditorCavePlant", "CavePlant"},
                                                     {u"EditorZone", "nothing"},
                                                     {u"EditorSpeechBubble", "nothing"}};
constexpr size_t kTriggers = 3;

// Every level object class the list offers, one each (three triggers), in cells of a grid left of the list on a
// view zoomed out eight times and moved up into empty water, triggers in the cells below the list where the rail
// passes them early in the first wave; the rail node goes last, so that the rail the triggers measured stays.
class LevelAuthor {
public:
    explicit LevelAuthor(const ClassList& list_) : list(list_)
    {
        for (const std::u16string& name : list.names) {
            if (!list.placeable.at(name) || name == u"EditorCameraRailNode" || name == u"EditorTerrain") {
                continue;
            }
            const int copies = name == u"EditorTriggerPoint" ? int(kTriggers) : 1;
            for (int i = 0; i < copies; ++i) {
                placed.push_back(name);
            }
        }
        std::stable_partition(placed.begin(), placed.end(), [](const auto& n) { return n == u"EditorTriggerPoint"; });
        placed.push_back(u"EditorTerrain");
        placed.push_back(u"EditorCameraRailNode");
        int cell = 0;
        int triggerCell = 0;
        for (size_t i = 0; i < placed.size(); ++i) {
            const std::u16string& name = placed[i];
            Point at{30 + 40 * (cell % 9), 440 - 40 * (cell / 9)};
            if (name == u"EditorTriggerPoint") {
                at = {400 + 10 * triggerCell, 100};
                ++triggerCell;
            } else if (name == u"EditorTerrain") {
                at = {200, 472};
            } else if (name == u"EditorCameraRailNode") {
                at = {16, 16};
            } else {
                ++cell;
            }
            cells.push_back(at);
        }
    }

    Point cellOf(const std::u16string& name, int copy = 0) const
    {
        for (size_t i = 0; i < placed.size(); ++i) {
            if (placed[i] == name && copy-- == 0) {
                return cells[i];
            }
        }
        ADD_FAILURE() << "not placed: " << wideToUtf8(name);
        return {0, 0};
    }

    std::string script() const
    {
        Steps s;
        // A first click where nothing is puts the input into mouse mode.
        s.click({400, 470});
        // Zoomed out three times around the centre (a level unit is an eighth of a pixel), then the view is moved 2000
        // units up.
        s.wheel(-1);
        s.wheel(-1);
        s.wheel(-1);
        s.pan({200, 420}, {200, 170});
        s.tap(kF1);
        listShownAt = s.frame;
        for (size_t i = 0; i < placed.size(); ++i) {
            s.click(list.rowOf(placed[i]));
            s.move(cells[i]);
            s.withCtrl(kKeyX);
        }
        // The plain path gets two vertices with A, a little left and right of its place.
        const Point path = cellOf(u"EditorBezierPath");
        s.click(path);
        s.move({path.x - 6, path.y});
        s.tap(kKeyA);
        s.move({path.x + 6, path.y + 2});
        s.tap(kKeyA);
        // The triggers first, while every object is where it was placed.
        for (size_t i = 0; i < kFired.size(); ++i) {
            if (i % 10 == 0) {
                s.click(cellOf(u"EditorTriggerPoint", int(i / 10)));
            }
            s.move(cellOf(kFired[i]));
            s.withCtrl(kKeyL);
        }
        const std::pair<const char16_t*, const char16_t*> links[] = {
            {u"EditorBezierOffsetter", u"EditorBezierPath"},
            {u"EditorBezierOffsetter", u"EditorBezierSkin"},
            {u"EditorAnimatorVasePolyp", u"EditorBendingPlant"},
            {u"EditorCavePlant", u"EditorBezierPath"},
            {u"EditorTentacle", u"EditorBezierPath"},
            {u"EditorIceRock", u"EditorBezierPath"},
            {u"EditorThunder", u"EditorBezierPath"},
            {u"EditorNavGotoBezier", u"EditorBezierPath"},
            {u"EditorNavGotoBezierAnchored", u"EditorBezierPath"},
            {u"EditorNavGotoBezierGlued", u"EditorBezierPath"},
            {u"EditorNavGotoBezierSqueeze", u"EditorBezierPath"},
            {u"EditorNavGlueToGrid", u"EditorHelperGrid"},
            {u"EditorEnemyGroupDelay", u"EditorEnemyChick"},
            {u"EditorEnemyGroupFirstN", u"EditorEnemyChick"},
            {u"EditorEnemyGroupSimple", u"EditorEnemyChickScuba"},
            {u"EditorEnemyMixer", u"EditorEnemyChicken"},
            {u"EditorNavigator", u"EditorNavDelay"},
        };
        for (const auto& [from, to] : links) {
            s.click(cellOf(from));
            s.move(cellOf(to));
            s.withCtrl(kKeyL);
        }
        // Ctrl+N gives the jellyfish a navigator of its own.
        s.click(cellOf(u"EditorEnemyJellyfish"));
        s.withCtrl(kKeyN);
        // A decoration is made on a terrain with a picture and columns; the class list's bare one cannot be saved.
        for (const char16_t* decoration : {u"SceneryTerrainDeco", u"SceneryTerrainDecoVariant"}) {
            s.click(cellOf(decoration));
            s.tap(kDelete);
        }
        s.tap(kF5);
        savedAt = s.frame + 5;
        s.raw("quit");
        lastFrame = s.frame + 5;
        return s.lines.str();
    }

    const ClassList& list;
    std::vector<std::u16string> placed;
    std::vector<Point> cells;
    mutable int listShownAt = 0;
    mutable int savedAt = 0;
    mutable int lastFrame = 0;
};

}  // namespace

TEST_F(ProgramTest, ALevelAuthorPlacesEveryClassLinksAndSavesItAndTheSavedLevelFliesWithEveryEnemyBuilt)
{
    const ClassList list;
    const LevelAuthor author(list);
    const std::string session = author.script();
    const std::filesystem::path rows = folder.path / "class-list.txt";
    const int status =
        runScript(session, author.lastFrame, "author", {author.savedAt}, "0.02",
                  {"-edit", "water", "--text-rects-at", std::to_string(author.listShownAt), rows.string()});
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string editLog = log();
    ASSERT_NE(editLog.find("Level saved to"), std::string::npos) << editLog.substr(editLog.size() - 2000);
    const std::string saved = readFile(userFolder() / "water.lev");
    ASSERT_FALSE(saved.empty());
    const std::string shown = readFile(rows);
    size_t classRows = 0;
    for (const char* value : {" Ctrl+X places\n", " base class\n"}) {
        for (size_t at = shown.find(value); at != std::string::npos; at = shown.find(value, at + 1)) {
            ++classRows;
        }
    }
    EXPECT_EQ(classRows, list.names.size()) << "the list of classes here is the program's";

    // Opened again: the saved copy, not the archive's.
    const int again = runScript("30 quit\n", 40, "author-reopened", {}, "0.02", {"-edit", "water"});
    ASSERT_TRUE(WIFEXITED(again));
    EXPECT_NE(log().find("Editing level 'water' read from '" + (userFolder() / "water.lev").string()),
              std::string::npos);

    // Flown as a player starts a game, from the menus: the first wave of the water planet, whose triggers lie a
    // little way along its rail. The game plays the saved copy in place of the archive's level.
    Script play;
    play.raw(roadToFlyMission("Ava") + kNextAt100And120 + kPointerAside + kSkipTheStory);
    constexpr int kFlown = 560;
    const int flown = runScript(play.str(), kFlown, "author-play", {kFlown - 5}, "0.04", {"--start-wave", "30"});
    ASSERT_TRUE(WIFEXITED(flown));
    EXPECT_EQ(WEXITSTATUS(flown), 0);
    const std::string playLog = log();
    EXPECT_NE(playLog.find("Level 'water' played from '" + (userFolder() / "water.lev").string() + "'"),
              std::string::npos);
    EXPECT_NE(playLog.find("Level loaded"), std::string::npos);
    EXPECT_EQ(playLog.find("refused"), std::string::npos);
    for (const std::u16string& fired : kFired) {
        const std::string name = wideToUtf8(fired);
        const auto made = kMade.find(fired);
        const std::regex line(": " + name + " [0-9]+ made " + (made != kMade.end() ? made->second : "[A-Za-z0-9]+") +
                              "\\.");
        std::smatch found;
        EXPECT_TRUE(std::regex_search(playLog, found, line)) << name;
        if (made == kMade.end()) {
            EXPECT_FALSE(std::regex_search(playLog, std::regex(": " + name + " [0-9]+ made nothing"))) << name;
        }
    }
}
