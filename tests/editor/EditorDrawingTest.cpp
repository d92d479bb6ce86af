// What each kind of level object draws in the editor (its icon, labels, links and previews), read through the
// editor's drawing calls, and what stays of it outside the editor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "appdata/Global.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "editor/EditorIconSprite.h"
#include "editor/EditorPointerRow.h"
#include "editor/EditorScreen.h"
#include "editor/WorldMarkerLayer.h"
#include "effects/MeshSkin.h"
#include "effects/TerrainDecoSkin.h"
#include "level/EditorBezierPath.h"
#include "level/EditorCrystal.h"
#include "level/EditorDrawing.h"
#include "level/EditorEnemyChick.h"
#include "level/EditorEnemyGroupDelay.h"
#include "level/EditorEnemyGroupFirstN.h"
#include "level/EditorEnemyGroupSimple.h"
#include "level/EditorEnemyMixer.h"
#include "level/EditorHelperGrid.h"
#include "level/EditorIceRock.h"
#include "level/EditorLayer.h"
#include "level/EditorNavAttack.h"
#include "level/EditorNavDelay.h"
#include "level/EditorNavGlueToGrid.h"
#include "level/EditorNavGotoBezierSqueeze.h"
#include "level/EditorNavigator.h"
#include "level/EditorTentacle.h"
#include "level/EditorThunder.h"
#include "level/SceneryTerrainDeco.h"
#include "media/Camera.h"
#include "media/FontQuad.h"
#include "media/VyrGraphics.h"
#include "scene/Context.h"

namespace {

using Mark = EditorDrawing::Mark;

// Renders objects with a watcher on the editor's drawing calls and describes each element drawn in one line:
// kind, colour, text and place (whole units), the object's own "class uid" label as "<name>".
class EditorDrawingTest : public EditorFixture {
protected:
    // The watcher is a pointer to a vector that lives on the stack of a test or helper. A test
    // that ended between `watch(&marks)` and `watch(nullptr)` would leave it dangling, so it is
    // cleared before the base fixture tears down anything that might still draw.
    void TearDown() override
    {
        EditorDrawing::watch(nullptr);
        EditorFixture::TearDown();
    }

    // Renders the object once and returns its editor marks in drawing order, which the tests rely
    // on when they compare whole lists or index into them. The watcher comes off before the return
    // because the list it fills is a local.
    std::vector<Mark> marksOf(VyrBase& object)
    {
        std::vector<Mark> marks;
        EditorDrawing::watch(&marks);
        object.render();
        EditorDrawing::watch(nullptr);
        return marks;
    }

    // Works on top of `marksOf`: each mark but the plates becomes a line such as "arrow FF808080
    // 0,0->100,0", so that a table of expected strings can stand for a whole picture. Depth is
    // left out of the text.
    std::vector<std::string> drawnBy(EditorObject& object)
    {
        // Indexed directly by `Mark::kind`, so the names must stand in the order of that enum's
        // values; a kind added to the enum needs its name here at the same position.
        static const char* const kKinds[] = {"arrow", "dashes", "line",  "point", "circle", "ring",
                                             "cross", "sprite", "label", "plate", "area"};
        // Must be formatted just as the editor writes an object's own label, or the comparison
        // below fails and the raw text, with its uid, turns up where the tables expect "<name>".
        const std::u16string ownLabel = formatString(u"%s %d", object.getClass()->getName(), object.editorObjectUID);
        std::vector<std::string> lines;
        for (const Mark& m : marksOf(object)) {
            if (m.kind == Mark::PLATE) {
                continue;  // every label has one; a test of its own reads them
            }
            // Rounds to the nearest whole number and goes through an integer, so that -0.3 prints
            // as "0" and never as "-0".
            const auto whole = [](float v) { return std::to_string(std::lround(v)); };
            std::string line = std::string(kKinds[m.kind]) + " " + hex(m.colour);
            if (!m.text.empty()) {
                line += " " + (m.text == ownLabel ? std::string("<name>") : wideToUtf8(m.text));
            }
            line += " " + whole(m.at.x) + "," + whole(m.at.y);
            if (m.to.x != m.at.x || m.to.y != m.at.y) {
                line += "->" + whole(m.to.x) + "," + whole(m.to.y);
            }
            lines.push_back(line);
        }
        return lines;
    }

    static std::string hex(UColor colour)
    {
        // Eight hex digits and the terminating zero; the alpha comes first, so an opaque deep blue
        // is "FF0000FF".
        char text[9];
        std::snprintf(text, sizeof text, "%08X", unsigned(colour));
        return text;
    }

    EditorBezierPath* pathAt(const V3& at) { return place<EditorBezierPath>(level->bezierList, at); }
    EditorEnemyChick* chickAt(const V3& at) { return place<EditorEnemyChick>(level->miscList, at); }

    // A helper grid of 2 x 2 knots, 100 wide and high, at the origin.
    EditorHelperGrid* smallGrid()
    {
        auto* grid = place<EditorHelperGrid>(level->miscList);
        grid->settings.knotsX = 2;
        grid->settings.knotsY = 2;
        // The preview keeps a knot count of its own, so it has to be rebuilt after the settings
        // change; without this it would not have the 2 x 2 knots the tests count.
        grid->rebuildPreview();
        return grid;
    }
};

// Table-driven: each case builds one object with its links, and the lines `drawnBy` gives for it
// must match in number, text and order. An extra mark fails a case just as a missing one does.
TEST_F(EditorDrawingTest, EachKindOfLevelObjectDrawsItsIconLabelsAndLinksInTheEditor)
{
    struct Case {
        const char* what;
        // A function rather than a ready object, so that each case places its objects only when
        // its turn comes, under its own trace.
        std::function<EditorObject*()> make;
        std::vector<std::string> drawn;
    };
    const Case cases[] = {
        {"a wait labels its delay",
         [&] {
             auto* wait = place<EditorNavDelay>(level->miscList);
             wait->delay = 2.5;
             return wait;
         },
         {"sprite FFFFFFFF editor_icons:15 0,0", "label FFFFFFFF <name> 0,0",
          // Below its name, which it would cover at (10, 10).
          "label FF808080 2.500 sec 10,-9"}},
        {"a command follows its formation with dashes",
         [&] {
             auto* attack = place<EditorNavAttack>(level->miscList);
             attack->setAttachedFormation(chickAt(V3(0, 100, 0)));
             return attack;
         },
         {"sprite FFFFFFFF editor_icons:26 0,0", "label FFFFFFFF <name> 0,0", "dashes 40FFFFFF 0,0->0,100"}},
        {"a glue to a grid points at its grid",
         [&] {
             auto* glue = place<EditorNavGlueToGrid>(level->miscList);
             glue->setGrid(place<EditorHelperGrid>(level->miscList, V3(100, 0, 0)));
             return glue;
         },
         {"sprite FFFFFFFF editor_icons:12 0,0", "label FFFFFFFF <name> 0,0", "arrow FF808080 0,0->100,0"}},
        {"a path command points at its path",
         [&] {
             auto* flight = place<EditorNavGotoBezierSqueeze>(level->miscList);
             flight->setPath(pathAt(V3(100, 0, 0)));
             return flight;
         },
         {"sprite FFFFFFFF editor_icons:13 0,0", "label FFFFFFFF <name> 0,0", "arrow FF80FF00 0,0->100,0"}},
        {"a repeating navigator shows its loop sign and numbers its commands by slot",
         [&] {
             // Slots 0 and 2 are filled and slot 1 is left empty, so the labels must read 0 and 2:
             // they carry the slot, not a running count. Each number stands halfway along its
             // arrow, at 50,0 for the one from 0,0 to 100,0.
             auto* navigator = place<EditorNavigator>(level->miscList);
             navigator->loopMode = 1;
             navigator->setCommand(0, place<EditorNavDelay>(level->miscList, V3(100, 0, 0)));
             navigator->setCommand(2, place<EditorNavDelay>(level->miscList, V3(0, 100, 0)));
             return navigator;
         },
         {"sprite FFFFFFFF editor_icons:6 0,0", "label FFFFFFFF <name> 0,0", "sprite FFFFFFFF editor_icons:8 16,-16",
          "arrow 80FF00FF 0,0->100,0", "label FF000000 0 50,0", "arrow 80FF00FF 0,0->0,100", "label FF000000 2 0,50"}},
        {"an enemy shown as itself points at its navigator",
         [&] {
             // The only line expected is the arrow: an enemy shown as itself has neither an icon
             // nor a name label among its marks.
             EditorEnemyChick* chick = chickAt(V3());
             chick->setNavigator(place<EditorNavigator>(level->miscList, V3(32, -32, 0)));
             return chick;
         },
         {"arrow FFFF00FF 0,0->32,-32"}},
        {"a delay group points at its enemy and counts its instances",
         [&] {
             // The case sets no count, so the 9 in the expected label is the group's own default.
             auto* group = place<EditorEnemyGroupDelay>(level->miscList);
             group->setContainedEnemy(chickAt(V3(100, 0, 0)));
             return group;
         },
         {"sprite FFFFFFFF editor_icons:11 0,0", "label FFFFFFFF <name> 0,0", "arrow 80FFFF00 0,0->100,0",
          "label FF808080 instances=9 10,-9"}},
        {"a first-N group also names its N",
         [&] {
             // Only `instancesToSpawn` is set; the 999 expected for N is the default, which shows
             // that the two numbers in the label come from different fields.
             auto* group = place<EditorEnemyGroupFirstN>(level->miscList);
             group->setContainedEnemy(chickAt(V3(100, 0, 0)));
             group->instancesToSpawn = 4;
             return group;
         },
         {"sprite FFFFFFFF editor_icons:24 0,0", "label FFFFFFFF <name> 0,0", "arrow 80FFFF00 0,0->100,0",
          "label FF808080 instances=4 N=999 10,-9"}},
        {"a simple group numbers its members by slot",
         [&] {
             // Slots 1 and 3 are filled, with gaps before and between them, so a label numbered by
             // count would read 0 and 1 and fail.
             auto* group = place<EditorEnemyGroupSimple>(level->miscList);
             group->setMember(1, chickAt(V3(300, 0, 0)));
             group->setMember(3, chickAt(V3(0, -100, 0)));
             return group;
         },
         {"sprite FFFFFFFF editor_icons:25 0,0", "label FFFFFFFF <name> 0,0", "arrow 80FF00FF 0,0->300,0",
          "label FF000000 1 150,0", "arrow 80FF00FF 0,0->0,-100", "label FF000000 3 0,-50"}},
        {"a mixer points at each of its enemies",
         [&] {
             // As with the navigator, slot 1 stays empty and gets no arrow, but a mixer's arrows
             // carry no slot numbers.
             auto* mixer = place<EditorEnemyMixer>(level->miscList);
             mixer->setType(0, chickAt(V3(100, 0, 0)));
             mixer->setType(2, chickAt(V3(-100, 0, 0)));
             return mixer;
         },
         {"sprite FFFFFFFF editor_icons:10 0,0", "label FFFFFFFF <name> 0,0", "arrow 80FF0000 0,0->100,0",
          "arrow 80FF0000 0,0->-100,0"}},
        {"an ice rock shows its icon, its label and an arrow to its path",
         [&] {
             auto* rock = place<EditorIceRock>(level->miscList);
             rock->setSpawnPath(pathAt(V3(100, 0, 0)));
             return rock;
         },
         {"sprite FFFFFFFF iceRocks:0 0,0", "label FFFFFFFF <name> 0,0", "arrow FF80FF00 0,0->100,0"}},
        {"a thunder points at its path",
         [&] {
             auto* thunder = place<EditorThunder>(level->miscList);
             thunder->setPath(pathAt(V3(0, 100, 0)));
             return thunder;
         },
         {"sprite FFFFFFFF editor_icons:0 0,0", "label FFFFFFFF <name> 0,0", "arrow FF80FF00 0,0->0,100"}},
        {"a crystal shows the crystal",
         [&] { return place<EditorCrystal>(level->layers[EditorLevel::LAYER_FRONT]); },
         {"sprite FFFFFFFF crystal:0 0,0", "label FFFFFFFF <name> 0,0"}},
        {"a grid previews its lattice and its knots",
         [&] { return smallGrid(); },
         {"sprite FFFFFFFF editor_icons:9 0,0", "label FFFFFFFF <name> 0,0",
          // Row 0 on top: lines from each knot to the next in its row and in its column (of no length beyond
          // the last), fading in from the knot, then the knots.
          "line 00FFFFFF -50,50->50,50", "line 00FFFFFF -50,50->-50,-50", "line 00FFFFFF 50,50",
          "line 00FFFFFF 50,50->50,-50", "line 00FFFFFF -50,-50->50,-50", "line 00FFFFFF -50,-50",
          "line 00FFFFFF 50,-50", "line 00FFFFFF 50,-50", "point FFFFFFFF -50,50", "point FFFFFFFF 50,50",
          "point FFFFFFFF -50,-50", "point FFFFFFFF 50,-50"}},
    };
    // All cases share one level and none removes what it placed. That does not disturb later
    // cases, because `drawnBy` renders the case's object alone and not the level.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(drawnBy(*c.make()), c.drawn);
    }
}

TEST_F(EditorDrawingTest, OutsideTheEditorOnlyTheLoopSignShowsAndTheGridsLatticeOnlyUnderDebugDrawing)
{
    auto* navigator = place<EditorNavigator>(level->miscList);
    navigator->loopMode = 2;
    auto* wait = place<EditorNavDelay>(level->miscList, V3(100, 0, 0));
    navigator->setCommand(0, wait);
    auto* group = place<EditorEnemyGroupDelay>(level->miscList);
    group->setContainedEnemy(chickAt(V3(100, 0, 0)));
    auto* crystal = place<EditorCrystal>(level->layers[EditorLevel::LAYER_FRONT]);
    EditorHelperGrid* grid = smallGrid();
    // A null THELEVEL is what tells the objects that they are in a game and not in the editor. The
    // fixture's `level` still points to the level, so the objects placed above stay usable.
    THELEVEL = nullptr;

    // The navigator still has a command in slot 0, so its arrow and slot number would appear here
    // if links were drawn outside the editor.
    EXPECT_EQ(drawnBy(*navigator), std::vector<std::string>{"sprite FFFFFFFF editor_icons:8 16,-16"});
    // The list's type is spelled out because the pointers are of different classes, from which a
    // bare braced list could not deduce a common element type.
    for (EditorObject* quiet : std::initializer_list<EditorObject*>{wait, group, crystal, grid}) {
        EXPECT_TRUE(marksOf(*quiet).empty()) << wideToUtf8(quiet->getClass()->getName());
    }
    vyr->engineFlags |= 0x100;
    // Each of the 2 x 2 knots gives two lines, one along its row and one along its column, and one
    // point: 4 x 2 + 4 = 12. The icon and the name label, which the editor adds, are not among
    // them.
    EXPECT_EQ(marksOf(*grid).size(), 8u + 4u) << "the lattice with debug drawing";
    EXPECT_TRUE(marksOf(*group).empty()) << "links are the editor's";
    vyr->engineFlags &= ~0x100u;
}

// The mesh is looked for through the graphics device's count of draw calls instead of the editor's
// marks, so that anything the tentacle draws is noticed, by whatever route.
TEST_F(EditorDrawingTest, ATentacleIsDrawnOnlyInTheEditorWhereItsInGameTentacleIsNot)
{
    auto* path = pathAt(V3());
    path->addVertex(V3(0, 0, 0));
    path->addVertex(V3(300, 0, 0));
    // The order matters to the set-up: the path gets its vertices and is told of the change before
    // the tentacle takes it, and the tentacle's two post-replication steps come last, when its
    // path is already set.
    path->onEditorChanged();
    auto* tentacle = place<EditorTentacle>(level->miscList);
    tentacle->setPath(path);
    tentacle->netPostReplicate();
    tentacle->netPostReplicateLate();
    const GfxDevice& device = *vyr->pVyrGraphics->dxDevice;
    const auto drawsOf = [&device](VyrBase& object) {
        // The device's counter is a running total, so only the difference around the render
        // belongs to this object.
        const int32_t before = device.drawCalls();
        object.render();
        return device.drawCalls() - before;
    };
    EXPECT_GT(drawsOf(*tentacle), 0) << "its mesh in the editor";
    THELEVEL = nullptr;
    EXPECT_EQ(drawsOf(*tentacle), 0);
}

TEST_F(EditorDrawingTest, EveryLabelStandsOnAPlateOfTheOppositeBrightnessCoveringItsText)
{
    const std::u16string text = u"instances=9";
    // Measured with the tiny font without the plate's help, so that the plate's width is checked
    // against an independent figure.
    const float width = global->fontTiny->getTextSize(false, nullptr, 0, text).width;
    const struct {
        UColor colour;
        int32_t alignment;
        // The expected plate is either black at alpha B0 (176 of 255, about 69 %) or white at
        // alpha C0 (192 of 255, about 75 %). The last two rows differ only in their green channel,
        // 128 against 0, and that alone turns the plate from black to white.
        UColor plate;
    } cases[] = {
        {0xFFFFFFFF, 0x14, 0xB0000000},  // white, centred
        {0xFF808080, 3, 0xB0000000},     // grey, from its top left
        {0xFF000000, 36, 0xC0FFFFFF},    // black slot numbers, centred above the point
        {0xFF80FF00, 0x14, 0xB0000000},  // a path's light green, brighter to the eye than its channels add up to
        {0xFF0080FF, 0x14, 0xB0000000},  // the measure's blue
        {0xFF0000FF, 0x14, 0xC0FFFFFF},  // deep blue
    };
    for (const auto& c : cases) {
        std::vector<Mark> marks;
        EditorDrawing::watch(&marks);
        EditorDrawing::label(V3(100, 100, 0), c.colour, text, c.alignment);
        EditorDrawing::watch(nullptr);
        // One call gives exactly two marks, the plate and then the text. The assertion also guards
        // the indexing below.
        ASSERT_EQ(marks.size(), 2u);
        const Mark& plate = marks[0];
        EXPECT_EQ(plate.kind, Mark::PLATE);
        EXPECT_EQ(plate.colour, c.plate) << std::hex << c.colour;
        EXPECT_GT(plate.to.x - plate.at.x, width) << "wider than the text";
        // The y axis points up, so a plate runs from its top left corner in `at` to its bottom
        // right corner in `to`, and `at.y` is the greater.
        EXPECT_GT(plate.at.y, plate.to.y);
        EXPECT_EQ(marks[1].kind, Mark::LABEL) << "the text over its plate";
    }
}

// Three labels are asked for at the same point and a fourth 300 units to the right. All are drawn
// under one watcher, so their places can be compared with one another.
TEST_F(EditorDrawingTest, LabelsThatWouldCoverOneAnotherStandOneBelowTheOther)
{
    std::vector<Mark> marks;
    EditorDrawing::watch(&marks);
    for (const char16_t* text : {u"EditorHelperGrid 12", u"EditorNavGlueToGrid 13", u"EditorNavigator 14"}) {
        EditorDrawing::label(V3(100, 100, 0), 0xFFFFFFFF, text);
    }
    EditorDrawing::label(V3(400, 100, 0), 0xFFFFFFFF, u"apart");
    EditorDrawing::watch(nullptr);
    // Four labels of two marks each: the plates have the even indexes and the texts the odd ones.
    ASSERT_EQ(marks.size(), 8u);
    const Mark* plates[] = {&marks[0], &marks[2], &marks[4], &marks[6]};
    // Compared exactly: the top of one plate is the bottom of the one before, with neither a gap
    // nor an overlap.
    EXPECT_EQ(plates[1]->at.y, plates[0]->to.y) << "the second right below the first";
    EXPECT_EQ(plates[2]->at.y, plates[1]->to.y);
    EXPECT_EQ(marks[1].at, V3(100, 100, 0)) << "the first where it was asked for";
    EXPECT_EQ(marks[7].at, V3(400, 100, 0)) << "one that covers nothing stays";
}

TEST_F(EditorDrawingTest, TheLevelDrawsItsLabelsOverEverythingItsObjectsDraw)
{
    // The groups stand only 8 units apart, so their labels crowd each other and the arrows of one
    // group cross the place of another's labels, where drawing order shows.
    for (float x : {0.0f, 8.0f, 16.0f}) {
        auto* group = place<EditorEnemyGroupDelay>(level->miscList, V3(x, 0, 0));
        group->setContainedEnemy(chickAt(V3(x + 100, 50, 0)));
    }
    std::vector<Mark> marks = marksOf(*level);
    const auto firstLabel = std::find_if(marks.begin(), marks.end(),
                                         [](const Mark& m) { return m.kind == Mark::PLATE || m.kind == Mark::LABEL; });
    // Needed before the last check, since `all_of` is true of an empty range and would pass with
    // no label drawn at all.
    ASSERT_NE(firstLabel, marks.end());
    // Three groups with two labels each, the name and the instance count, make 6. The chicks are
    // shown as themselves and add none.
    EXPECT_EQ(std::count_if(firstLabel, marks.end(), [](const Mark& m) { return m.kind == Mark::PLATE; }), 6)
        << "the labels come last, each on its plate";
    EXPECT_TRUE(std::all_of(firstLabel, marks.end(),
                            [](const Mark& m) { return m.kind == Mark::PLATE || m.kind == Mark::LABEL; }));
}

TEST_F(EditorDrawingTest, AReferenceRowCirclesItsObjectWithItsBoundingRadiusAsItLooksOnTheScreen)
{
    auto* wait = place<EditorNavDelay>(level->miscList);
    const float halfWidth = float(vyr->pVyrGraphics->virtualWidth) / 2;
    // The ring has the object's own bounding radius: an enemy shown as itself its picture's, one shown by its icon
    // (which has no size of its own) none.
    EditorEnemyChick* chick = chickAt(V3(200, 100, 0));
    auto* group = place<EditorEnemyGroupDelay>(level->miscList, V3(-200, 100, 0));
    for (EditorEnemy* target : std::initializer_list<EditorEnemy*>{chick, group}) {
        wait->setAttachedFormation(target);
        screen->editObject(wait);
        frame();
        // Looked up after the frame and afresh for each target, since `editObject` has been called
        // again in between.
        EditorPropertyRow* row = panelRowNamed(u"pAttachedFormation");
        ASSERT_NE(row, nullptr);
        std::vector<Mark> marks = marksOf(*row);
        // Holds for both targets: the group's ring is reported too, but with a radius of 0, which
        // the width check below expects of it.
        ASSERT_EQ(marks.size(), 1u);
        const Mark& ring = marks[0];
        EXPECT_EQ(ring.kind, Mark::RING);
        EXPECT_EQ(ring.colour, 0xFF808080u);
        const Context& levelContext = *static_cast<Context*>(target->findContext());
        const float size = target->boundsRadius;
        EXPECT_EQ(size > 0, target == chick);
        // The ring's radius on the screen is the world radius scaled by half the screen's width
        // over the camera's distance, the camera standing at a negative z. With a half width of
        // 400 and a camera at z = -800, a radius of 30 would show as 15.
        EXPECT_NEAR(ring.to.x - ring.at.x, size * halfWidth / -levelContext.camera->position.z, 0.01f);
    }
}

// An object the pointer cannot pick (its input is off, or its list's) gets the line to it but no ring.
TEST_F(EditorDrawingTest, AReferenceRowDoesNotCircleAnObjectThatCannotBePicked)
{
    auto* wait = place<EditorNavDelay>(level->miscList);
    EditorEnemyChick* chick = chickAt(V3(200, 100, 0));
    wait->setAttachedFormation(chick);
    screen->editObject(wait);
    frame();
    EditorPropertyRow* row = panelRowNamed(u"pAttachedFormation");
    ASSERT_NE(row, nullptr);
    // Switches off first the object and then its list, each alone. The input is restored and the
    // ring checked again before the next pass, so the second pass tests the list only. No frame
    // runs in between: the row decides while it renders.
    for (VyrBase* off : std::initializer_list<VyrBase*>{chick, level->miscList}) {
        off->bInputDisabled = true;
        EXPECT_TRUE(marksOf(*row).empty());
        off->bInputDisabled = false;
        EXPECT_EQ(marksOf(*row).size(), 1u);
    }
}

// The edited object alone is not circled; the head of a chain of selected objects is, in white, and each member of
// the chain in green.
TEST_F(EditorDrawingTest, OnlyAChainOfSelectedObjectsIsCircledItsHeadInWhite)
{
    EditorEnemyChick* head = chickAt(V3(0, 0, 0));
    EditorEnemyChick* member = chickAt(V3(100, 0, 0));
    screen->editObject(head);
    const auto circles = [this](EditorObject& object) {
        std::vector<std::string> found;
        for (const std::string& line : drawnBy(object)) {
            if (line.starts_with("circle")) {
                // "circle " is seven characters long, so the search from index 7 finds the space
                // after the colour, and "circle FFFFFFFF 0,0" is cut to "circle FFFFFFFF". The
                // place is dropped.
                found.push_back(line.substr(0, line.find(' ', 7)));
            }
        }
        return found;
    };
    EXPECT_TRUE(circles(*head).empty());
    head->nextSelected = member;
    // Rendering the head alone yields both circles, its own first and then the member's.
    EXPECT_EQ(circles(*head), (std::vector<std::string>{"circle FFFFFFFF", "circle FF00FF00"}));
    head->nextSelected = nullptr;
}

// The skin picker marks the current skin with the editor's circle sprite at the sprite's own size, every other
// period of frames.
TEST_F(EditorDrawingTest, TheSkinPickerMarksTheCurrentSkinWithTheCircleSpriteAtItsOwnSize)
{
    WorldMarkerLayer& picker = *screen->skinPicker;
    VyrBase* current = nullptr;
    // The getter captures `current` by reference, so the assignment below changes which skin is
    // marked without reopening the picker. The setter does nothing, as no skin is picked here.
    screen->openSkinPicker(nullptr, {[&] { return current; }, [](VyrBase*) {}}, &Skin::classRecord);
    frame();
    const auto* item = static_cast<const EditorIconSprite*>(picker.lastChild);
    ASSERT_NE(item, nullptr);
    current = item->resource;
    for (const int32_t frameNumber : {0, 8}) {
        // Set by hand instead of running frames, so that the blink is seen at known numbers: shown
        // at 0, hidden at 8.
        vyr->frameCounter = frameNumber;
        std::vector<Mark> marks;
        EditorDrawing::watch(&marks);
        picker.renderContents();
        EditorDrawing::watch(nullptr);
        const auto circle = std::find_if(marks.begin(), marks.end(), [](const Mark& m) {
            // A drawn circle is accepted by the search as well, so that drawing one in place of
            // the sprite fails on its kind, with the message below, and not merely as a mark not
            // found.
            return m.kind == Mark::CIRCLE || (m.kind == Mark::SPRITE && m.text == u"editor_circle:0");
        });
        if (frameNumber == 8) {
            EXPECT_EQ(circle, marks.end()) << "blinked off";
            continue;
        }
        ASSERT_NE(circle, marks.end());
        EXPECT_EQ(circle->kind, Mark::SPRITE) << "the sprite as it is, not a circle scaled to the item";
        EXPECT_EQ(circle->colour, 0xFFFFFFFFu);
        EXPECT_EQ(circle->at, item->position);
    }
    // The picker holds a reference to the local `current` through its getter, so it is finished,
    // and a frame run, before the test returns.
    picker.finished = true;
    frame();
}

TEST_F(EditorDrawingTest, AnEditedGridKeepsTwoKnotsEachWayAndItsPreviewTakesItsShape)
{
    auto* grid = place<EditorHelperGrid>(level->miscList, V3(300, 200, 0));
    grid->netPostReplicate();
    EXPECT_EQ(grid->previewSkin->knotsX, 4) << "built when loaded";
    grid->settings.knotsX = 1;
    grid->settings.knotsY = 0;
    grid->notifyEditorChanged();
    // The settings themselves are checked and not just the preview: 1 and 0 are both raised to 2
    // in the stored values.
    EXPECT_EQ(grid->settings.knotsX, 2) << "raised after the edit, so stored and spawned so";
    EXPECT_EQ(grid->settings.knotsY, 2);
    EXPECT_EQ(grid->previewSkin->knotsX, 2);

    HelperGridSettings& s = grid->settings;
    s.knotsX = 9;
    s.knotsY = 3;
    s.bRadialGrid = true;
    grid->notifyEditorChanged();
    float nearest = 1e9f;
    float farthest = 0;
    for (int32_t i = 0; i < 3; ++i) {
        for (int32_t j = 0; j < 9; ++j) {
            // Knots come in level coordinates, so the grid's place at 300,200 is taken off to get
            // the distance from its centre. `previewKnot` takes the column first and then the row.
            const float r = (grid->previewKnot(j, i) - grid->position).length();
            nearest = std::min(nearest, r);
            farthest = std::max(farthest, r);
        }
    }
    EXPECT_NEAR(nearest, s.radialGridRadiusInner, 0.5f) << "on the ring between its radii";
    EXPECT_NEAR(farthest, s.radialGridRadiusOuter, 0.5f);

    // The wave and the ripple show at their stored phases as soon as the edit is made, before any tick.
    s.bRadialGrid = false;
    s.postEffectWaveLocal.bEnable = true;
    s.postEffectRippleLocal.bEnable = true;
    for (float* phase : {&s.postEffectWaveLocal.phase, &s.postEffectRippleLocal.phase}) {
        // Applies the switched-on effects before the first knot is read; otherwise the move
        // measured below could come from enabling them and not from the phase. In the second pass
        // the wave keeps its phase of 1, so the reference is read anew.
        grid->notifyEditorChanged();
        const V3 before = grid->previewKnot(1, 1);
        *phase = 1.0f;
        grid->notifyEditorChanged();
        EXPECT_GT((grid->previewKnot(1, 1) - before).length(), 1.0f);
    }
}

TEST_F(EditorDrawingTest, TerrainBandsAreBuiltFlatWhileTheEditorEditsTheLevel)
{
    level->local_createDefaultObjects();
    // The `dynamic_cast` gives null if the layer's first default object is not a terrain band, and
    // the assertion below then stops the test.
    auto* band = dynamic_cast<SceneryTerrainDeco*>(static_cast<VyrBase*>(level->layers[EditorLevel::LAYER_FRONT]->firstChild));
    ASSERT_NE(band, nullptr);
    // Both slants are set to non-zero values, so a flat band in the editor cannot be due to
    // settings that ask for none.
    band->settings.zSlantRoot = 0.5f;
    band->settings.zSlantLeaf = 1.0f;
    // The lowest z of the band's knots, starting from 0, so the result is 0 or negative.
    const auto deepest = [band] {
        float z = 0;
        for (const Vertex& knot : band->band()->knots) {
            z = std::min(z, knot.z);
        }
        return z;
    };
    band->refresh();
    EXPECT_EQ(deepest(), 0.0f) << "in the editor";
    THELEVEL = nullptr;
    // The band is refreshed again because its knots were built while THELEVEL was still set;
    // clearing the pointer does not by itself rebuild them.
    band->refresh();
    EXPECT_LT(deepest(), 0.0f) << "in a game the band slants in depth";
}

}  // namespace
