// The level editor driven by the real program: a level opened with -edit, edited by an input script and saved
// into the user folder, then read back.
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <tuple>

#include "GameScript.h"
#include "NamedSkins.h"
#include "ProgramFixture.h"
#include "ShownTexts.h"
#include "XDisplay.h"
#include "core/ResourceNames.h"
#include "core/TextUtils.h"
#include "level/A99Object.h"
#include "level/ContextEditor.h"
#include "level/EditorBendingPlant.h"
#include "level/EditorBezierOffsetter.h"
#include "level/EditorBezierPath.h"
#include "level/EditorCavePlant.h"
#include "level/EditorEnemyGroupDelay.h"
#include "level/EditorEnemyGroupSimple.h"
#include "level/EditorHelperGrid.h"
#include "level/EditorLayer.h"
#include "level/EditorLevel.h"
#include "level/EditorNavCommand.h"
#include "level/EditorNavGoto.h"
#include "level/EditorNavGotoBezier.h"
#include "level/EditorTentacle.h"
#include "level/EditorTerrain.h"
#include "level/LevelFile.h"
#include "level/SceneryRotatingQuad.h"
#include "level/SceneryTerrainDeco.h"
#include "media/Quad.h"
#include "media/Skin.h"
#include "support/SampleLevel.h"

namespace {

// Two level objects without skins of their own, left and right of the centre of the view.
constexpr int32_t kLeftUID = 1;
constexpr int32_t kRightUID = 2;
const V3 kLeftAt(-200, 0, 0);
const V3 kRightAt(100, -150, 0);

std::vector<uint8_t> twoObjectLevel()
{
    std::unique_ptr<EditorLevel> level(EditorLevel::createEmptyLevel());
    for (auto [uid, at] : {std::pair{kLeftUID, kLeftAt}, std::pair{kRightUID, kRightAt}}) {
        auto* object = new A99Object;
        object->editorObjectUID = uid;
        object->position = at;
        level->miscList->addChild(object);
    }
    level->editor->nextEditorObjectUID = 3;
    return LevelFile::write(*level);
}

void writeBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<const EditorObject*> objectsOf(const VyrBase& list)
{
    std::vector<const EditorObject*> objects;
    for (const BasicLink* node = list.firstChild; node; node = node->next) {
        objects.push_back(dynamic_cast<const EditorObject*>(static_cast<const VyrBase*>(node)));
    }
    return objects;
}

std::unique_ptr<EditorLevel> readLevel(const std::filesystem::path& file, LevelFile::Use use = LevelFile::Use::Play)
{
    const std::string bytes = readFile(file);
    std::u16string error;
    EditorLevel* level = LevelFile::read(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), error, use);
    EXPECT_NE(level, nullptr) << wideToUtf8(error);
    return std::unique_ptr<EditorLevel>(level);
}

}  // namespace

// Pointer positions on the 800 x 480 virtual screen (origin bottom left); the level's origin is at its centre
// and the property panel's rows run down the right edge from y = 465, ten apart. A first click on empty space
// puts the input into mouse mode.
//  - the left object is selected and dragged by (60, -40);
//  - its skin is typed into the panel's "pSkin" row (the 22nd row), then "2" steps it to the next frame;
//  - Ctrl+V duplicates it (the copy a little aside); the right object is selected and deleted with Delete;
//  - F1 lists the classes, a click opens the first (A99Object) onto its construct row, which a click focuses, and
//    Ctrl+X makes one at the pointer; a second Ctrl+X makes none, as the class held one object to place;
//  - F5 saves.
const std::string kEditSession =
    "5 move 100 100\n6 click 100 100\n"
    "10 move 200 240\n12 click 200 240\n"
    "20 down 200 240\n22 move 230 220\n24 move 260 200\n26 up 260 200\n"
    "30 move 700 255\n32 click 700 255\n36 text editor_icons:5\n55 tap 15\n"
    "60 move 260 200\n62 click 260 200\n66 tap 3\n"
    "70 key 29 down\n71 tap 47\n73 key 29 up\n"
    "80 move 500 90\n82 click 500 90\n86 tap 211\n"
    "90 tap 59\n94 move 700 455\n96 click 700 455\n100 move 700 445\n102 click 700 445\n106 move 400 100\n"
    "110 key 29 down\n111 tap 45\n113 tap 45\n115 key 29 up\n"
    "117 tap 63\n"
    "126 quit\n";

TEST_F(ProgramTest, ALevelEditedWithTheMouseAndKeysIsSavedIntoTheUserFolderAndReadsBackWithTheEdits)
{
    const auto file = folder.path / "two.lev";
    const std::vector<uint8_t> original = twoObjectLevel();
    writeBytes(file, original);
    constexpr int kPanelShown = 28;
    constexpr int kDuplicated = 78;
    constexpr int kClassList = 108;
    constexpr int kSaved = 122;
    const int status = runScript(kEditSession, 200, "editor", {kPanelShown, kDuplicated, kClassList, kSaved}, "0.02",
                                 {"-edit", file.string()});
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    for (int shot : {kPanelShown, kDuplicated, kClassList, kSaved}) {
        EXPECT_TRUE(showsAPicture(readFile(screenshot("editor", shot)))) << shot;
    }
    EXPECT_EQ(readFile(file), std::string(original.begin(), original.end())) << "the opened file stays as it was";

    NamedSkins skins;
    const std::unique_ptr<EditorLevel> saved = readLevel(userFolder() / "two.lev");
    ASSERT_NE(saved, nullptr);
    const std::vector<const EditorObject*> objects = objectsOf(*saved->miscList);
    ASSERT_EQ(objects.size(), 3u) << "the left object, its copy and the new one; the right one is deleted";
    const EditorObject& moved = *objects[0];
    const EditorObject& copy = *objects[1];
    const EditorObject& made = *objects[2];
    EXPECT_EQ(moved.editorObjectUID, kLeftUID);
    // The scripted pointer goes through window pixels, so positions come within a unit or two.
    EXPECT_TRUE(moved.position.isWithin(kLeftAt + V3(60, -40, 0), 3)) << moved.position.x << ", " << moved.position.y;
    EXPECT_EQ(resourceNames().nameOf(moved.pSkin), u"editor_icons:6");
    EXPECT_EQ(copy.position, moved.position + V3(10, -10, 0));
    EXPECT_EQ(resourceNames().nameOf(copy.pSkin), u"editor_icons:6");
    EXPECT_EQ(made.getClass(), &A99Object::classRecord);
    EXPECT_TRUE(made.position.isWithin(V3(0, -140, 0), 3)) << made.position.x << ", " << made.position.y;
    const std::set<int32_t> identities{moved.editorObjectUID, copy.editorObjectUID, made.editorObjectUID, kRightUID};
    EXPECT_EQ(identities.size(), 4u) << "every object keeps an identity of its own";
    EXPECT_GT(saved->editor->nextEditorObjectUID, std::max(copy.editorObjectUID, made.editorObjectUID));
}

// F2 shows the level's own values; their last row is the level's "createDefaultObjects" call (the 19th row), which
// Ctrl+X runs; F5 saves. The saved level, terrain decorations and all, opens again.
using LevelEditorInAWindow = InARealWindow<ProgramTest>;

// The left object's skin typed into the panel's "pSkin" row in a real window, all of it and the Tab that ends it
// reaching the editor between two frames: the row takes every character before the Tab, and the level is saved with
// it.
TEST_F(LevelEditorInAWindow, ARowTypedBetweenTwoFramesTakesEveryCharacterBeforeItsTab)
{
    const auto file = folder.path / "two.lev";
    writeBytes(file, twoObjectLevel());
    constexpr int kRowFocused = 40;
    const pid_t game =
        start(scriptArguments("5 move 100 100\n6 click 100 100\n10 move 200 240\n12 click 200 240\n"
                              "30 move 700 255\n32 click 700 255\n100 tap 63\n110 quit\n",
                              200, "editor-typed", {kRowFocused}, "0.02",
                              holdingAfter({kRowFocused}, {"--most-speed", "1", "-edit", file.string()})));
    ASSERT_TRUE(typeAtHold(game, kRowFocused, "editor_icons:5", {"Tab"})) << log();
    const int status = finishHeld(game);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();

    NamedSkins skins;
    const std::unique_ptr<EditorLevel> saved = readLevel(userFolder() / "two.lev");
    ASSERT_NE(saved, nullptr);
    const std::vector<const EditorObject*> objects = objectsOf(*saved->miscList);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(resourceNames().nameOf(objects[0]->pSkin), u"editor_icons:5");
}

TEST_F(ProgramTest, ALevelsDefaultObjectsMadeFromTheEditorsPanelAreSavedAndOpenAgain)
{
    const auto file = folder.path / "two.lev";
    writeBytes(file, twoObjectLevel());
    const std::string session =
        "5 move 100 100\n6 click 100 100\n10 tap 60\n"
        "20 move 700 285\n22 click 700 285\n"
        "30 key 29 down\n31 tap 45\n33 key 29 up\n"
        "41 tap 63\n"
        "60 quit\n";
    constexpr int kMade = 36;
    const int status = runScript(session, 100, "editor-defaults", {kMade}, "0.02", {"-edit", file.string()});
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(showsAPicture(readFile(screenshot("editor-defaults", kMade))));
    EXPECT_NE(log().find("Level saved to"), std::string::npos);
    const std::string saved = readFile(userFolder() / "two.lev");
    ASSERT_FALSE(saved.empty());
    EXPECT_NE(saved, readFile(file)) << "the saved level holds the new objects";

    const int again =
        runScript("20 quit\n", 60, "editor-reopened", {}, "0.02", {"-edit", (userFolder() / "two.lev").string()});
    ASSERT_TRUE(WIFEXITED(again));
    EXPECT_EQ(WEXITSTATUS(again), 0);
    EXPECT_NE(log().find("Editing level"), std::string::npos);
    EXPECT_EQ(log().find("cannot be edited"), std::string::npos);
}

// A terrain of 256 vertices 32 apart (8,160 units wide, its strip from 0 to 256 above its place) below the centre
// of the view, and a plain object above it.
constexpr int32_t kTerrainUID = 3;
const V3 kTerrainAt(0, -200, 0);
const V3 kObjectAt(200, 100, 0);

std::vector<uint8_t> terrainLevel()
{
    std::unique_ptr<EditorLevel> level(EditorLevel::createEmptyLevel());
    auto* terrain = new EditorTerrain;
    terrain->resizeTerrain(256, 32);
    terrain->editorObjectUID = kTerrainUID;
    terrain->position = kTerrainAt;
    level->terrainList->addChild(terrain);
    auto* object = new A99Object;
    object->editorObjectUID = kLeftUID;
    object->position = kObjectAt;
    level->miscList->addChild(object);
    level->editor->nextEditorObjectUID = 4;
    return LevelFile::write(*level);
}

// - a click on the terrain's strip 300 units left of its icon selects it, and Up moves it one unit;
// - a quick click that jumps onto the object (pointer move and press in one poll) selects it without moving it;
// - F2 shows the level's 19 rows; the wheel turned forward over them zooms the view in.
TEST_F(ProgramTest, TheTerrainIsPickedOnItsStripAQuickClickMovesNothingAndTheWheelOverThePanelZooms)
{
    const auto file = folder.path / "terrain.lev";
    writeBytes(file, terrainLevel());
    const std::string session =
        "5 move 100 420\n6 click 100 420\n"
        "10 move 100 100\n12 click 100 100\n16 tap 200\n"
        "20 click 600 340\n"
        "26 tap 60\n30 move 700 400\n32 wheel 1\n"
        "40 tap 63\n"
        "60 quit\n";
    constexpr int kZoomed = 36;
    const int status = runScript(session, 100, "editor-terrain", {kZoomed}, "0.02", {"-edit", file.string()});
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(showsAPicture(readFile(screenshot("editor-terrain", kZoomed))));
    const std::unique_ptr<EditorLevel> saved = readLevel(userFolder() / "terrain.lev");
    ASSERT_NE(saved, nullptr);
    const std::vector<const EditorObject*> terrains = objectsOf(*saved->terrainList);
    ASSERT_EQ(terrains.size(), 1u);
    EXPECT_EQ(terrains[0]->position, kTerrainAt + V3(0, 1, 0)) << "the click on the strip selected the terrain";
    const std::vector<const EditorObject*> objects = objectsOf(*saved->miscList);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]->position, kObjectAt) << "the quick click dragged the object";
    EXPECT_EQ(saved->editor->editorCamera.z, -200) << "the wheel over the panel's rows zoomed in";
}

// With the terrain selected, A held while the pointer sweeps 200 units to the right at one height draws the top edge
// there: every vertex under the sweep takes that height, the bottom edge and the rest of the top edge stay.
TEST_F(ProgramTest, APointerSweepWithAHeldDrawsTheTopEdgeAtThePointersHeight)
{
    const auto file = folder.path / "terrain.lev";
    writeBytes(file, terrainLevel());
    constexpr int kA = 30;
    Script session;
    session.raw("5 move 100 420\n6 click 100 420\n10 move 100 100\n12 click 100 100\n")
        .key(20, kA, true)
        .raw("22 move 100 300\n24 move 200 300\n26 move 300 300\n")
        .key(28, kA, false)
        .tap(32, 63)
        .raw("40 quit\n");
    const int status = runScript(session.str(), 100, "editor-paint", {}, "0.02", {"-edit", file.string()});
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::unique_ptr<EditorLevel> saved = readLevel(userFolder() / "terrain.lev");
    ASSERT_NE(saved, nullptr);
    const std::vector<const EditorObject*> terrains = objectsOf(*saved->terrainList);
    ASSERT_EQ(terrains.size(), 1u);
    const auto* terrain = static_cast<const EditorTerrain*>(terrains[0]);
    // The sweep runs from 300 to 100 units left of the terrain's centre (vertices 118 to 124 of 256, 32 apart), about
    // 60 units above the view's centre (the view's projection puts it within a unit of that).
    const float drawn = terrain->edgeHeight(0, 118);
    EXPECT_NEAR(drawn, 60 - kTerrainAt.y, 1.0f);
    for (int32_t i = 0; i < 256; ++i) {
        const bool under = i >= 118 && i <= 124;
        EXPECT_FLOAT_EQ(terrain->edgeHeight(0, i), under ? drawn : 256.0f) << "top of vertex " << i;
        EXPECT_FLOAT_EQ(terrain->edgeHeight(1, i), 0.0f) << "bottom of vertex " << i;
    }
}

TEST_F(ProgramTest, ALevelFileThatCannotBeReadIsRefusedWithAMessageAndTheProgramGoesOn)
{
    const auto damaged = folder.path / "damaged.lev";
    std::vector<uint8_t> bytes = twoObjectLevel();
    bytes.resize(bytes.size() / 2);
    writeBytes(damaged, bytes);
    for (const std::string& name : {damaged.string(), std::string("nosuchlevel")}) {
        const int status = runScript("40 quit\n", 100, "editor-refused", {}, "0.02", {"-edit", name});
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_NE(log().find("cannot be edited"), std::string::npos) << name;
        EXPECT_EQ(log().find("Editing level"), std::string::npos) << name;
    }
    EXPECT_EQ(readFile(damaged), std::string(bytes.begin(), bytes.end()));
    EXPECT_FALSE(std::filesystem::exists(userFolder() / "damaged.lev"));
}

namespace {

// The height of the panel's row (right of x = 600) whose name is the text, after the marks of its kind; none when no
// row shows it.
std::optional<float> panelRowOf(const std::vector<ShownText>& texts, const std::string& name)
{
    for (const ShownText& t : texts) {
        if (t.left >= 600 && t.left < 640 && t.text.ends_with(name)) {
            return t.middle();
        }
    }
    return std::nullopt;
}

// Puts the object into the level's list or layer with the identity, at the point; the level's next identity follows it.
void place(EditorObject* object, VyrBase& into, int32_t uid, const V3& at)
{
    object->editorObjectUID = uid;
    object->position = at;
    into.addChild(object);
    ContextEditor& editor = *static_cast<EditorLevel*>(into.getParent())->editor;
    editor.nextEditorObjectUID = std::max(editor.nextEditorObjectUID, uid + 1);
}

// The texts with their places, for a failure's message.
std::string listed(const std::vector<ShownText>& texts)
{
    std::string all;
    for (const ShownText& t : texts) {
        all += std::to_string(int(t.left)) + ".." + std::to_string(int(t.right)) + " " +
               std::to_string(int(t.middle())) + " " + t.text + "\n";
    }
    return all;
}

// A script line clicking the point, the pointer come to rest first.
std::string clickAt(int frame, int x, float y)
{
    const int at = int(std::lround(y));
    return std::to_string(frame) + " move " + std::to_string(x) + " " + std::to_string(at) + "\n" +
           std::to_string(frame + 1) + " click " + std::to_string(x) + " " + std::to_string(at) + "\n";
}

}  // namespace

// A pipe planted at each file the program writes (the log at the start, the level's temporary file at the editor's
// save, the configuration's at the end) is refused, not waited on: the program logs nothing, tells the author the
// level was not saved, and ends.
TEST_F(ProgramTest, PipesAtTheFilesTheProgramWritesAreRefusedInsteadOfWaitedOn)
{
    const auto file = folder.path / "two.lev";
    writeBytes(file, twoObjectLevel());
    std::filesystem::create_directories(userFolder());
    for (const char* name : {"ZVKGrimtidedemo.log", "two.lev.tmp", "ZVKGrimtidedemo.cfg.tmp"}) {
        ASSERT_EQ(::mkfifo((userFolder() / name).c_str(), 0600), 0) << name;
    }
    const std::string session =
        "5 move 100 100\n6 click 100 100\n"
        "21 tap 63\n"
        "40 quit\n";
    const auto shown = folder.path / "pipes-shown.txt";
    const pid_t pid = start(scriptArguments(session, 100, "editor-pipes", {}, "0.02",
                                            {"-edit", file.string(), "--text-rects-at", "30", shown.string()}));
    ASSERT_TRUE(endsWithin(pid, 120000)) << "the program waits on a pipe";
    const int status = finish(pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // A log that cannot be opened is off for the run, and a configuration that cannot be written is skipped: both
    // without a word.
    EXPECT_EQ(readFile(folder.path / "stderr.txt"), "");
    const std::vector<ShownText> texts = shownTexts(shown);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const ShownText& t) { return t.text.starts_with("Could not save the level to"); }))
        << listed(texts);
    EXPECT_FALSE(std::filesystem::exists(userFolder() / "two.lev"));
}

// The terrain's resize call with one vertex is refused where it is typed, without a word, and the terrain keeps its
// strip: it is still picked on it, and F5 saves the level.
TEST_F(ProgramTest, AResizeThatWouldLeaveATerrainWithoutAStripIsRefusedAndTheLevelStillSaves)
{
    const auto file = folder.path / "terrain.lev";
    writeBytes(file, terrainLevel());
    const std::string select = "5 move 100 420\n6 click 100 420\n10 move 100 100\n12 click 100 100\n";
    const auto rows = folder.path / "terrain-rows.txt";
    ASSERT_EQ(runScript(select + "30 quit\n", 40, "terrain-survey", {}, "0.02",
                        {"-edit", file.string(), "--text-rects-at", "20", rows.string()}),
              0);
    const std::vector<ShownText> panel = shownTexts(rows);
    const auto call = panelRowOf(panel, "resizeTerrain");
    ASSERT_TRUE(call.has_value()) << listed(panel);
    // The call's two numbers stand in the rows below it: the vertices, then their spacing.
    const std::string session = select + clickAt(20, 700, *call - 10) + "24 text 1\n27 tap 15\n" +
                                clickAt(30, 700, *call) + "34 key 29 down\n35 tap 45\n37 key 29 up\n" +
                                "40 move 300 300\n42 click 300 300\n44 move 100 100\n46 click 100 100\n48 tap 200\n" +
                                "52 tap 63\n70 quit\n";
    const int status = runScript(session, 80, "terrain-resized", {38}, "0.02", {"-edit", file.string()});
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string edited = log();
    EXPECT_EQ(edited.find("resizeTerrain takes"), std::string::npos) << "the refusal says no word";
    EXPECT_NE(edited.find("Level saved to"), std::string::npos);
    const std::unique_ptr<EditorLevel> saved = readLevel(userFolder() / "terrain.lev");
    ASSERT_NE(saved, nullptr);
    const std::vector<const EditorObject*> terrains = objectsOf(*saved->terrainList);
    ASSERT_EQ(terrains.size(), 1u);
    const auto& terrain = dynamic_cast<const EditorTerrain&>(*terrains[0]);
    EXPECT_EQ(terrain.segments, 256);
    EXPECT_EQ(terrain.position, kTerrainAt + V3(0, 1, 0)) << "the terrain was picked on its strip again and moved";
}

// A tentacle and a cave plant without a path yet show their icons and names where they stand, and a click there picks
// them: Delete takes the tentacle away.
TEST_F(ProgramTest, ATentacleAndACavePlantWithoutAPathShowTheirNamesWhereTheyStandAndArePickedThere)
{
    smallWindow = false;
    std::unique_ptr<EditorLevel> level(EditorLevel::createEmptyLevel());
    place(new EditorTentacle, *level->miscList, 1, V3(-200, 100, 0));
    place(new EditorCavePlant, *level->layers[EditorLevel::LAYER_FRONT], 2, V3(200, -100, 0));
    const auto file = folder.path / "unlinked.lev";
    writeBytes(file, LevelFile::write(*level));
    const auto texts = folder.path / "unlinked-texts.txt";
    // The tentacle stands at (200, 340) on the screen, the plant at (600, 140).
    const std::string session =
        "5 move 400 470\n6 click 400 470\n"
        "10 move 200 340\n12 click 200 340\n16 tap 211\n"
        "20 tap 63\n40 quit\n";
    const int status = runScript(session, 50, "unlinked", {8}, "0.02",
                                 {"-edit", file.string(), "--text-rects-at", "8", texts.string()});
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::vector<ShownText> shown = shownTexts(texts);
    const std::string picture = readFile(screenshot("unlinked", 8));
    for (const auto& place :
         {std::tuple{"EditorTentacle 1", 200.0f, 340.0f}, std::tuple{"EditorCavePlant 2", 600.0f, 140.0f}}) {
        const std::string name = std::get<0>(place);
        const float x = std::get<1>(place);
        const float y = std::get<2>(place);
        const auto named = std::count_if(shown.begin(), shown.end(), [&](const ShownText& t) {
            return t.text == name && t.left <= x && t.right >= x && std::abs(t.middle() - y) < 20;
        });
        EXPECT_EQ(named, 1) << name << "\n" << listed(shown);
        // The blue editor icon, in the columns around the object's place.
        const auto icon = centreOf(
            picture, [](int r, int, int b) { return b > 150 && b > r + 60; }, (x - 40) / 800, (x + 40) / 800);
        EXPECT_TRUE(icon.has_value()) << name << " shows no icon";
    }
    const std::unique_ptr<EditorLevel> saved = readLevel(userFolder() / "unlinked.lev");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->miscList->firstChild, nullptr) << "the click on its icon picked the tentacle";
    EXPECT_NE(saved->layers[EditorLevel::LAYER_FRONT]->firstChild, nullptr);
}

// An 800 x 480 screen, which the program's full-screen window covers: a point of its virtual screen (origin bottom
// left) is the screen pixel with y counted from the top.
class LevelEditorInASmallWindow : public InARealWindow<ProgramTest, 800, 480> {
protected:
    // Starts the editor on the level file, at most as fast as real time: a first click where nothing is (which puts
    // the input into mouse mode), then the script; the texts drawn in each frame named go to its file. The program
    // holds after each frame it keeps the picture of.
    pid_t startEditing(const std::filesystem::path& file, const std::string& script, int frameLimit,
                       const std::string& prefix, const std::vector<int>& shots,
                       const std::vector<std::pair<int, std::filesystem::path>>& texts)
    {
        return start(scriptArguments("5 move 400 470\n6 click 400 470\n" + script, frameLimit, prefix, shots, "0.02",
                                     holdingAfter(shots, editArguments(file, texts))));
    }
    // The editor on the level file at most as fast as real time, with the texts drawn in each frame named.
    static std::vector<std::string> editArguments(const std::filesystem::path& file,
                                                  const std::vector<std::pair<int, std::filesystem::path>>& texts)
    {
        std::vector<std::string> more = {"--most-speed", "1", "-edit", file.string()};
        for (const auto& [frame, into] : texts) {
            more.insert(more.end(), {"--text-rects-at", std::to_string(frame), into.string()});
        }
        return more;
    }
};

namespace {

// A level of one flight command, whose panel holds the 18-value choice of its curve's easing.
std::filesystem::path writeFlightLevel(const std::filesystem::path& folder)
{
    std::unique_ptr<EditorLevel> level(EditorLevel::createEmptyLevel());
    place(new EditorNavGoto, *level->miscList, 1, V3(-200, 0, 0));
    const auto file = folder / "flight.lev";
    writeBytes(file, LevelFile::write(*level));
    return file;
}

}  // namespace

// An 18-value choice opened in a flight's panel runs on below the screen. In a real window a person presses the
// choice's row and drags the panel up to reach its last values, and clicks one: the panel keeps where it was dragged,
// the numbers stand inside their buttons, and the value chosen is saved.
TEST_F(LevelEditorInASmallWindow, APanelDraggedUpShowsTheLastValuesOfAnOpenedChoiceWithTheirNumbersInsideTheButtons)
{
    const auto file = writeFlightLevel(folder.path);
    const std::string select = "5 move 400 470\n6 click 400 470\n10 move 200 240\n12 click 200 240\n";
    const auto rows = folder.path / "flight-rows.txt";
    ASSERT_EQ(runScript(select + "30 quit\n", 40, "flight-survey", {}, "0.02",
                        {"-edit", file.string(), "--text-rects-at", "20", rows.string()}),
              0);
    const auto easing = panelRowOf(shownTexts(rows), "curveEasing");
    ASSERT_TRUE(easing.has_value()) << listed(shownTexts(rows));
    // The script opens the choice and later saves; the drag and the choice in between are the X server's, each step
    // made while the program holds after a frame.
    const auto opened = folder.path / "flight-opened.txt";
    const std::vector<int> steps = {40, 60, 80, 100, 120, 122};
    const pid_t game = start(scriptArguments(select + clickAt(20, 700, *easing) + "160 tap 63\n170 quit\n", 300,
                                             "flight-dragged", steps, "0.02",
                                             holdingAfter(steps, {"--most-speed", "1", "-edit", file.string(),
                                                                  "--text-rects-at", "100", opened.string()})));
    constexpr int kLift = 150;
    const std::vector<std::string> drag[] = {
        moveToVirtual(680, *easing),
        {"mousedown", "1"},
        moveToVirtual(680, *easing + kLift),
        {"mouseup", "1"},
    };
    for (size_t i = 0; i < std::size(drag); ++i) {
        ASSERT_TRUE(stepAtHold(game, steps[i], drag[i])) << log();
    }
    ASSERT_TRUE(waitForFile(opened)) << log();
    const std::vector<ShownText> list = shownTexts(opened);
    const auto dragged = panelRowOf(list, "curveEasing");
    ASSERT_TRUE(dragged.has_value()) << listed(list);
    EXPECT_NEAR(*dragged, *easing + kLift, 2) << "the drag moved the panel by the pointer's way";
    // Each button is 100 wide at the right of the panel's column (about 690 to 790), its number one unit (the
    // theme's caption gap) inside its left edge; the last value (17) is on the screen now.
    int numbers = 0;
    bool last = false;
    for (const ShownText& t : list) {
        if (t.left >= 680 && t.middle() < *dragged - 5 && t.text.find_first_not_of("0123456789") == std::string::npos) {
            ++numbers;
            last = last || t.text == "17";
            EXPECT_GE(t.left, 690) << t.text << " starts outside its button";
            EXPECT_LE(t.right, 787) << t.text;
        }
    }
    EXPECT_EQ(numbers, 18) << listed(list);
    EXPECT_TRUE(last) << listed(list);
    // The sixth value clicked: its button is the sixth line below the row's.
    ASSERT_TRUE(stepAtHold(game, steps[4], moveToVirtual(740, *dragged - 60)));
    ASSERT_TRUE(stepAtHold(game, steps[5], {"click", "1"}));
    const int status = finishHeld(game);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();
    const std::unique_ptr<EditorLevel> saved = readLevel(userFolder() / "flight.lev");
    ASSERT_NE(saved, nullptr);
    const auto* savedFlight = dynamic_cast<const EditorNavGoto*>(static_cast<VyrBase*>(saved->miscList->firstChild));
    ASSERT_NE(savedFlight, nullptr);
    EXPECT_EQ(savedFlight->curveEasing, 5);
}

namespace {

bool isDark(uint32_t pixel)
{
    return ((pixel >> 16) & 0xFF) < 0x30 && ((pixel >> 8) & 0xFF) < 0x30 && (pixel & 0xFF) < 0x30;
}

int channelDifference(uint32_t a, uint32_t b)
{
    int most = 0;
    for (int shift : {0, 8, 16}) {
        most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    }
    return most;
}

// How many pixels of the text's rectangle on the 800 x 480 screen are pure white.
int whitePixelsOf(const XDisplay::Screen& screen, const ShownText& t)
{
    int white = 0;
    for (int y = 480 - int(std::lround(t.top)); y < 480 - int(std::lround(t.bottom)); ++y) {
        for (int x = int(t.left); x < int(std::ceil(t.right)); ++x) {
            white += screen.at(x, y) == 0xFFFFFF;
        }
    }
    return white;
}

}  // namespace

// A choice opened with a click in a real window: each number stands on the dark ground inside its button, and where
// the button's frame lines cross the number's columns they look as they do beside it, so no number is drawn grey on
// the grey frame.
TEST_F(LevelEditorInASmallWindow, AnOpenedChoiceShowsEachNumberOnTheDarkGroundInsideItsButton)
{
    const auto file = writeFlightLevel(folder.path);
    const auto rows = folder.path / "choice-rows.txt";
    const auto opened = folder.path / "choice-opened.txt";
    constexpr int kShown = 30;
    constexpr int kOpened = 150;
    const pid_t game = startEditing(file, "10 move 200 240\n12 click 200 240\n", 200, "choice-window",
                                    {kShown, kShown + 2, kShown + 4, kOpened}, {{kShown, rows}, {kOpened, opened}});
    ASSERT_TRUE(heldAfter(game, kShown)) << log();
    const auto easing = panelRowOf(shownTexts(rows), "curveEasing");
    ASSERT_TRUE(easing.has_value()) << listed(shownTexts(rows));
    ASSERT_TRUE(stepAtHold(game, kShown, moveToVirtual(700, *easing)));
    ASSERT_TRUE(stepAtHold(game, kShown + 2, {"click", "1"}));
    ASSERT_TRUE(stepAtHold(game, kShown + 4, {"mousemove", "300", "300"}));
    ASSERT_TRUE(heldAfter(game, kOpened)) << log();
    const XDisplay::Screen screen = display.screenNow();
    finishHeld(game);
    ASSERT_EQ(screen.width, 800);

    // Each button is 100 wide at the right of the panel's column (690 to 790); right of x = 770 it holds no text. Its
    // number starts one unit (the theme's caption gap) inside its left edge, where the frame's rounded corners take
    // two columns that differ from its straight lines: the check starts past them.
    constexpr int kPastTheCorners = 692;
    int numbers = 0;
    for (const ShownText& t : shownTexts(opened)) {
        if (t.left < 680 || t.middle() >= *easing - 5 || t.middle() < 60 ||
            t.text.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        ++numbers;
        const int middle = 480 - int(std::lround(t.middle()));
        int ink = 0;
        int onFrame = 0;
        for (int y = middle - 6; y <= middle + 6; ++y) {
            const uint32_t beside = screen.at(775, y);
            for (int x = std::max(int(t.left), kPastTheCorners); x < int(std::ceil(t.right)); ++x) {
                if (isDark(beside)) {
                    ink += !isDark(screen.at(x, y));
                } else {
                    onFrame += channelDifference(screen.at(x, y), beside) > 4;
                }
            }
        }
        EXPECT_GT(ink, 6) << t.text << " does not show on its button's ground";
        EXPECT_EQ(onFrame, 0) << t.text << " lies on its button's frame lines";
    }
    EXPECT_GT(numbers, 2) << listed(shownTexts(opened));
}

// An object below and right of the panel's top left corner, selected in a real window: the line that links the panel
// to it is drawn over the panel's rows, across the names it passes, and shows below the panel.
TEST_F(LevelEditorInASmallWindow, TheEditedObjectsLinkIsDrawnOverThePanelsRows)
{
    std::unique_ptr<EditorLevel> level(EditorLevel::createEmptyLevel());
    place(new A99Object, *level->miscList, 1, V3(300, -200, 0));
    const auto file = folder.path / "linked.lev";
    writeBytes(file, LevelFile::write(*level));
    const auto texts = folder.path / "linked-texts.txt";
    constexpr int kShown = 30;
    // The object stands at (700, 40) on the screen.
    const int status = runScript("5 move 400 470\n6 click 400 470\n10 move 700 40\n12 click 700 40\n40 quit\n", 50,
                                 "linked", {kShown}, "0.02",
                                 {"--most-speed", "1", "-edit", file.string(), "--text-rects-at",
                                  std::to_string(kShown), texts.string()});
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << log();
    const std::string picture = readFile(screenshot("linked", kShown));
    // The link is blended from dark to light cyan.
    const auto link = [](int r, int g, int b) { return g > 110 && g > r + 40 && std::abs(g - b) < 8; };
    ASSERT_GT(countIn(picture, link, 0.7, 0.9, 0.5, 0.95), 10u) << "no link drawn below the panel";
    // The rows' names run down the left of the panel's column, from x = 590.
    // The link runs down from (490, 470) to (700, 40): it crosses the names of the rows below the panel's first
    // few, and shows on them.
    int crossed = 0;
    for (const ShownText& t : shownTexts(texts)) {
        if (t.left < 590 || t.left > 610 || t.middle() < 100) {
            continue;
        }
        crossed += countIn(picture, link, t.left / 800, t.right / 800, (480 - t.top) / 480, (480 - t.bottom) / 480) > 0;
    }
    EXPECT_GT(crossed, 3) << "the link is drawn beneath the rows\n" << listed(shownTexts(texts));
}

// F5 pressed in a real window: the status line at the bottom of the screen says where the level was saved,
// in white, and the file is there.
TEST_F(LevelEditorInASmallWindow, F5ShowsWhereTheLevelWasSavedOnTheStatusLine)
{
    const auto file = folder.path / "two.lev";
    writeBytes(file, twoObjectLevel());
    const auto texts = folder.path / "saved-texts.txt";
    constexpr int kShown = 30;
    constexpr int kSaved = 120;
    const pid_t game = startEditing(file, "", 150, "saved-window", {kShown, kSaved}, {{kSaved, texts}});
    ASSERT_TRUE(stepAtHold(game, kShown, {"key", "F5"})) << log();
    ASSERT_TRUE(heldAfter(game, kSaved)) << log();
    const XDisplay::Screen screen = display.screenNow();
    finishHeld(game);
    ASSERT_EQ(screen.width, 800);
    // A long path is cut short with dots.
    const std::vector<ShownText> shown = shownTexts(texts);
    const auto line = std::find_if(shown.begin(), shown.end(),
                                   [](const ShownText& t) { return t.text.starts_with("Level saved to '"); });
    ASSERT_NE(line, shown.end()) << listed(shown);
    EXPECT_LT(line->top, 60) << "the status line stands at the bottom of the screen";
    EXPECT_GT(whitePixelsOf(screen, *line), 100) << "the status line is not drawn";
    EXPECT_TRUE(std::filesystem::exists(userFolder() / "two.lev"));
}

// F5 on a level whose saved path is too long for a line of the status line: the path breaks after one of its
// folders, and its file name stands whole on the last line with its closing quote.
TEST_F(ProgramTest, AStatusLinePathTooLongForALineBreaksAfterAFolderAndKeepsTheFileNameWithItsQuote)
{
    const std::string name = "a-level-whose-name-runs-on-" + std::string(60, 'o');
    const auto file = folder.path / (name + ".lev");
    writeBytes(file, twoObjectLevel());
    const auto texts = folder.path / "long-path-texts.txt";
    const int status = runScript("20 tap 63\n40 quit\n", 60, "long-path", {}, "0.02",
                                 {"-edit", file.string(), "--text-rects-at", "30", texts.string()});
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << log();
    // The status line's lines are drawn last, from its first down.
    const std::vector<ShownText> shown = shownTexts(texts);
    auto line = std::find_if(shown.begin(), shown.end(),
                             [](const ShownText& t) { return t.text.starts_with("Level saved to"); });
    std::vector<std::string> lines;
    for (; line != shown.end() && line->left < 10; ++line) {
        lines.push_back(line->text);
    }
    ASSERT_GE(lines.size(), 2u) << listed(shown);
    EXPECT_EQ(lines.back(), name + ".lev'.");
    // Lines break at spaces, which they leave out, or after a folder.
    std::string whole;
    for (const std::string& part : lines) {
        whole += (whole.empty() || whole.ends_with("/") ? "" : " ") + part;
    }
    EXPECT_EQ(whole, "Level saved to '" + (userFolder() / (name + ".lev")).string() + "'.");
}

namespace {

// A level whose front parallax layer, which moves twice as fast as the level, holds an object at the origin; it
// opens with the view 100 units right of the origin, so that the parallax layer's view stands 200 units right.
std::filesystem::path writeParallaxLevel(const std::filesystem::path& folder)
{
    std::unique_ptr<EditorLevel> level(EditorLevel::createEmptyLevel());
    place(new A99Object, *level->layers[EditorLevel::LAYER_FRONTPARALLAX], 1, V3(0, 0, 0));
    level->editor->editorCamera = V3(100, 0, -400);
    const auto file = folder / "parallax.lev";
    writeBytes(file, LevelFile::write(*level));
    return file;
}

// Where the editor shows the object's name, or none.
std::optional<ShownText> labelOf(const std::vector<ShownText>& texts, const std::string& name)
{
    const auto label = std::find_if(texts.begin(), texts.end(), [&](const ShownText& t) { return t.text == name; });
    return label == texts.end() ? std::nullopt : std::optional<ShownText>(*label);
}

}  // namespace

// Left Shift pressed and held in a real window, with neither pan nor zoom: the view of every layer stays as it was,
// the parallax layer's object where it stood.
TEST_F(LevelEditorInASmallWindow, LeftShiftPressedAloneLeavesEveryLayersViewAsItWas)
{
    const auto file = writeParallaxLevel(folder.path);
    const auto before = folder.path / "shift-before.txt";
    const auto held = folder.path / "shift-held.txt";
    constexpr int kBefore = 30;
    constexpr int kHeld = 80;
    const pid_t game =
        startEditing(file, "", 120, "shift-window", {kBefore, kHeld}, {{kBefore, before}, {kHeld, held}});
    ASSERT_TRUE(stepAtHold(game, kBefore, {"keydown", "Shift_L"})) << log();
    ASSERT_TRUE(stepAtHold(game, kHeld, {"keyup", "Shift_L"})) << log();
    finishHeld(game);
    const auto shownBefore = labelOf(shownTexts(before), "A99Object 1");
    const auto shownHeld = labelOf(shownTexts(held), "A99Object 1");
    ASSERT_TRUE(shownBefore.has_value()) << listed(shownTexts(before));
    ASSERT_TRUE(shownHeld.has_value()) << listed(shownTexts(held));
    // The parallax layer's view stands 200 units right of the origin: the object shows 200 left of the centre.
    EXPECT_NEAR((shownBefore->left + shownBefore->right) / 2, 200, 2);
    EXPECT_NEAR(shownHeld->left, shownBefore->left, 1) << "Left Shift moved the parallax layer's view";
    EXPECT_NEAR(shownHeld->middle(), shownBefore->middle(), 1);
    // The blue editor icon stays in its columns.
    const auto isIcon = [](int r, int, int b) { return b > 150 && b > r + 60; };
    const auto iconBefore = centreOf(readFile(screenshot("shift-window", kBefore)), isIcon, 0, 0.7);
    const auto iconHeld = centreOf(readFile(screenshot("shift-window", kHeld)), isIcon, 0, 0.7);
    ASSERT_TRUE(iconBefore.has_value());
    ASSERT_TRUE(iconHeld.has_value()) << "the icon left the view";
    EXPECT_NEAR(*iconHeld, *iconBefore, 2);
}

// The class list (F1) pressed in a real window runs down to the bottom of the screen: its lowest rows there show
// their names in white, with nothing drawn over them.
TEST_F(LevelEditorInASmallWindow, TheLowestRowsOfTheClassListShowTheirNamesAtTheBottomOfTheScreen)
{
    const auto file = folder.path / "two.lev";
    writeBytes(file, twoObjectLevel());
    const auto texts = folder.path / "classes-texts.txt";
    constexpr int kShown = 30;
    constexpr int kListed = 80;
    const pid_t game = startEditing(file, "", 120, "classes-window", {kShown, kListed}, {{kListed, texts}});
    ASSERT_TRUE(stepAtHold(game, kShown, {"key", "F1"})) << log();
    ASSERT_TRUE(heldAfter(game, kListed)) << log();
    const XDisplay::Screen screen = display.screenNow();
    finishHeld(game);
    ASSERT_EQ(screen.width, 800);
    const std::vector<ShownText> shown = shownTexts(texts);
    int lowRows = 0;
    for (const ShownText& t : shown) {
        if (t.left < 600 || t.left >= 640 || t.middle() < 4 || t.middle() > 40) {
            continue;
        }
        ++lowRows;
        EXPECT_GT(whitePixelsOf(screen, t), 10) << t.text << " is covered";
    }
    EXPECT_GE(lowRows, 3) << listed(shown);
}

namespace {

class AuthorsLevelPlayed : public ProgramTest {
protected:
    // A player's flight from the menus into the first wave of the water planet, whose triggers lie a little way
    // along its rail; the game plays the user's saved copy of the level.
    int flyTheWaterPlanet(int frames, const std::string& prefix, const std::vector<std::string>& more = {},
                          const std::vector<int>& shots = {})
    {
        Script play;
        play.raw(roadToFlyMission("Ava") + kNextAt100And120 + kPointerAside + kSkipTheStory);
        std::vector<std::string> arguments = {"--start-wave", "30"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return runScript(play.str(), frames, prefix, shots, "0.04", arguments);
    }
    // The same flight with the debug counters on (the console's "debug 256"): the enemies they show near its end,
    // which the picture of that frame shows too.
    int enemiesFlown(const std::string& prefix)
    {
        turnOnDebugFeatures();
        const auto counters = folder.path / (prefix + "-texts.txt");
        const int flown = flyTheWaterPlanet(kFlown, prefix,
                                            {"--console-command-at", "100", "debug 256", "--text-rects-at",
                                             std::to_string(kFlown - 5), counters.string()},
                                            {kFlown - 5});
        EXPECT_TRUE(WIFEXITED(flown) && WEXITSTATUS(flown) == 0) << prefix;
        return enemiesShown(shownTexts(counters));
    }
    // The log line of a game that refused the user's saved copy of the water planet's level for the reason.
    std::string savedCopyRefused(const std::string& reason) const
    {
        return "Saved level file '" + (userFolder() / "water.lev").string() + "' refused (" + reason +
               "); the level of the archive is played instead.";
    }

    static constexpr int kFlown = 560;
};

template <typename Kind>
Kind* objectWithUID(const VyrBase& list, int32_t uid)
{
    for (const EditorObject* object : objectsOf(list)) {
        if (object->editorObjectUID == uid) {
            return dynamic_cast<Kind*>(const_cast<EditorObject*>(object));
        }
    }
    return nullptr;
}

}  // namespace

// The sample level saved as the water planet's, with the chicks' first command following a group that no trigger
// spawns, as Ctrl+G on the command's formation row makes it. Flown, the command finds no group to follow: it flies
// on its own, the log says so, and the game goes on.
TEST_F(AuthorsLevelPlayed, ACommandFollowingAGroupThatWasNeverSpawnedFliesWithoutItAndTheGameGoesOn)
{
    {
        const std::unique_ptr<EditorLevel> level(SampleLevel::build());
        auto* group = new EditorEnemyGroupSimple;
        group->editorObjectUID = SampleLevel::kZoneUID + 1;
        level->miscList->addChild(group);
        auto* wait = objectWithUID<EditorNavCommand>(*level->miscList, SampleLevel::kNavigatorUID + 1);
        ASSERT_NE(wait, nullptr);
        wait->setAttachedFormation(group);
        std::filesystem::create_directories(userFolder());
        writeBytes(userFolder() / "water.lev", LevelFile::write(*level));
    }
    const int flown = flyTheWaterPlanet(560, "formation-play");
    const std::string playLog = log();
    ASSERT_TRUE(WIFEXITED(flown));
    EXPECT_EQ(WEXITSTATUS(flown), 0) << playLog.substr(playLog.size() - std::min<size_t>(playLog.size(), 3000));
    EXPECT_NE(playLog.find("Level loaded"), std::string::npos);
    EXPECT_NE(playLog.find("EditorEnemyGroupSimple 41 holds no spawned object under spawn sequence 0"),
              std::string::npos);
    EXPECT_EQ(playLog.find("Error:"), std::string::npos);
}

// A group linked into itself (Ctrl+L with the pointer on the selected group): F5 saves the level and names the
// group with what it lacks; a game refuses the level naming the group, and flies the archive's level instead. Run as
// an author and a player run the program (no test hooks), the log names the refusal and no level opened or played.
TEST_F(AuthorsLevelPlayed, AGroupBuiltFromItselfIsNamedWhenSavedAndWhenAGameRefusesTheLevel)
{
    testHooks = false;
    {
        std::unique_ptr<EditorLevel> level(EditorLevel::createEmptyLevel());
        auto* group = new EditorEnemyGroupSimple;
        group->editorObjectUID = kLeftUID;
        group->setMember(0, group);
        level->miscList->addChild(group);
        level->editor->nextEditorObjectUID = kLeftUID + 1;
        std::filesystem::create_directories(userFolder());
        writeBytes(userFolder() / "water.lev", LevelFile::write(*level));
    }
    const std::string named = "EditorEnemyGroupSimple 1: an enemy group or mixer built from itself";
    const int saved = runScript("10 tap 63\n30 quit\n", 40, "self-group-save", {}, "0.02", {"-edit", "water"});
    ASSERT_TRUE(WIFEXITED(saved));
    const std::string editLog = log();
    const size_t savedLine = editLog.find("Level saved to");
    ASSERT_NE(savedLine, std::string::npos) << editLog;
    EXPECT_NE(editLog.find("A game refuses it until these are finished: " + named, savedLine), std::string::npos)
        << editLog.substr(savedLine);

    const int flown = flyTheWaterPlanet(260, "self-group-play");
    ASSERT_TRUE(WIFEXITED(flown));
    EXPECT_EQ(WEXITSTATUS(flown), 0);
    EXPECT_NE(log().find(savedCopyRefused(named)), std::string::npos) << log();
    EXPECT_NE(log().find("Level loaded in"), std::string::npos) << log();
    EXPECT_EQ(editLog.find("Editing level '"), std::string::npos);
    EXPECT_EQ(log().find("Level 'water' played from '"), std::string::npos);
}

// A path offsetter placed before its two borders are linked: F5 saves the level and names the offsetter with what it
// lacks, so the author keeps the work and links the borders later.
TEST_F(ProgramTest, AnOffsetterWithoutItsBordersIsSavedAndNamedAsUnfinished)
{
    {
        std::unique_ptr<EditorLevel> level(EditorLevel::createEmptyLevel());
        auto* offsetter = new EditorBezierOffsetter;
        offsetter->editorObjectUID = kLeftUID;
        level->bezierList->addChild(offsetter);
        level->editor->nextEditorObjectUID = kLeftUID + 1;
        std::filesystem::create_directories(userFolder());
        writeBytes(userFolder() / "water.lev", LevelFile::write(*level));
    }
    const int saved = runScript("10 tap 63\n30 quit\n", 40, "borderless-offsetter", {}, "0.02", {"-edit", "water"});
    ASSERT_TRUE(WIFEXITED(saved));
    const std::string editLog = log();
    const size_t savedLine = editLog.find("Level saved to");
    ASSERT_NE(savedLine, std::string::npos) << editLog;
    EXPECT_NE(editLog.find("EditorBezierOffsetter 1: a path offsetter without two matching borders", savedLine),
              std::string::npos)
        << editLog.substr(savedLine);
}

// An author's flight along a path with no points yet, saved by F5 in the editor as the water planet's level: the
// status line names the flight with what it lacks. A game refuses that copy, names it with the reason in the log
// and flies the archive's level, enemies and all; so it does with a saved copy that is no level at all.
TEST_F(AuthorsLevelPlayed, ASavedCopyAGameRefusesOrCannotReadGivesWayToTheArchivesLevel)
{
    const auto file = folder.path / "water.lev";
    {
        std::unique_ptr<EditorLevel> level(EditorLevel::createEmptyLevel());
        auto* path = new EditorBezierPath;
        place(path, *level->bezierList, 2, V3(100, 0, 0));
        auto* flight = new EditorNavGotoBezier;
        flight->setPath(path);
        place(flight, *level->miscList, 1, V3(-200, 0, 0));
        writeBytes(file, LevelFile::write(*level));
    }
    const std::string named = "EditorNavGotoBezier 1: a path command whose path has fewer than two points";
    const int saved = runScript("5 move 100 100\n6 click 100 100\n10 tap 63\n30 quit\n", 40, "pointless-save", {20},
                                "0.02", {"-edit", file.string()});
    ASSERT_TRUE(WIFEXITED(saved));
    const std::string editLog = log();
    const size_t savedLine = editLog.find("Level saved to '" + (userFolder() / "water.lev").string() + "'");
    ASSERT_NE(savedLine, std::string::npos) << editLog;
    EXPECT_NE(editLog.find("A game refuses it until these are finished: " + named, savedLine), std::string::npos)
        << editLog.substr(savedLine);

    EXPECT_GT(enemiesFlown("pointless-play"), 0) << "the archive's level built no enemies";
    const std::string playLog = log();
    EXPECT_NE(playLog.find(savedCopyRefused(named)), std::string::npos) << playLog;
    EXPECT_NE(playLog.find("Level 'water' played from './levels/water.lev'."), std::string::npos);
    EXPECT_EQ(playLog.find("0 of 0 enemies destroyed"), std::string::npos);

    // A new user folder, so that the player starts afresh from the menus.
    std::filesystem::remove_all(userFolder());
    std::filesystem::create_directories(userFolder());
    writeFile(userFolder() / "water.lev", "no level at all, only words");
    EXPECT_GT(enemiesFlown("garbage-play"), 0) << "the archive's level built no enemies";
    const std::string garbageLog = log();
    EXPECT_NE(garbageLog.find("Saved level file '" + (userFolder() / "water.lev").string() + "' refused ("),
              std::string::npos)
        << garbageLog;
    EXPECT_NE(garbageLog.find("Level 'water' played from './levels/water.lev'."), std::string::npos);
}

namespace {

// A level of a delay group (uid 1) left of the centre of the view, a path without vertices (uid 2) right of it, and a
// terrain of 16 vertices 32 apart (uid 3) below the centre with a decoration (uid 4) along the right of its top edge.
std::filesystem::path writeRowsLevel(const std::filesystem::path& folder)
{
    NamedSkins skins;
    std::unique_ptr<EditorLevel> level(EditorLevel::createEmptyLevel());
    place(new EditorEnemyGroupDelay, *level->miscList, 1, V3(-200, 0, 0));
    place(new EditorBezierPath, *level->miscList, 2, V3(100, 0, 0));
    auto* terrain = new EditorTerrain;
    terrain->resizeTerrain(16, 32);
    place(terrain, *level->terrainList, 3, V3(0, -150, 0));
    auto* band = new SceneryTerrainDeco;
    band->setTerrain(terrain);
    band->settings.pSkinRefQuad =
        static_cast<const Quad*>(static_cast<Skin*>(resourceNames().find(u"underwaterRock:0")));
    band->settings.skinSegmentsX = 8;
    band->settings.skinSegmentsY = 2;
    band->anchorPosition = V3(160, -150, 0);
    place(band, *level->layers[EditorLevel::LAYER_FRONT], 4, V3(160, -150, 0));
    const auto file = folder / "rows.lev";
    writeBytes(file, LevelFile::write(*level));
    return file;
}

// The text the panel's row at that height shows right of its name.
std::string panelValueAt(const std::vector<ShownText>& texts, float height)
{
    for (const ShownText& t : texts) {
        if (t.left >= 700 && t.right > 780 && std::abs(t.middle() - height) < 2) {
            return t.text;
        }
    }
    return "";
}

// The shown text that begins so, if any.
std::optional<ShownText> textStarting(const std::vector<ShownText>& texts, const std::string& start)
{
    for (const ShownText& t : texts) {
        if (t.text.starts_with(start)) {
            return t;
        }
    }
    return std::nullopt;
}

bool overlaps(const ShownText& a, const ShownText& b)
{
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// The share of the pixels of a text's box, on the screen, whose every channel is below 0x60.
double darkShare(const XDisplay::Screen& screen, const ShownText& t)
{
    int dark = 0;
    int all = 0;
    for (int y = 480 - int(t.top); y < 480 - int(t.bottom); ++y) {
        for (int x = int(t.left); x < int(t.right); ++x) {
            const uint32_t p = screen.at(x, y);
            dark += ((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60;
            ++all;
        }
    }
    return all ? double(dark) / all : 0;
}

// The editor in a real window on the level above: a person's steps, each made while the program holds after a frame
// whose picture it keeps.
class RowsLevelInASmallWindow : public LevelEditorInASmallWindow {
protected:
    // Starts the editor with pictures and holds at the frames and the texts shown at each frame written into its
    // file; the first click, where nothing is, puts the input into mouse mode.
    void startEditing(const std::string& prefix, const std::vector<int>& shots, int quitFrame,
                      const std::vector<std::pair<int, std::filesystem::path>>& texts)
    {
        game = start(scriptArguments(std::to_string(quitFrame) + " quit\n", quitFrame + 40, prefix, shots, "0.02",
                                     holdingAfter(shots, editArguments(writeLevel(), texts))));
        ASSERT_TRUE(clickAfter(20, 400, 470)) << log();
    }
    ::testing::AssertionResult step(int shot, const std::vector<std::string>& command)
    {
        return stepAtHold(game, shot, command);
    }
    // The pointer comes to rest after the frame, the click comes after the frame two on.
    ::testing::AssertionResult clickAfter(int shot, int x, float y)
    {
        const ::testing::AssertionResult moved = step(shot, moveToVirtual(x, y));
        return moved ? step(shot + 2, {"click", "1"}) : moved;
    }
    int finishEditing() { return finishHeld(game); }
    // The level edited.
    virtual std::filesystem::path writeLevel() { return writeRowsLevel(folder.path); }

    pid_t game = 0;
};

}  // namespace

// In a real window the author clicks the delay group and types 12 into its count of members, which takes it; then
// clicks the decoration, opens its bits and switches the third one ("keep up normal", 4) on with a click.
TEST_F(RowsLevelInASmallWindow, AGroupsCountIsTypedIntoItsRowAndADecorationsBitIsSwitchedInItsList)
{
    const auto groupPanel = folder.path / "group-panel.txt";
    const auto typed = folder.path / "typed-panel.txt";
    const auto bandPanel = folder.path / "band-panel.txt";
    const auto switched = folder.path / "switched-panel.txt";
    startEditing("rows-window", {20, 22, 30, 32, 62, 64, 70, 102, 104, 142, 144, 150, 152}, 260,
                 {{60, groupPanel}, {100, typed}, {140, bandPanel}, {180, switched}});
    ASSERT_TRUE(clickAfter(30, 200, 240));
    ASSERT_TRUE(waitForFile(groupPanel)) << log();
    const std::vector<ShownText> group = shownTexts(groupPanel);
    const auto count = panelRowOf(group, "instancesToSpawn");
    ASSERT_TRUE(count.has_value()) << listed(group);
    EXPECT_EQ(panelValueAt(group, *count), "9");
    ASSERT_TRUE(clickAfter(62, 700, *count));
    ASSERT_TRUE(typeAtHold(game, 70, "12", {"Tab"})) << log();
    ASSERT_TRUE(waitForFile(typed)) << log();
    EXPECT_EQ(panelValueAt(shownTexts(typed), *count), "12") << listed(shownTexts(typed));

    // The decoration draws no name of its own (it has its own skin): its anchor's mark stands 160 right of the
    // terrain's place, which the terrain's name marks.
    const auto terrainLabel = textStarting(group, "EditorTerrain 3");
    ASSERT_TRUE(terrainLabel.has_value()) << listed(group);
    const int terrainX = int((terrainLabel->left + terrainLabel->right) / 2);
    ASSERT_TRUE(clickAfter(102, terrainX + 160, terrainLabel->middle()));
    ASSERT_TRUE(waitForFile(bandPanel)) << log();
    const std::vector<ShownText> band = shownTexts(bandPanel);
    const auto flags = panelRowOf(band, "skinFlags");
    ASSERT_TRUE(flags.has_value()) << listed(band);
    ASSERT_TRUE(clickAfter(142, 700, *flags));
    // The bits stand one a line below the row's name, lowest first.
    ASSERT_TRUE(clickAfter(150, 740, *flags - 30));
    ASSERT_TRUE(waitForFile(switched)) << log();
    const int status = finishEditing();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();
    const std::vector<ShownText> list = shownTexts(switched);
    EXPECT_EQ(panelValueAt(list, *flags), "4") << listed(list);
    const char* const bits[] = {"negate thickness", "follow edge 1", "keep up normal", "profile grow"};
    for (int k = 1; k <= 4; ++k) {
        const auto option = std::find_if(list.begin(), list.end(), [&](const ShownText& t) {
            return t.left >= 690 && std::abs(t.middle() - (*flags - 10 * k)) < 3 && t.text.ends_with(bits[k - 1]);
        });
        EXPECT_NE(option, list.end()) << bits[k - 1] << "\n" << listed(list);
    }
}

// The selected path's label of the point nearest the pointer, in light green, stands on a dark plate; with Left Shift
// held over the path's own label, the measure's three labels stand below it, each on its plate, not over it.
TEST_F(RowsLevelInASmallWindow, APathsLightGreenLabelStandsOnADarkPlateAndTheMeasuresLabelsClearOfTheNames)
{
    const auto pathTexts = folder.path / "path-texts.txt";
    const auto measureTexts = folder.path / "measure-texts.txt";
    startEditing("plates-window", {20, 22, 30, 32, 40, 42, 50, 52, 60, 90, 120, 122, 150}, 220,
                 {{90, pathTexts}, {150, measureTexts}});
    // The path is selected where it stands and given two vertices with A, a little left and right of it.
    ASSERT_TRUE(clickAfter(30, 500, 240));
    ASSERT_TRUE(step(40, moveToVirtual(440, 240)));
    ASSERT_TRUE(step(42, {"key", "a"}));
    ASSERT_TRUE(step(50, moveToVirtual(560, 260)));
    ASSERT_TRUE(step(52, {"key", "a"}));
    ASSERT_TRUE(step(60, moveToVirtual(470, 200)));
    ASSERT_TRUE(heldAfter(game, 90)) << log();
    const XDisplay::Screen pathShown = display.screenNow();
    const std::vector<ShownText> path = shownTexts(pathTexts);
    const auto along = textStarting(path, "a=");
    ASSERT_TRUE(along.has_value()) << listed(path);
    EXPECT_GT(darkShare(pathShown, *along), 0.5) << "the light green text stands on a light plate";

    const auto name = textStarting(path, "EditorBezierPath 2");
    ASSERT_TRUE(name.has_value()) << listed(path);
    ASSERT_TRUE(step(120, {"keydown", "Shift_L"}));
    ASSERT_TRUE(step(122, moveToVirtual(int((name->left + name->right) / 2), name->middle() + 25)));
    ASSERT_TRUE(heldAfter(game, 150)) << log();
    const XDisplay::Screen measureShown = display.screenNow();
    ASSERT_TRUE(step(150, {"keyup", "Shift_L"}));
    const int status = finishEditing();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();
    const std::vector<ShownText> measured = shownTexts(measureTexts);
    const auto nameNow = textStarting(measured, "EditorBezierPath 2");
    ASSERT_TRUE(nameNow.has_value()) << listed(measured);
    int labels = 0;
    for (const ShownText& t : measured) {
        if (t.text.ends_with(" deg") || t.text.ends_with(" rad") ||
            (t.left < 600 && !t.text.empty() && t.text.find_first_not_of("0123456789.-") == std::string::npos)) {
            ++labels;
            EXPECT_FALSE(overlaps(t, *nameNow)) << t.text << " prints over the path's name\n" << listed(measured);
            EXPECT_GT(darkShare(measureShown, t), 0.5) << t.text << " stands on no dark plate";
        }
    }
    EXPECT_EQ(labels, 3) << listed(measured);
}

namespace {

// A level of objects drawn only as the editor's icon, a delay group (uid 1) and a plain object (uid 2) 200 and 100
// left of the centre of the view; a terrain of 16 vertices 32 apart (uid 3) below the centre, as in the level above;
// and two pictures (uids 4 and 5) in the front layer over its strip, 200 right of the centre and 50 below it.
class StackedLevelInASmallWindow : public RowsLevelInASmallWindow {
protected:
    std::filesystem::path writeLevel() override
    {
        NamedSkins skins;
        std::unique_ptr<EditorLevel> level(EditorLevel::createEmptyLevel());
        place(new EditorEnemyGroupDelay, *level->miscList, 1, V3(-200, 0, 0));
        place(new A99Object, *level->miscList, 2, V3(-100, 0, 0));
        auto* terrain = new EditorTerrain;
        terrain->resizeTerrain(16, 32);
        place(terrain, *level->terrainList, 3, kStackedTerrainAt);
        for (int32_t uid : {4, 5}) {
            auto* picture = new A99Object;
            picture->pSkin = static_cast<Skin*>(resourceNames().find(u"underwaterRock:0"));
            place(picture, *level->layers[EditorLevel::LAYER_FRONT], uid, kPicturesAt);
        }
        const auto file = folder.path / "stacked.lev";
        writeBytes(file, LevelFile::write(*level));
        return file;
    }

    static inline const V3 kStackedTerrainAt{0, -150, 0};
    static inline const V3 kPicturesAt{200, -50, 0};
};

// How many pixels of the screen have the colour (each channel within 40 of it) in the band above an editor icon at the
// point of the virtual screen (origin bottom left): clear of the icon, which stands 16 each way, and of its name.
int pixelsAboveIcon(const XDisplay::Screen& screen, int x, int y, uint32_t colour)
{
    int found = 0;
    for (int row = 480 - y - 30; row <= 480 - y - 18; ++row) {
        for (int column = x - 30; column <= x + 30; ++column) {
            found += channelDifference(screen.at(column, row), colour) <= 40;
        }
    }
    return found;
}

}  // namespace

namespace {

// Whether a pixel within two of the point of the virtual screen (origin bottom left) has the colour, each channel
// within 24 of it.
bool colourNear(const XDisplay::Screen& screen, double x, double y, uint32_t colour)
{
    for (int row = int(480 - y) - 2; row <= int(480 - y) + 2; ++row) {
        for (int column = int(x) - 2; column <= int(x) + 2; ++column) {
            if (channelDifference(screen.at(column, row), colour) <= 24) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// In a real window the author selects the delay group, drawn only as its icon, and chains the plain object to it with
// the right button held over it: the group shows the white ring of a chain's head, 16 round its place, over its icon;
// the plain object the green ring of a member round its icon, so the author sees what a drag moves.
TEST_F(StackedLevelInASmallWindow, ObjectsDrawnOnlyAsAnIconShowTheirChainsRings)
{
    constexpr int kChained = 70;
    startEditing("chain-window", {20, 22, 30, 32, 40, 42, 50, kChained}, 120, {});
    ASSERT_TRUE(clickAfter(30, 200, 240));
    ASSERT_TRUE(step(40, moveToVirtual(200, 200)));
    ASSERT_TRUE(step(42, {"mousedown", "3"}));
    ASSERT_TRUE(step(50, moveToVirtual(300, 240)));
    ASSERT_TRUE(heldAfter(game, kChained)) << log();
    const XDisplay::Screen screen = display.screenNow();
    ASSERT_TRUE(step(kChained, {"mouseup", "3"}));
    const int status = finishEditing();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();
    ASSERT_EQ(screen.width, 800);
    EXPECT_GT(pixelsAboveIcon(screen, 300, 240, 0x00FF00), 10) << "the chained plain object has no green ring";
    EXPECT_EQ(pixelsAboveIcon(screen, 200, 240, 0xFFFFFF), 0) << "the head's ring reaches beyond 16";
    int headRing = 0;
    for (int i = 0; i < 36; ++i) {
        const double angle = i * 6.2831853 / 36;
        headRing += colourNear(screen, 200 + 16 * std::cos(angle), 240 + 16 * std::sin(angle), 0xFFFFFF);
    }
    EXPECT_GT(headRing, 24) << "the group at the chain's head has no white ring 16 round its place";
}

// The author clicks the delay group: the line from the panel to it fades from dark teal at the panel to light cyan at
// the group, so the author sees which end is the object's.
TEST_F(StackedLevelInASmallWindow, ThePanelsLineToTheEditedObjectFadesFromThePanelsTealToLightCyanAtTheObject)
{
    constexpr int kSelected = 50;
    startEditing("link-window", {20, 22, 30, 32, kSelected}, 100, {});
    ASSERT_TRUE(clickAfter(30, 200, 240));
    ASSERT_TRUE(heldAfter(game, kSelected)) << log();
    const XDisplay::Screen screen = display.screenNow();
    const int status = finishEditing();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();
    ASSERT_EQ(screen.width, 800);
    // From 100 left of the panel's first row (590, 470) to the group (200, 240).
    const auto along = [](double t, int from, int to) { return int(std::lround(from + (to - from) * t)); };
    for (const double t : {0.1, 0.5, 0.85}) {
        const uint32_t expected =
            uint32_t(along(t, 0x40, 0x80)) << 16 | uint32_t(along(t, 0x80, 0xFF)) << 8 | uint32_t(along(t, 0x80, 0xFF));
        EXPECT_TRUE(colourNear(screen, 590 + (200 - 590) * t, 470 + (240 - 470) * t, expected))
            << "no line of colour " << std::hex << expected << " at " << std::dec << t << " of the way";
    }
}

// Two pictures stand over the terrain's strip: a click there selects the upper picture; with Tab held, a click selects
// the one below it, and a Tab pressed on its own selects nothing else. Up then moves the lower picture, and F5 saves it
// moved and the upper one where it was.
TEST_F(StackedLevelInASmallWindow, WithTabHeldAClickPicksTheObjectUnderTheTopmostOne)
{
    const std::vector<std::filesystem::path> panel = {folder.path / "tab-0.txt", folder.path / "tab-1.txt",
                                                      folder.path / "tab-2.txt"};
    startEditing("tab-window", {20, 22, 30, 32, 40, 50, 52, 60, 70, 80}, 200,
                 {{36, panel[0]}, {56, panel[1]}, {76, panel[2]}});
    ASSERT_TRUE(clickAfter(30, 600, 190));
    ASSERT_TRUE(step(40, {"keydown", "Tab"}));
    ASSERT_TRUE(step(50, {"click", "1"}));
    ASSERT_TRUE(step(52, {"keyup", "Tab"}));
    ASSERT_TRUE(step(60, {"key", "Tab"}));
    ASSERT_TRUE(step(70, {"key", "Up"}));
    ASSERT_TRUE(step(80, {"key", "F5"}));
    ASSERT_TRUE(waitForFile(panel[2])) << log();
    const int status = finishEditing();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();
    // The panel shows the selected object's identity.
    const char* const selected[] = {"5", "4", "4"};
    for (size_t i = 0; i < panel.size(); ++i) {
        const std::vector<ShownText> texts = shownTexts(panel[i]);
        const auto identity = panelRowOf(texts, "editorObjectUID");
        ASSERT_TRUE(identity.has_value()) << i << "\n" << listed(texts);
        EXPECT_EQ(panelValueAt(texts, *identity), selected[i]) << i << "\n" << listed(texts);
    }
    // The delay group is saved without its enemy, which only a game refuses.
    NamedSkins skins;
    const std::unique_ptr<EditorLevel> saved = readLevel(userFolder() / "stacked.lev", LevelFile::Use::Edit);
    ASSERT_NE(saved, nullptr);
    const std::vector<const EditorObject*> pictures = objectsOf(*saved->layers[EditorLevel::LAYER_FRONT]);
    ASSERT_EQ(pictures.size(), 2u);
    for (const EditorObject* picture : pictures) {
        EXPECT_EQ(picture->position, kPicturesAt + V3(0, picture->editorObjectUID == 4 ? 1 : 0, 0))
            << "picture " << picture->editorObjectUID;
    }
}

// A number typed into the group's count outside its bounds is refused: the row keeps and shows its value, and the
// status line stays empty; a terrain decoration placed from the class list without its picture makes nothing, and
// the status line says why.
TEST_F(StackedLevelInASmallWindow, ARefusedNumberKeepsItsRowsValueAndADecorationWithoutItsPictureIsToldWhy)
{
    const auto groupPanel = folder.path / "group-panel.txt";
    const auto refused = folder.path / "refused.txt";
    const auto lifted = folder.path / "lifted.txt";
    const auto bare = folder.path / "bare.txt";
    startEditing("told-window",
                 {20, 22, 30, 32, 62, 64, 70, 110, 120, 130, 140, 150, 160, 162, 170, 172, 180, 190, 192, 210}, 260,
                 {{60, groupPanel}, {100, refused}, {145, lifted}, {210, bare}});
    ASSERT_TRUE(clickAfter(30, 200, 240));
    ASSERT_TRUE(waitForFile(groupPanel)) << log();
    const auto count = panelRowOf(shownTexts(groupPanel), "instancesToSpawn");
    ASSERT_TRUE(count.has_value()) << listed(shownTexts(groupPanel));
    ASSERT_TRUE(clickAfter(62, 700, *count));
    ASSERT_TRUE(typeAtHold(game, 70, "99999", {"Tab"})) << log();
    ASSERT_TRUE(waitForFile(refused)) << log();
    const std::vector<ShownText> afterRefusal = shownTexts(refused);
    EXPECT_EQ(panelValueAt(afterRefusal, *count), "9") << listed(afterRefusal);
    for (const ShownText& t : afterRefusal) {
        EXPECT_EQ(t.text.find("99999"), std::string::npos) << "shown at " << t.top << ": " << t.text;
    }

    // The class list, dragged up by one of its rows to bring its last rows onto the screen: the decoration's row
    // opens onto its construct row, and Ctrl+X there, with the picture left empty, places nothing.
    ASSERT_TRUE(step(110, {"key", "F1"}));
    constexpr int kLift = 200;
    ASSERT_TRUE(step(120, moveToVirtual(700, 255)));
    ASSERT_TRUE(step(130, {"mousedown", "1"}));
    ASSERT_TRUE(step(140, moveToVirtual(700, 255 + kLift)));
    ASSERT_TRUE(step(150, {"mouseup", "1"}));
    ASSERT_TRUE(waitForFile(lifted)) << log();
    const auto decoration = panelRowOf(shownTexts(lifted), "SceneryTerrainDeco");
    ASSERT_TRUE(decoration.has_value()) << listed(shownTexts(lifted));
    ASSERT_TRUE(clickAfter(160, 700, *decoration));
    ASSERT_TRUE(clickAfter(170, 700, *decoration - 10));
    ASSERT_TRUE(step(180, moveToVirtual(300, 400)));
    ASSERT_TRUE(step(190, {"keydown", "ctrl"}));
    ASSERT_TRUE(step(192, {"key", "x"}));
    ASSERT_TRUE(heldAfter(game, 210)) << log();
    ASSERT_TRUE(step(210, {"keyup", "ctrl"}));
    const int status = finishEditing();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();
    const auto why = textStarting(shownTexts(bare), "A terrain decoration is made with a picture");
    ASSERT_TRUE(why.has_value()) << listed(shownTexts(bare));
    EXPECT_LT(why->top, 60) << "the status line stands at the bottom of the screen";
}

namespace {

// An 800-pixel window ("-safe") with the window manager's frame around it, on a larger screen, as an author runs the
// editor beside other windows.
class LevelEditorInAFramedWindow : public InARealWindow<ProgramTest, 1024, 768> {
protected:
    // Where the window's picture stands on the screen (left, top): the pointer put on its top left corner, as the X
    // server tells it (the window's own geometry counts the window manager's frame in).
    std::pair<int, int> windowCorner() const
    {
        const std::string shell = display.shellOutput(
            "xdotool search --onlyvisible --name 'Zarvok NTHRN' mousemove --window %1 0 0 getmouselocation --shell");
        const auto value = [&](const std::string& key) {
            const size_t at = shell.find(key + "=");
            return at == std::string::npos ? -1 : std::atoi(shell.c_str() + at + key.size() + 1);
        };
        return {value("X"), value("Y")};
    }

    // The white pixels in the band of the window's picture `rowsAbove` to `rowsAbove` - 12 rows above its bottom edge.
    static int whiteInBand(const XDisplay::Screen& screen, std::pair<int, int> corner, int rowsAbove)
    {
        int white = 0;
        for (int row = corner.second + 480 - rowsAbove; row < corner.second + 480 - rowsAbove + 12; ++row) {
            for (int column = corner.first; column < corner.first + 800; ++column) {
                white += channelDifference(screen.at(column, row), 0xFFFFFF) <= 40;
            }
        }
        return white;
    }
};

}  // namespace

// A level with a delay group that has no enemy to make, saved with F5 in a framed 800-pixel window: both lines of the
// status line, where the level went and what a game refuses, show at the bottom of the window's picture.
TEST_F(LevelEditorInAFramedWindow, F5sTwoLinesShowAtTheBottomOfTheWindow)
{
    std::unique_ptr<EditorLevel> level(EditorLevel::createEmptyLevel());
    place(new EditorEnemyGroupDelay, *level->miscList, 1, V3(-200, 0, 0));
    const auto file = folder.path / "unfinished.lev";
    writeBytes(file, LevelFile::write(*level));
    const auto texts = folder.path / "framed-texts.txt";
    constexpr int kShown = 30;
    constexpr int kSaved = 80;
    std::vector<std::string> more =
        {"--most-speed",         "1",           "-safe", "-edit", file.string(), "--text-rects-at",
         std::to_string(kSaved), texts.string()};
    const pid_t game =
        start(scriptArguments("", 150, "framed-window", {kShown}, "0.02", holdingAfter({kShown, kSaved}, more)));
    ASSERT_TRUE(heldAfter(game, kShown)) << log();
    const std::pair<int, int> corner = windowCorner();
    ASSERT_GE(corner.first, 0) << "no window";
    ASSERT_TRUE(stepAtHold(game, kShown, {"key", "F5"}));
    ASSERT_TRUE(heldAfter(game, kSaved)) << log();
    const XDisplay::Screen screen = display.screenNow();
    finishHeld(game);
    const std::vector<ShownText> shown = shownTexts(texts);
    ASSERT_TRUE(textStarting(shown, "Level saved to '").has_value()) << listed(shown);
    ASSERT_LE(corner.second + 480, screen.height);
    EXPECT_GT(whiteInBand(screen, corner, 24), 100) << "the status line's first line does not show";
    EXPECT_GT(whiteInBand(screen, corner, 12), 100) << "the status line's second line does not show";
}

namespace {

// The editor in a real window on the level of two plain objects, left and right of the centre of the view.
class TwoObjectsInASmallWindow : public RowsLevelInASmallWindow {
protected:
    std::filesystem::path writeLevel() override
    {
        const auto file = folder.path / "two.lev";
        writeBytes(file, twoObjectLevel());
        return file;
    }

    // Ctrl+X pressed and let go with the pointer where it is, each step after a frame.
    ::testing::AssertionResult ctrlXAfter(int shot)
    {
        ::testing::AssertionResult made = step(shot, {"keydown", "ctrl"});
        made = made ? step(shot + 2, {"key", "x"}) : made;
        return made ? step(shot + 4, {"keyup", "ctrl"}) : made;
    }
};

}  // namespace

// In a real window the author lists the classes (F1) and opens the bare group's row onto its construct row. Ctrl+X
// with the pointer over the construct row, not clicked, places nothing: the keys go to what was clicked last. Once
// the construct row is clicked, Ctrl+X places the group where the pointer is in the level. F5, with the class list
// still open, saves it and names the group, which makes no enemy in a game, on lines beside the list, which runs on
// to the bottom of the screen: neither covers the other.
TEST_F(TwoObjectsInASmallWindow, ABareGroupIsPlacedFromItsClickedConstructRowAndNamedByF5BesideTheClassList)
{
    const auto listed = folder.path / "classes.txt";
    const auto saved = folder.path / "saved.txt";
    constexpr int kSaved = 120;
    startEditing("bare-window", {20, 22, 30, 42, 44, 50, 52, 54, 56, 60, 62, 70, 80, 82, 84, 90, kSaved}, 160,
                 {{40, listed}, {kSaved, saved}});
    ASSERT_TRUE(step(30, {"key", "F1"}));
    ASSERT_TRUE(waitForFile(listed)) << log();
    const auto row = panelRowOf(shownTexts(listed), "EditorEnemyGroup");
    ASSERT_TRUE(row.has_value()) << ::listed(shownTexts(listed));
    ASSERT_TRUE(clickAfter(42, 700, *row));
    ASSERT_TRUE(step(50, moveToVirtual(700, *row - 10)));
    ASSERT_TRUE(ctrlXAfter(52));
    ASSERT_TRUE(clickAfter(60, 700, *row - 10));
    ASSERT_TRUE(step(70, moveToVirtual(300, 300)));
    ASSERT_TRUE(ctrlXAfter(80));
    ASSERT_TRUE(step(90, {"key", "F5"}));
    ASSERT_TRUE(heldAfter(game, kSaved)) << log();
    const XDisplay::Screen screen = display.screenNow();
    const int status = finishEditing();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();

    const std::unique_ptr<EditorLevel> level = readLevel(userFolder() / "two.lev");
    ASSERT_NE(level, nullptr) << "a game plays the level with the bare group";
    std::vector<const EditorObject*> groups;
    for (const EditorObject* object : objectsOf(*level->miscList)) {
        if (object->getClass()->getName() == std::u16string(u"EditorEnemyGroup")) {
            groups.push_back(object);
        }
    }
    ASSERT_EQ(groups.size(), 1u) << "Ctrl+X over the construct row not clicked placed a group";
    // The view shows the level one unit a pixel around its origin at the centre of the screen.
    EXPECT_TRUE(groups[0]->position.isWithin(V3(-100, 60, 0), 2))
        << groups[0]->position.x << ", " << groups[0]->position.y;

    const std::vector<ShownText> shown = shownTexts(saved);
    const std::string named =
        "EditorEnemyGroup " + std::to_string(groups[0]->editorObjectUID) + ": a bare enemy group, which holds no enemy";
    std::vector<ShownText> lines;
    std::vector<ShownText> rows;
    std::string said;
    for (const ShownText& t : shown) {
        if (t.left < 10 && t.top < 60) {
            lines.push_back(t);
            said += t.text + " ";
        } else if (t.left >= 600 && t.left < 640) {
            rows.push_back(t);
        }
    }
    ASSERT_GE(lines.size(), 2u) << ::listed(shown);
    EXPECT_TRUE(said.starts_with("Level saved to '")) << said;
    EXPECT_NE(said.find(named), std::string::npos) << said;
    // The lines stand beside the class list's column, which runs on to the bottom of the screen: each shows white
    // on the band's dark ground, and the lowest rows show their names clear of the band.
    for (const ShownText& line : lines) {
        EXPECT_LT(line.right, 595) << line.text;
        EXPECT_GT(whitePixelsOf(screen, line), 40) << line.text << " does not show";
        EXPECT_GT(darkShare(screen, line), 0.5) << line.text << " stands on no dark ground";
    }
    int lowRows = 0;
    for (const ShownText& row : rows) {
        if (row.middle() > 4 && row.middle() < lines.front().top) {
            ++lowRows;
            EXPECT_GT(whitePixelsOf(screen, row), 10) << row.text << " is covered";
        }
    }
    EXPECT_GE(lowRows, 2) << ::listed(shown);
}

// In a real window the author selects the left object, moves it up with the arrow key and presses Escape: the level
// was changed, so the editor asks whether to save it. Escape on the question stays; F5 saves. Zoomed with the wheel
// and with the class list shown (neither changes the level), Escape then leaves the editor at once.
TEST_F(TwoObjectsInASmallWindow, EscapeAsksBeforeLeavingOnlyWhenTheLevelWasChangedSinceItWasSaved)
{
    const auto asked = folder.path / "asked.txt";
    const auto left = folder.path / "left.txt";
    startEditing("escape-window", {20, 22, 30, 32, 40, 50, 62, 70, 80, 90, 100}, 150, {{60, asked}, {110, left}});
    ASSERT_TRUE(clickAfter(30, 200, 240));
    ASSERT_TRUE(step(40, {"key", "Up"}));
    ASSERT_TRUE(step(50, {"key", "Escape"}));
    ASSERT_TRUE(waitForFile(asked)) << log();
    ASSERT_TRUE(step(62, {"key", "Escape"}));
    ASSERT_TRUE(step(70, {"key", "F5"}));
    ASSERT_TRUE(step(80, {"click", "4"}));
    ASSERT_TRUE(step(90, {"key", "F1"}));
    ASSERT_TRUE(step(100, {"key", "Escape"}));
    ASSERT_TRUE(waitForFile(left)) << log();
    const int status = finishEditing();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();

    const std::vector<ShownText> question = shownTexts(asked);
    EXPECT_TRUE(textStarting(question, "Leave the level editor?").has_value()) << ::listed(question);
    const std::vector<ShownText> after = shownTexts(left);
    EXPECT_FALSE(textStarting(after, "Leave the level editor?").has_value()) << ::listed(after);
    EXPECT_FALSE(labelOf(after, "A99Object 1").has_value()) << "the editor was not left\n" << ::listed(after);
    const std::unique_ptr<EditorLevel> saved = readLevel(userFolder() / "two.lev");
    ASSERT_NE(saved, nullptr);
    ASSERT_NE(objectWithUID<EditorObject>(*saved->miscList, kLeftUID), nullptr);
    EXPECT_EQ(objectWithUID<EditorObject>(*saved->miscList, kLeftUID)->position, kLeftAt + V3(0, 1, 0));
}

// In a real window the author selects the left object and picks a picture for it with Ctrl+B and a click in the
// picker. The keys then go to nothing: "2" and the arrow key change nothing until the object is clicked again, after
// which "2" steps the picture to its next frame, and F5 saves the object with it where it stood.
TEST_F(TwoObjectsInASmallWindow, AfterCtrlBPicksAPictureTheObjectTakesTheKeysAgainWithAClick)
{
    const auto hovered = folder.path / "hovered.txt";
    startEditing("picker-window", {20, 22, 30, 32, 40, 42, 44, 50, 58, 66, 70, 74, 76, 80, 84}, 130, {{56, hovered}});
    ASSERT_TRUE(clickAfter(30, 200, 240));
    ASSERT_TRUE(step(40, {"keydown", "ctrl"}));
    ASSERT_TRUE(step(42, {"key", "b"}));
    ASSERT_TRUE(step(44, {"keyup", "ctrl"}));
    // A picture of the picker's first row, after the air bubble's five.
    constexpr int kPictureX = 132;
    constexpr int kPictureY = 448;
    ASSERT_TRUE(step(50, moveToVirtual(kPictureX, kPictureY)));
    ASSERT_TRUE(waitForFile(hovered)) << log();
    ASSERT_TRUE(step(58, {"click", "1"}));
    ASSERT_TRUE(step(66, {"key", "2"}));
    ASSERT_TRUE(step(70, {"key", "Up"}));
    ASSERT_TRUE(clickAfter(74, 200, 240));
    ASSERT_TRUE(step(80, {"key", "2"}));
    ASSERT_TRUE(step(84, {"key", "F5"}));
    const int status = finishEditing();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();

    // The picker writes the name of the picture under the pointer beside it.
    std::string picked;
    for (const ShownText& t : shownTexts(hovered)) {
        if (std::abs(t.left - (kPictureX + 10)) < 3 && t.text.find(':') != std::string::npos) {
            picked = t.text;
        }
    }
    ASSERT_FALSE(picked.empty()) << ::listed(shownTexts(hovered));
    const size_t colon = picked.find(':');
    const std::string next = picked.substr(0, colon + 1) + std::to_string(std::stoi(picked.substr(colon + 1)) + 1);
    NamedSkins skins;
    const std::unique_ptr<EditorLevel> saved = readLevel(userFolder() / "two.lev");
    ASSERT_NE(saved, nullptr);
    const EditorObject* object = objectWithUID<EditorObject>(*saved->miscList, kLeftUID);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(wideToUtf8(resourceNames().nameOf(object->pSkin)), next) << "picked " << picked;
    EXPECT_EQ(object->position, kLeftAt);
}

namespace {

// The editor in a real window on a level of skinned scenery: a rotating disc (uid 1) and a bending plant (uid 2), both
// of the picture "quorvane:0", 100 above the centre of the view, 200 left of it and 100 right of it; and a terrain of
// 16 vertices 32 apart (uid 3) 150 below the centre with a decoration of "underwaterRock:0" (uid 4) from 100 left of
// the centre along its top edge.
class SceneryLevelInASmallWindow : public RowsLevelInASmallWindow {
protected:
    std::filesystem::path writeLevel() override
    {
        NamedSkins skins;
        const auto picture = [](const char16_t* name) {
            return static_cast<Quad*>(static_cast<Skin*>(resourceNames().find(name)));
        };
        std::unique_ptr<EditorLevel> level(EditorLevel::createEmptyLevel());
        auto* disc = new SceneryRotatingQuad;
        disc->pRefQuad = picture(u"quorvane:0");
        place(disc, *level->layers[EditorLevel::LAYER_FRONT], kDiscUID, kDiscAt);
        auto* plant = new EditorBendingPlant;
        plant->pRefQuad = picture(u"quorvane:0");
        place(plant, *level->layers[EditorLevel::LAYER_FRONT], kPlantUID, kPlantAt);
        auto* terrain = new EditorTerrain;
        terrain->resizeTerrain(16, 32);
        place(terrain, *level->terrainList, 3, V3(0, -150, 0));
        auto* band = new SceneryTerrainDeco;
        band->setTerrain(terrain);
        band->settings.pSkinRefQuad = picture(u"underwaterRock:0");
        band->settings.skinSegmentsX = 8;
        band->settings.skinSegmentsY = 2;
        band->anchorPosition = kBandAt;
        place(band, *level->layers[EditorLevel::LAYER_FRONT], kBandUID, kBandAt);
        const auto file = folder.path / "scenery.lev";
        writeBytes(file, LevelFile::write(*level));
        return file;
    }

    // The screen before and after a picture was picked, and the picture's name as the picker wrote it.
    struct Picked {
        XDisplay::Screen before;
        XDisplay::Screen after;
        std::string picture;
    };

    // With the object edited and the pointer resting on the picture's column of the picker, at the hold after the
    // frame: the screen is kept, Ctrl+B opens the picker, the name the picker writes beside the pointer is read from
    // the texts of the pick's 14th frame, a click takes the picture, and the screen is kept again once the picker has
    // gone.
    Picked pickAt(int frame, int pictureX, const std::filesystem::path& hovered)
    {
        Picked picked;
        if (!heldAfter(game, frame)) {
            return picked;
        }
        picked.before = display.screenNow();
        const bool opened = step(frame + 4, {"keydown", "ctrl"}) && step(frame + 6, {"key", "b"}) &&
                            step(frame + 8, {"keyup", "ctrl"}) && waitForFile(hovered) &&
                            step(frame + kClickAfter, {"click", "1"}) && heldAfter(game, frame + kShownAfter);
        if (!opened) {
            return picked;
        }
        picked.after = display.screenNow();
        for (const ShownText& t : shownTexts(hovered)) {
            if (std::abs(t.left - float(pictureX + 10)) < 3 && t.text.find(':') != std::string::npos) {
                picked.picture = t.text;
            }
        }
        return picked;
    }
    // The frames at which a pick starting at the frame holds the program.
    static std::vector<int> pickFrames(int frame)
    {
        return {frame, frame + 4, frame + 6, frame + 8, frame + kClickAfter, frame + kShownAfter};
    }
    static constexpr int kTextsAfter = 14;
    static constexpr int kClickAfter = 16;
    static constexpr int kShownAfter = 22;

    static constexpr int32_t kDiscUID = 1;
    static constexpr int32_t kPlantUID = 2;
    static constexpr int32_t kBandUID = 4;
    static inline const V3 kDiscAt{-200, 100, 0};
    static inline const V3 kPlantAt{100, 100, 0};
    static inline const V3 kBandAt{-100, -150, 0};
};

// How many pixels of the rectangle (virtual units of the 800 x 480 screen, rows from the top, scaled to the pictures'
// size) differ between two pictures of one size by more than 48 in a channel; -1 when the sizes differ or are empty.
int changedPixels(const XDisplay::Screen& a, const XDisplay::Screen& b, int left, int top, int right, int bottom)
{
    if (a.width == 0 || a.width != b.width || a.height != b.height) {
        return -1;
    }
    const auto px = [&a](int x) { return x * a.width / 800; };
    const auto py = [&a](int y) { return y * a.height / 480; };
    int changed = 0;
    for (int y = py(top); y < py(bottom); ++y) {
        for (int x = px(left); x < px(right); ++x) {
            changed += channelDifference(a.at(x, y), b.at(x, y)) > 48;
        }
    }
    return changed;
}

}  // namespace

// In a real window the author picks a picture with Ctrl+B for a rotating disc, a terrain decoration and a bending
// plant, and then for the disc once more from its picture's row in the panel (Ctrl+B in the row's field). Each object
// draws the picture picked as soon as the picker has gone, and draws it as it does when the saved level is opened
// again.
TEST_F(SceneryLevelInASmallWindow, APictureChosenWithCtrlBOrOnItsRowIsDrawnAtOnceAsWhenTheLevelIsReadAgain)
{
    const std::filesystem::path hovered[] = {folder.path / "disc.txt", folder.path / "band.txt",
                                             folder.path / "plant.txt", folder.path / "row.txt"};
    const auto panel = folder.path / "panel.txt";
    // Each object is clicked at its start; the pointer then rests on the column of a picture in the picker's first
    // row, and the pick starts ten frames on (twenty for the row, which a click opens first).
    const int starts[] = {30, 70, 110, 150};
    const int pictureX[] = {132, 172, 212, 156};
    constexpr int kPictureY = 448;
    std::vector<int> holds = {20, 22, 30, 32, 36, 70, 72, 76, 110, 112, 116, 150, 152, 158, 160, 164, 200};
    std::vector<std::pair<int, std::filesystem::path>> texts = {{156, panel}};
    for (int i = 0; i < 4; ++i) {
        const int pick = starts[i] + (i == 3 ? 20 : 10);
        const std::vector<int> frames = pickFrames(pick);
        holds.insert(holds.end(), frames.begin(), frames.end());
        texts.emplace_back(pick + kTextsAfter, hovered[i]);
    }
    startEditing("scenery-window", holds, 240, texts);
    const std::pair<int, int> objects[] = {{200, 340}, {300, 90}, {560, 340}};
    std::vector<Picked> picks;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(clickAfter(starts[i], objects[i].first, float(objects[i].second)));
        ASSERT_TRUE(step(starts[i] + 6, moveToVirtual(pictureX[i], kPictureY)));
        picks.push_back(pickAt(starts[i] + 10, pictureX[i], hovered[i]));
    }
    ASSERT_TRUE(clickAfter(150, 200, 340));
    ASSERT_TRUE(heldAfter(game, 158)) << log();
    ASSERT_TRUE(waitForFile(panel)) << log();
    const auto row = panelRowOf(shownTexts(panel), "pRefQuad");
    ASSERT_TRUE(row.has_value()) << listed(shownTexts(panel));
    ASSERT_TRUE(clickAfter(158, 700, *row));
    ASSERT_TRUE(step(164, moveToVirtual(pictureX[3], kPictureY)));
    picks.push_back(pickAt(170, pictureX[3], hovered[3]));
    ASSERT_TRUE(step(200, {"key", "F5"}));
    const int status = finishEditing();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();

    // Each picture shows at once where its object stands: the disc 200 left of the centre and 100 above it, the band
    // on the terrain's top edge (a new terrain's edge stands 256 above its place), the plant from 100 right of the
    // centre on.
    const char* const whose[] = {"the disc", "the decoration", "the plant", "the disc from its row"};
    const int regions[][4] = {{60, 60, 340, 220}, {280, 30, 580, 150}, {480, 60, 590, 220}, {60, 60, 340, 220}};
    for (int i = 0; i < 4; ++i) {
        ASSERT_FALSE(picks[i].picture.empty()) << whose[i] << " got no picture\n" << listed(shownTexts(hovered[i]));
        const auto [left, top, right, bottom] = regions[i];
        EXPECT_GT(changedPixels(picks[i].before, picks[i].after, left, top, right, bottom), 100)
            << whose[i] << " still draws its old picture after " << picks[i].picture << " was picked";
    }
    EXPECT_NE(picks[0].picture, picks[3].picture);

    // The saved level opened again, the disc edited and the pointer where it was: the level shows as it did, and the
    // disc's row names the picture picked last.
    constexpr int kShown = 50;
    const auto again = folder.path / "again.txt";
    game = start(scriptArguments("90 quit\n", 130, "scenery-again", {20, 22, 30, 32, 36, kShown}, "0.02",
                                 holdingAfter({20, 22, 30, 32, 36, kShown},
                                              editArguments(userFolder() / "scenery.lev", {{kShown, again}}))));
    ASSERT_TRUE(clickAfter(20, 400, 470)) << log();
    ASSERT_TRUE(clickAfter(30, 200, 340));
    ASSERT_TRUE(step(36, moveToVirtual(pictureX[3], kPictureY)));
    ASSERT_TRUE(heldAfter(game, kShown)) << log();
    const XDisplay::Screen read = display.screenNow();
    finishEditing();
    EXPECT_LT(changedPixels(picks[3].after, read, 0, 0, 580, 480), 50)
        << "what was drawn at once is not what the level shows when it is read again";
    const std::vector<ShownText> shown = shownTexts(again);
    const auto discRow = panelRowOf(shown, "pRefQuad");
    ASSERT_TRUE(discRow.has_value()) << listed(shown);
    EXPECT_EQ(panelValueAt(shown, *discRow), picks[3].picture);
}

// The water planet's level of the archive, opened in a real window, zoomed out with the wheel, panned with the middle
// button and its class list shown: none of that changes the level, so Escape leaves the editor without a question.
TEST_F(LevelEditorInASmallWindow, EscapeLeavesALevelWhoseViewAloneWasMovedWithoutAQuestion)
{
    const auto listed = folder.path / "water-listed.txt";
    const auto left = folder.path / "water-left.txt";
    const pid_t game =
        startEditing("water", "", 160, "water-escape", {30, 40, 50, 52, 54, 60, 70}, {{66, listed}, {100, left}});
    ASSERT_TRUE(stepAtHold(game, 30, {"click", "5"})) << log();
    ASSERT_TRUE(stepAtHold(game, 40, moveToVirtual(400, 240)));
    ASSERT_TRUE(stepAtHold(game, 50, {"mousedown", "2"}));
    ASSERT_TRUE(stepAtHold(game, 52, moveToVirtual(300, 200)));
    ASSERT_TRUE(stepAtHold(game, 54, {"mouseup", "2"}));
    ASSERT_TRUE(stepAtHold(game, 60, {"key", "F1"}));
    ASSERT_TRUE(stepAtHold(game, 70, {"key", "Escape"}));
    ASSERT_TRUE(waitForFile(left)) << log();
    const int status = finishHeld(game);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();
    ASSERT_TRUE(panelRowOf(shownTexts(listed), "A99Object").has_value()) << ::listed(shownTexts(listed));
    const std::vector<ShownText> after = shownTexts(left);
    EXPECT_FALSE(textStarting(after, "Leave the level editor?").has_value()) << ::listed(after);
    EXPECT_FALSE(panelRowOf(after, "A99Object").has_value()) << "the editor was not left\n" << ::listed(after);
}

namespace {

// A level of one formation grid whose wave is on, standing at a phase of its own.
std::filesystem::path writeGridLevel(const std::filesystem::path& folder)
{
    std::unique_ptr<EditorLevel> level(EditorLevel::createEmptyLevel());
    auto* grid = new EditorHelperGrid;
    HelperGridSettings& s = grid->settings;
    s.knotsX = 12;
    s.knotsY = 8;
    s.gridWidth = 300;
    s.gridHeight = 200;
    s.postEffectWaveLocal.bEnable = true;
    s.postEffectWaveLocal.amplitude = 30;
    s.postEffectWaveLocal.phase = 1.5f;
    place(grid, *level->miscList, 1, V3(-200, 0, 0));
    const auto file = folder / "grid.lev";
    writeBytes(file, LevelFile::write(*level));
    return file;
}

// A screenshot the program wrote (a 24-bit BMP, rows from the bottom) as 0xRRGGBB pixels in rows from the top;
// empty when the file is no such picture.
XDisplay::Screen readScreenshot(const std::filesystem::path& file)
{
    const std::string bmp = readFile(file);
    const auto field = [&bmp](size_t at) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i) {
            value |= uint32_t(uint8_t(bmp[at + i])) << (8 * i);
        }
        return int32_t(value);
    };
    if (bmp.size() < 54 || bmp.compare(0, 2, "BM") != 0 || field(18) <= 0 || field(22) <= 0) {
        return {};
    }
    XDisplay::Screen shot{field(18), field(22), {}};
    const size_t offset = size_t(field(10));
    const size_t stride = (size_t(shot.width) * 3 + 3) & ~size_t(3);
    if (bmp.size() < offset + stride * size_t(shot.height)) {
        return {};
    }
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const size_t at = offset + size_t(shot.height - 1 - y) * stride + 3 * size_t(x);
            shot.pixels.push_back(uint32_t(uint8_t(bmp[at + 2])) << 16 | uint32_t(uint8_t(bmp[at + 1])) << 8 |
                                  uint8_t(bmp[at]));
        }
    }
    return shot;
}

}  // namespace

// The author types a new phase into a formation grid's wave row: the lattice the editor previews takes it at once,
// as the saved level shows it when it is opened again; right after loading, the preview stands at the stored phase.
TEST_F(ProgramTest, AGridsWavePhaseTypedIntoItsRowShowsAtOnceAsTheSavedLevelShowsItWhenOpenedAgain)
{
    smallWindow = false;
    const auto file = writeGridLevel(folder.path);
    const std::string select = "5 move 400 470\n6 click 400 470\n10 move 200 240\n12 click 200 240\n";
    const auto rows = folder.path / "grid-rows.txt";
    ASSERT_EQ(runScript(select + "30 quit\n", 40, "grid-survey", {}, "0.02",
                        {"-edit", file.string(), "--text-rects-at", "20", rows.string()}),
              0);
    const std::vector<ShownText> panel = shownTexts(rows);
    const auto phase = panelRowOf(panel, "postEffectWaveLocal_phase");
    ASSERT_TRUE(phase.has_value()) << listed(panel);

    constexpr int kBefore = 48;
    constexpr int kTyped = 60;
    const std::string row = std::to_string(std::lround(*phase));
    const std::string typing =
        select + "40 move 700 " + row + "\n42 click 700 " + row + "\n50 text 3\n52 tap 15\n70 tap 63\n80 quit\n";
    ASSERT_EQ(runScript(typing, 100, "grid-typed", {kBefore, kTyped}, "0.02", {"-edit", file.string()}), 0);
    ASSERT_NE(log().find("Level saved to"), std::string::npos) << log();
    ASSERT_EQ(runScript(select + "40 move 700 " + row + "\n42 click 700 " + row + "\n80 quit\n", 100, "grid-reopened",
                        {kTyped}, "0.02", {"-edit", (userFolder() / "grid.lev").string()}),
              0);

    // The lattice's left part, clear of the grid's label and of the line from the panel to the grid.
    const XDisplay::Screen before = readScreenshot(screenshot("grid-typed", kBefore));
    const XDisplay::Screen typed = readScreenshot(screenshot("grid-typed", kTyped));
    const XDisplay::Screen reopened = readScreenshot(screenshot("grid-reopened", kTyped));
    const int moved = changedPixels(before, typed, 20, 110, 150, 370);
    const int unlike = changedPixels(typed, reopened, 20, 110, 150, 370);
    ASSERT_GE(unlike, 0) << "the pictures are missing or differ in size";
    EXPECT_GT(moved, 40) << "the typed phase does not move the lattice";
    EXPECT_LT(unlike, 10) << "the lattice drawn at once is not what the level shows when it is read again";
}
