// The level editor's context and the editor gestures of level objects, on a level open in the editor.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <regex>

#include "EditorFixture.h"
#include "core/ChildIterator.h"
#include "core/ErrorManager.h"
#include "core/Event.h"
#include "core/MathConstants.h"
#include "core/ObjectLink.h"
#include "core/PropertyPointer.h"
#include "core/ResourceManager.h"
#include "core/RuntimeClassManager.h"
#include "core/TextUtils.h"
#include "editor/EditorClassRow.h"
#include "editor/EditorGestures.h"
#include "editor/EditorIconSprite.h"
#include "editor/EditorPropertyRow.h"
#include "editor/EditorRpcRow.h"
#include "editor/EditorTools.h"
#include "editor/EditorValueRow.h"
#include "editor/WorldMarkerLayer.h"
#include "effects/MeshSkin.h"
#include "effects/TerrainDecoSkin.h"
#include "level/EditorAnimatorVasePolyp.h"
#include "level/EditorBendingPlant.h"
#include "level/EditorBezierOffsetter.h"
#include "level/EditorBezierPath.h"
#include "level/EditorBezierVertex.h"
#include "level/EditorCameraRailNode.h"
#include "level/EditorCavePlant.h"
#include "level/EditorCollisionCircle.h"
#include "level/EditorCrystal.h"
#include "level/EditorEnemyChick.h"
#include "level/EditorEnemyGroupDelay.h"
#include "level/EditorEnemyGroupFirstN.h"
#include "level/EditorEnemyGroupSimple.h"
#include "level/EditorEnemyMixer.h"
#include "level/EditorHelperGrid.h"
#include "level/EditorKeys.h"
#include "level/EditorLayer.h"
#include "level/EditorNavigator.h"
#include "level/EditorSkinnedObject.h"
#include "level/EditorTentacle.h"
#include "level/EditorTerrain.h"
#include "level/EditorTriggerPoint.h"
#include "level/LevelFile.h"
#include "level/SceneryTerrainDeco.h"
#include "media/Skin.h"
#include "media/VyrGraphics.h"
#include "net/NetRole.h"
#include "net/PropertyRPCBase.h"
#include "net/RPC.h"
#include "platform/gfx/GfxDevice.h"
#include "scene/Console.h"
#include "scene/FocusManager.h"
#include "support/TempFolder.h"
#include "widgets/GUIitemTextField.h"

namespace {

using EditorTest = EditorFixture;

// The gestures' arithmetic takes plain values and returns plain values, so these cases run without
// a level or an editor open.
TEST(EditorGestureMathTest, MirrorCycleSnapAndSmallestScale)
{
    // Each result is fed into the next call, so the three expectations form one cycle: x is
    // flipped, then x is restored while y is flipped, then both are positive as at the start.
    V3 s(2, 3, 1);
    for (const V3& expected : {V3(-2, 3, 1), V3(2, -3, 1), V3(2, 3, 1)}) {
        s = EditorGestures::mirrored(s);
        EXPECT_EQ(s, expected);
    }
    EXPECT_EQ(EditorGestures::mirrored(V3(-1, 0, 1)), V3(-1, 0, 1)) << "sy = 0 with sx <= 0 stays";

    // The table fits adding half a grid step and cutting the quotient toward zero. 25 gives 33 /
    // 16, cut to 2, so 32; -20 gives -12 / 16, cut to 0; -30 gives -22 / 16, cut to -1, so -16.
    // Negative values therefore lean toward zero instead of going to the nearest line.
    const struct {
        float value;
        float snapped;
    } grid[] = {{25, 32}, {-25, -16}, {-30, -16}, {7, 0}, {-20, 0}, {8, 16}};
    for (const auto& c : grid) {
        EXPECT_EQ(EditorGestures::snapped(c.value, 16), c.snapped) << c.value;
    }

    // A scale whose size falls below 0.01 is held at 0.01 with its sign kept, so a mirrored object
    // stays mirrored while it is shrunk and can be enlarged again by multiplying.
    EXPECT_EQ(EditorGestures::limitedScale(0.004f), 0.01f);
    EXPECT_EQ(EditorGestures::limitedScale(-0.004f), -0.01f);
    EXPECT_EQ(EditorGestures::limitedScale(0), -0.01f) << "a scale that reaches 0 turns negative";
    EXPECT_EQ(EditorGestures::limitedScale(0.5f), 0.5f);
}

TEST(EditorGestureMathTest, ZoomStopsAtItsLimitsAndKeepsThePointUnderThePointer)
{
    // Unlimited, a distance of 40 halved would be 20 and one of 4000 doubled would be 8000, so
    // both calls run into a limit.
    EXPECT_EQ(EditorScreen::zoomedCamera(V3(0, 0, -40), V3(), 0.5f).z, EditorScreen::kNearestCamera);
    EXPECT_EQ(EditorScreen::zoomedCamera(V3(0, 0, -4000), V3(), 2).z, EditorScreen::kFarthestCamera);
    // Halving the distance halves the view: the pointer's point, 200 to the right, ends 100 right of the centre.
    EXPECT_EQ(EditorScreen::zoomedCamera(V3(100, 50, -400), V3(300, 150, 0), 0.5f), V3(200, 100, -200));
}

// The same object, screen and focus manager are used before and after THELEVEL is cleared, so the
// differing results come from that pointer alone.
TEST_F(EditorTest, LevelObjectsReachOnlyTheScreenOfTheLevelOpenInTheEditor)
{
    A99Object* object = place(level->miscList);
    EXPECT_EQ(&EditorScreen::install(*editor), screen) << "a record keeps the screen it was given";
    // The duplicate is handed over unplaced and belongs to the caller, so it is wrapped at once
    // and freed at the end of the statement.
    EXPECT_NE(std::unique_ptr<EditorObject>(object->duplicate()), nullptr);

    // Clearing THELEVEL stands for a level that is not open in the editor: the screen and the
    // object still exist, but the lookups that lead from an object to its editor now give null.
    THELEVEL = nullptr;
    EXPECT_EQ(ContextEditor::activeSite(), nullptr);
    EXPECT_EQ(EditorTools::active(), nullptr);
    EXPECT_EQ(std::unique_ptr<EditorObject>(object->duplicate()), nullptr) << "copies are made in the editor only";
    vyr->pFocusManager->setFocus(object);
    EXPECT_EQ(screen->editedObject(), nullptr) << "the focus selects nothing outside the editor";
}

// The same key press is tried on an undeletable object and then on an ordinary one, and the list,
// the panel and the edited object must agree about the outcome each time.
TEST_F(EditorTest, DeletingTheEditedObjectEmptiesThePanelUnlessItIsUndeletable)
{
    for (bool undeletable : {true, false}) {
        A99Object* object = place(level->miscList);
        object->bUndeletable = undeletable;
        vyr->pFocusManager->setFocus(object);
        ASSERT_EQ(editor->editedObject(), object);
        ASSERT_EQ(panelRows(), 1u);
        tap(EditorKeys::Delete);
        frame();
        EXPECT_EQ(level->miscList->countChildren(), undeletable ? 1 : 0);
        EXPECT_EQ(panelRows(), undeletable ? 1u : 0u);
        // In the second round the object has been removed from its list by the key, so the pointer
        // is used for comparison in the undeletable round alone.
        EXPECT_EQ(editor->editedObject(), undeletable ? object : nullptr);
        // The undeletable object is still in the list after its round. Without emptying the list
        // here, the ordinary object's round would count 1 child instead of 0.
        level->miscList->deleteChildren();
    }
}

TEST_F(EditorTest, F2ShowsTheLevelsOwnValuesAndASecondF2RebuildsNothing)
{
    tap(EditorKeys::F2);
    ASSERT_EQ(editor->editedObject(), level);
    // The panel's first child is remembered by address. If the second F2 built the panel again,
    // another object would stand in its place.
    const BasicLink* panel = screen->widgetList->firstChild;
    ASSERT_NE(panel, nullptr);
    tap(EditorKeys::F2);
    EXPECT_EQ(screen->widgetList->firstChild, panel);
}

// A whole number in a range gets a row to type into like any other: it takes a value inside its range and keeps
// its value when one outside is typed, the int range's ends and beyond included; the status line stays empty.
TEST_F(EditorTest, ANumberInARangeTakesATypedValueOnlyInsideItsRange)
{
    auto* grid = place<EditorHelperGrid>(level->miscList);
    vyr->pFocusManager->setFocus(grid);
    frame();
    // The row is looked up after a frame has passed since the focus changed, and the cast checks
    // that a number in a range is given a row that holds a value to type.
    auto* row = dynamic_cast<EditorValueRow*>(panelRowNamed(u"knotsX"));
    ASSERT_NE(row, nullptr);
    struct Case {
        const char16_t* typed;
        int32_t kept;
    };
    // The cases share one grid and run in order, so the second number is what the grid holds after
    // that entry. 6 is taken, five entries out of range leave it at 6, and the final 5 shows that
    // the row still takes values after the refusals. The entry of 23 nines does not fit even 64
    // bits.
    const Case cases[] = {{u"6", 6},
                          {u"100000", 6},
                          {u"-1", 6},
                          // 2^32 + 4 and -(2^32) + 5 would read as 4 and 5 once cut down to an int.
                          {u"4294967300", 6},
                          {u"-4294967291", 6},
                          {u"99999999999999999999999", 6},
                          {u"5", 5}};
    for (const Case& c : cases) {
        // Cleared for each case, so the check at the end of the loop speaks of this entry and not
        // of an earlier one.
        screen->statusLine.clear();
        vyr->pFocusManager->setFocus(row);
        frame();
        // Focusing the row passes the focus on to its text field within a frame. The text is then
        // set and committed directly, in place of single key presses.
        ASSERT_EQ(vyr->pFocusManager->focused.get(), row->textField);
        row->textField->text = c.typed;
        row->textField->commit();
        frame();
        EXPECT_EQ(grid->settings.knotsX, c.kept) << wideToUtf8(c.typed);
        EXPECT_EQ(screen->statusLine, u"") << wideToUtf8(c.typed);
    }
}

// The list is compared with the runtime class registry instead of a fixed count, so a new level
// object class needs no change here.
TEST_F(EditorTest, TheClassListShowsEveryLevelObjectClassOnceByName)
{
    // The console already holds lines from before the key press; their count marks where the
    // list's own output begins.
    const size_t linesBefore = vyr->pConsole->getLines().size();
    tap(EditorKeys::F1);
    ASSERT_EQ(panelRows(), 1u);
    std::vector<std::u16string> names;
    // The tree has one top row, and the classes are its children, so the walk starts two levels
    // down.
    for (const BasicLink* entry = screen->propertyTreeList->firstChild->firstChild; entry; entry = entry->next) {
        names.push_back(static_cast<const PropertyClass*>(entry)->objectClass->getName());
    }
    size_t makeable = 0;
    // Every registered class that is an EditorObject or derives from it must be listed, which
    // gives the expected count independently of the panel.
    for (const RuntimeClass* record : RuntimeClassManager::getInstance()->classArray) {
        makeable += record->isKindOf(&EditorObject::classRecord) ? 1 : 0;
    }
    EXPECT_EQ(names.size(), makeable);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // In a sorted list equal names are neighbours, so finding no equal pair side by side proves
    // that each name occurs once. The check depends on the sorting confirmed just before.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    // One console line a class, its index and name, and nothing else: no timing of the panel's building.
    const auto& lines = vyr->pConsole->getLines();
    ASSERT_EQ(lines.size() - linesBefore, makeable);
    for (size_t i = linesBefore; i < lines.size(); ++i) {
        // regex_match must cover the whole line, so any extra text before or after the index and
        // name fails the check.
        EXPECT_TRUE(std::regex_match(wideToUtf8(lines[i]), std::regex("[0-9]+: [A-Za-z0-9]+"))) << wideToUtf8(lines[i]);
    }
}

// The class list's row of the class, shown with F1.
EditorClassRow* classListRow(EditorScreen& screen, const std::u16string& className)
{
    // Stays null when no row bears the name, so callers check the result before they use it.
    EditorClassRow* found = nullptr;
    for (ChildIterator it(static_cast<VyrBase*>(screen.widgetList->firstChild)); !it.bDone; it.next()) {
        auto* row = dynamic_cast<EditorClassRow*>(it.current);
        // A child that is not a class row, or that bears another name, leaves the earlier find in
        // place. The loop runs to the end, so the last match would win.
        found = row && row->property.name == className ? row : found;
    }
    return found;
}

// Ctrl+X on a class's own row places nothing; on its construct row, which a click on the class's row shows, it runs
// the prepared object's construct call, then places the object. Pressed again there it neither places nor builds
// anything, as the class holds no prepared object any more.
TEST_F(EditorTest, CtrlXOnAClassesConstructRowRunsThePreparedObjectsConstructCallThenPlacesIt)
{
    tap(EditorKeys::F1);
    EditorClassRow* terrainRow = classListRow(*screen, u"EditorTerrain");
    ASSERT_NE(terrainRow, nullptr);
    // The class list holds an object made ahead for the class. It has no parent until it is
    // placed, which is what the checks on getParent() rely on.
    auto* terrain = preparedOf<EditorTerrain>(*terrainRow);
    ASSERT_NE(terrain, nullptr);
    clickRow(*terrainRow);
    ASSERT_EQ(vyr->pFocusManager->focused.get(), terrainRow);
    tapWithCtrl(EditorKeys::X);
    EXPECT_EQ(terrain->getParent(), nullptr) << "the class's own row places nothing";

    EditorPropertyRow* construct = rowNamed(terrainRow, u"construct");
    ASSERT_NE(construct, nullptr);
    // A class's inner rows are suspended while it is closed, so the key below would have no
    // visible row to act on without the earlier click.
    ASSERT_FALSE(construct->bSuspended) << "the click opened the class's row";
    vyr->pFocusManager->setFocus(construct);
    tapWithCtrl(EditorKeys::X);
    // Placing puts a terrain into the level's terrain list, not into the list for miscellaneous
    // objects.
    EXPECT_EQ(terrain->getParent(), level->terrainList);
    EXPECT_EQ(terrain->segments, 256) << "the default strip of the terrain's construct call";
    EXPECT_NEAR(terrain->heights[0][0], 700, 0.05f);

    // A value that the construct call does not give marks the terrain: a second construction would
    // put about 700 back at this vertex.
    terrain->heights[0][0] = 10.0f;
    // The focus must still be on the construct row, or the second Ctrl+X would go elsewhere and
    // the checks after it would pass without testing anything.
    ASSERT_EQ(vyr->pFocusManager->focused.get(), construct);
    tapWithCtrl(EditorKeys::X);
    EXPECT_EQ(level->terrainList->countChildren(), 1);
    EXPECT_EQ(terrain->heights[0][0], 10.0f) << "the placed terrain is not built again";
}

TEST_F(EditorTest, ADecorationMadeFromTheClassListIsPickedByItsAnchorAndDeletedSoTheLevelSavesAgain)
{
    tap(EditorKeys::F1);
    EditorClassRow* decorationRow = classListRow(*screen, u"SceneryTerrainDeco");
    ASSERT_NE(decorationRow, nullptr);
    // The pointer's place serves twice: the new decoration is put there, and the later click, made
    // without moving the pointer, must hit the mark at its anchor.
    pointAt(V3(-200, -100, 0));
    auto* band = dynamic_cast<SceneryTerrainDeco*>(decorationRow->placeNewObject());
    ASSERT_NE(band, nullptr);
    screen->saveFileName = utf8ToWide((folder.path / "placed.lev").string());
    // An unfinished decoration does not stop the author from saving: save() succeeds and the
    // status line names the object.
    EXPECT_TRUE(screen->save()) << wideToUtf8(screen->statusLine);
    EXPECT_NE(screen->statusLine.find(u"SceneryTerrainDeco"), std::u16string::npos)
        << "without a picture and columns it is named as unfinished: " << wideToUtf8(screen->statusLine);
    click();
    ASSERT_EQ(vyr->pFocusManager->focused.get(), band) << "picked by the mark at its anchor";
    tap(EditorKeys::Delete);
    // With the decoration deleted nothing is left to name, so the word from the status line's
    // sentence about unfinished objects must be gone.
    EXPECT_TRUE(screen->save()) << wideToUtf8(screen->statusLine);
    EXPECT_EQ(screen->statusLine.find(u"finished"), std::u16string::npos) << wideToUtf8(screen->statusLine);
}

// A terrain decoration's construct action takes four arguments: the terrain, the picture, the columns and the
// flags. Filled in on the class list's prepared decoration, Ctrl+X on the action builds the band and places it.
TEST_F(EditorTest, ADecorationsConstructActionTakesTerrainPictureColumnsAndFlags)
{
    // The default objects supply a terrain that is already constructed, which the construct action
    // needs as its first argument.
    level->local_createDefaultObjects();
    auto* terrain = dynamic_cast<EditorTerrain*>(level->terrainList->firstChild);
    ASSERT_NE(terrain, nullptr);
    tap(EditorKeys::F1);
    EditorClassRow* decorationRow = classListRow(*screen, u"SceneryTerrainDeco");
    ASSERT_NE(decorationRow, nullptr);
    auto* band = preparedOf<SceneryTerrainDeco>(*decorationRow);
    ASSERT_NE(band, nullptr);
    // A click on the class's row opens it onto its construct action.
    EditorRpcRow* construct = nullptr;
    // These point into the property of the construct row and belong to it. They have to be
    // gathered again whenever the class list is made anew.
    std::vector<Property*> arguments;
    // Opens the class's row and collects the action and its arguments in one step. If the
    // construct row is not found, the argument list stays empty, so the size check fails before an
    // argument is used.
    const auto openConstruct = [&] {
        clickRow(*decorationRow);
        construct = dynamic_cast<EditorRpcRow*>(rowNamed(decorationRow, u"construct"));
        arguments.clear();
        for (BasicLink* node = construct ? construct->property.firstChild : nullptr; node; node = node->next) {
            arguments.push_back(static_cast<Property*>(static_cast<VyrBase*>(node)));
        }
    };
    openConstruct();
    ASSERT_NE(construct, nullptr);
    ASSERT_EQ(arguments.size(), 4u);
    // Run with its arguments left empty, the action makes nothing (the bare decoration is placed all the same).
    vyr->pFocusManager->setFocus(construct);
    // This places the prepared decoration, although its arguments are empty, and so uses it up;
    // the full run further down needs a fresh one.
    tapWithCtrl(EditorKeys::X);
    EXPECT_EQ(band->settings.pSkinRefQuad, nullptr);
    EXPECT_EQ(band->getParent(), level->layers[EditorLevel::LAYER_FRONT]);

    // The list made anew prepares another decoration.
    tap(EditorKeys::F1);
    // The row, the prepared decoration and the arguments are all looked up again, since those
    // found earlier belong to the list that has just been replaced.
    decorationRow = classListRow(*screen, u"SceneryTerrainDeco");
    ASSERT_NE(decorationRow, nullptr);
    band = preparedOf<SceneryTerrainDeco>(*decorationRow);
    ASSERT_NE(band, nullptr);
    openConstruct();
    ASSERT_EQ(arguments.size(), 4u);
    auto* terrainArgument = dynamic_cast<PropertyPointer*>(arguments[0]);
    ASSERT_NE(terrainArgument, nullptr);
    // A typed picture name or the address of a plain list (an object that exists) is nothing drawn: the argument
    // stays empty.
    ASSERT_TRUE(isLiveObject(level->terrainList));
    // Both entries name something that exists, a picture and a list, but neither is of a kind the
    // terrain argument takes. This shows that the argument checks what it finds and not just that
    // it finds something.
    for (const std::u16string& typed :
         {std::u16string(u"seaweed:0"), formatString(u"%llx", addressValue(level->terrainList))}) {
        terrainArgument->fromString(typed);
        EXPECT_EQ(terrainArgument->getPointer(), nullptr) << wideToUtf8(typed);
    }
    // An object is typed as its address in hexadecimal, and the argument turns the text back into
    // the pointer.
    terrainArgument->fromString(formatString(u"%llx", addressValue(terrain)));
    EXPECT_EQ(terrainArgument->getPointer(), terrain);
    arguments[1]->fromString(u"seaweed:0");
    // The arguments are filled by position: index 2 holds the columns and index 3 the flags.
    arguments[2]->fromString(u"12");
    arguments[3]->fromString(u"2");

    pointAt(V3(100, -150, 0));
    vyr->pFocusManager->setFocus(construct);
    tapWithCtrl(EditorKeys::X);
    EXPECT_EQ(band->getParent(), level->layers[EditorLevel::LAYER_FRONT]) << "constructed and placed";
    EXPECT_EQ(band->pTerrain.get(), terrain);
    // The picture is compared by address, so looking up the same name must lead to the quad that
    // the action stored.
    EXPECT_EQ(band->settings.pSkinRefQuad, EditorSkinnedObject::findQuad(u"seaweed:0"));
    EXPECT_EQ(band->settings.skinSegmentsX, 12);
    // The 2 here is no argument of the call, unlike the flags' 2 in the next check: the action
    // takes a count for the columns but none for the rows.
    EXPECT_EQ(band->settings.skinSegmentsY, 2);
    EXPECT_EQ(band->settings.skinFlags, 2);
    EXPECT_TRUE(band->canBuildBand());
}

TEST_F(EditorTest, CtrlXOnACallsRowRunsTheCallWithoutAGame)
{
    tap(EditorKeys::F2);
    ASSERT_EQ(editor->editedObject(), level);
    // A call that takes its action from the level's own panel is shown as an RPC row, and Ctrl+X
    // on that row runs it.
    auto* createDefaults = dynamic_cast<EditorRpcRow*>(panelRowNamed(u"createDefaultObjects"));
    ASSERT_NE(createDefaults, nullptr);
    // The role belongs to a running game. With none set, the call has to be carried out here and
    // not handed to a server.
    ASSERT_EQ(THEROLE, nullptr) << "the editor runs without a game";
    vyr->pFocusManager->setFocus(createDefaults);
    tapWithCtrl(EditorKeys::X);
    const auto* terrain = dynamic_cast<EditorTerrain*>(level->terrainList->firstChild);
    ASSERT_NE(terrain, nullptr) << "the level's default objects were made";
    // 256 vertices show that the call went all the way through, as the terrain made by it was
    // constructed too.
    EXPECT_EQ(terrain->segments, 256);
}

TEST_F(EditorTest, ADecorationsKeysChangeItsBandAndCtrlTEditsItsTerrain)
{
    level->local_createDefaultObjects();
    // The first object of the front layer is one of the bands that the default set places there.
    auto* band = dynamic_cast<SceneryTerrainDeco*>(static_cast<VyrBase*>(level->layers[EditorLevel::LAYER_FRONT]->firstChild));
    ASSERT_NE(band, nullptr);
    vyr->pFocusManager->setFocus(band);
    ASSERT_EQ(editor->editedObject(), band);
    // A reference, so the checks below see each key's change as soon as it is made.
    TerrainDecoSettings& settings = band->settings;
    // Later checks count from the columns the band started with, so they do not depend on the
    // default number.
    const int32_t columns = settings.skinSegmentsX;
    // Shift is held by script around the tap. The frame after the release lets the editor see it
    // raised, so that the next plain tap is not taken as a shifted one.
    const auto tapShifted = [this](int32_t key) {
        vyr->pInput->setScriptedCode(EditorKeys::LeftShift, true);
        tap(key);
        vyr->pInput->setScriptedCode(EditorKeys::LeftShift, false);
        frame();
    };
    // Four presses of C visit 3, 2, 1 and 0; Z steps through the profile bits; X toggles the upright normal.
    for (int32_t expected : {3, 2, 1, 0}) {
        tap(EditorKeys::C);
        // The mask picks the two lowest bits. The first press gives 3, so the count runs downward
        // and wraps around from 0.
        EXPECT_EQ(settings.skinFlags & 0x3, expected);
    }
    // The profile sits in the bits 0x18 and goes up in steps of 0x08, through 0x08, 0x10 and 0x18,
    // and then wraps to 0.
    for (int32_t expected : {0x08, 0x10, 0x18, 0}) {
        tap(EditorKeys::Z);
        EXPECT_EQ(settings.skinFlags & 0x18, expected);
    }
    tap(EditorKeys::X);
    // Both cycles above ended at 0, so the whole word can be compared: the upright bit is set, and
    // neither C nor Z has left any other bit behind.
    EXPECT_EQ(settings.skinFlags, 0x04);
    // W alone and S with Shift change different fields, one up by 1 and the other down by 1, so
    // Shift selects which nudge is moved.
    tap(EditorKeys::W);
    tapShifted(EditorKeys::S);
    EXPECT_EQ(settings.skinNudgeAbs.y, 1);
    EXPECT_EQ(settings.skinNudge.y, -1);
    tap(EditorKeys::Q);
    EXPECT_EQ(settings.skinSegmentsX, columns + 1);
    // The mesh has to follow the setting at once: a band that was not rebuilt would still have the
    // old number of knots along x.
    EXPECT_EQ(static_cast<int32_t>(band->band()->knotsX), columns + 1) << "the band is rebuilt";
    // The setting is put straight to its lowest edited value instead of being tapped down, and one
    // more A must leave it there.
    settings.skinSegmentsX = SceneryTerrainDeco::kFewestEditedSegmentsX;
    tap(EditorKeys::A);
    EXPECT_EQ(settings.skinSegmentsX, SceneryTerrainDeco::kFewestEditedSegmentsX);

    // Dragging moves the anchor; the band stands on the terrain point under it.
    const V3 anchor = band->anchorPosition;
    band->editorMoveBy(300, 0, 0);
    EXPECT_EQ(band->anchorPosition, anchor + V3(300, 0, 0));
    // The band's first segment is worked out from the anchor along the terrain's edges, so it must
    // be brought up to date whenever the anchor moves.
    EXPECT_EQ(band->settings.skinStartingSegmentX, band->terrainEdges()->segmentCoordinate(band->anchorPosition));

    tapWithCtrl(EditorKeys::T);
    EXPECT_EQ(editor->editedObject(), level->terrainList->firstChild);
}

TEST_F(EditorTest, TheEditorsShowClassConstructorsActionShowsTheClassList)
{
    // The property tree is made for the caller, who owns it. It has to live until the action has
    // run, because the action found below is part of it.
    std::unique_ptr<PropertyContainer> tree(editor->createPropertyTree());
    PropertyRPCBase* action = nullptr;
    for (ChildIterator it(tree.get()); !it.bDone; it.next()) {
        auto* property = static_cast<Property*>(it.current);
        // Other properties leave the earlier find untouched. One with the right name that is not a
        // call gives null, which the assertion below reports.
        action = property->name == u"showClassConstructors" ? dynamic_cast<PropertyRPCBase*>(property) : action;
    }
    ASSERT_TRUE(action && action->call);
    action->call->run();
    ASSERT_EQ(panelRows(), 1u);
    EXPECT_EQ(static_cast<Property*>(screen->propertyTreeList->firstChild)->name, u"CLASSES");
}

// The copy gets its own identity but shares what the original refers to: the navigator is linked,
// not copied along.
TEST_F(EditorTest, CtrlVCopiesTheObjectBesideItWithANewIdentitySharingItsReferences)
{
    auto* chick = place<EditorEnemyChick>(level->miscList, V3(40, 20, 0));
    auto* navigator = place<EditorNavigator>(level->miscList, V3(-40, 0, 0));
    chick->setNavigator(navigator);
    vyr->pFocusManager->setFocus(chick);
    tapWithCtrl(EditorKeys::V);
    // The navigator stood right after the chick until now, so finding a chick as the next sibling
    // shows that the copy was put between the two.
    auto* copy = dynamic_cast<EditorEnemyChick*>(static_cast<VyrBase*>(chick->next));
    ASSERT_NE(copy, nullptr) << "the copy follows its original";
    EXPECT_EQ(copy->position, chick->position + V3(10, -10, 0));
    EXPECT_NE(copy->editorObjectUID, chick->editorObjectUID);
    // The new identity must differ from those of all the objects in the list, not just from the
    // original's.
    EXPECT_NE(copy->editorObjectUID, navigator->editorObjectUID);
    EXPECT_EQ(copy->navigator(), navigator);
    EXPECT_EQ(vyr->pFocusManager->focused.get(), copy);

    // The focus has moved to the copy, so this flag is set on the object that the next Ctrl+V acts
    // on. The count stays at 3: the chick, its copy and the navigator.
    copy->bUnduplicatable = true;
    tapWithCtrl(EditorKeys::V);
    EXPECT_EQ(level->miscList->countChildren(), 3);
}

TEST_F(EditorTest, ASelectionTooLargeToCopyIsNotCopiedAndTheEditorSaysSo)
{
    // A small object selected with one that owns more level objects than a copy holds.
    auto* small = place(level->miscList, V3(40, 0, 0));
    auto* large = place(level->miscList, V3(-40, 0, 0));
    // Each stored level object takes more than 50 bytes.
    constexpr int kOwned = EditorGestures::kMostCopied / 50;
    // kMostCopied / 50 children at more than 50 bytes each add up to more than kMostCopied, so the
    // large object is over the limit however its own data is stored.
    for (int i = 0; i < kOwned; ++i) {
        place(large, V3(float(i), 0, 0));
    }
    // Too large an object gives null from duplicate() itself, so callers have to expect null
    // inside the editor as well.
    EXPECT_EQ(large->duplicate(), nullptr);
    // The large object alone, then the small one focused with the large one in its selection.
    const std::pair<EditorObject*, EditorObject*> selections[] = {{large, nullptr}, {small, large}};
    // In the second selection the focused object is small enough to be copied by itself. Nothing
    // at all may be copied, which shows that a selection is taken as a whole or not at all.
    for (const auto& [focused, chained] : selections) {
        vyr->pFocusManager->setFocus(focused);
        frame();
        // The selection is chained by hand after the focus has settled. In the first round the
        // chain is null and the focused object is the whole selection.
        focused->nextSelected = chained;
        tapWithCtrl(EditorKeys::V);
        EXPECT_EQ(level->miscList->countChildren(), 2) << "nothing is copied";
        EXPECT_EQ(screen->statusLine, u"Nothing was copied: an object of the selection takes more than 1 MiB.");
        // Cleared so that the second round cannot pass on the first round's message.
        screen->statusLine.clear();
    }
}

TEST_F(EditorTest, ReorderingPastTheEndOfALayerMovesIntoTheNextLayerButNotPastTheFrontmost)
{
    EditorLayer* rear = level->layers[EditorLevel::LAYER_REAR];
    EditorLayer* front = level->layers[EditorLevel::LAYER_FRONT];
    EditorLayer* frontmost = level->layers[EditorLevel::LAYER_FRONTPARALLAX];
    A99Object* first = place(rear);
    A99Object* second = place(rear);
    place(front);
    // One call moves an object by one step. The rear layer holds first and second, so this call
    // puts first behind second, and the next one, with no sibling left to pass, moves it to the
    // end of the front layer.
    first->moveProxyAfter(nullptr);
    EXPECT_EQ(rear->lastChild, first);
    first->moveProxyAfter(nullptr);
    EXPECT_EQ(front->lastChild, first);
    EXPECT_EQ(rear->firstChild, second);
    A99Object* top = place(frontmost);
    // There is no layer in front of this one, so the object stays where it is instead of leaving
    // the level.
    top->moveProxyAfter(nullptr);
    EXPECT_EQ(top->getParent(), frontmost);
    // The same rule backwards: second is now alone in the rear layer, so a step back takes it into
    // the layer behind, the rear parallax layer.
    second->moveProxyBefore(nullptr);
    EXPECT_EQ(level->layers[EditorLevel::LAYER_REARPARALLAX]->firstChild, second);
}

// The draw calls that rendering the object makes.
int32_t drawsOf(VyrBase& object)
{
    const GfxDevice& device = *vyr->pVyrGraphics->dxDevice;
    // The device's counter keeps running, so the count is the difference of two readings. The
    // object is rendered directly between them, without a frame, so nothing else adds to it.
    const int32_t before = device.drawCalls();
    object.render();
    return device.drawCalls() - before;
}

TEST_F(EditorTest, EachLayerDimsTheLayersBehindItOnlyInTheEditor)
{
    // The layer is empty, so the single draw call can come from nothing but its fill.
    EditorLayer* layer = level->layers[EditorLevel::LAYER_FRONT];
    EXPECT_EQ(drawsOf(*layer), 1) << "the quarter-black fill over the layers behind";
    THELEVEL = nullptr;
    EXPECT_EQ(drawsOf(*layer), 0) << "a level played in a game draws no fill";
}

// Each mark is proved by counting: the object is rendered before and after the one setting that
// should bring the mark out.
TEST_F(EditorTest, ATriggerShowsItsScreenWhenAskedAndARailDistanceShowsWhereItActs)
{
    place<EditorCameraRailNode>(level->cameraRailNodeList, V3(0, 0, 0));
    place<EditorCameraRailNode>(level->cameraRailNodeList, V3(1000, 0, 0));
    // Called when both nodes are in the list, so that whatever is worked out for the rail covers
    // the whole of it. Keep this order when nodes are added.
    level->netPostReplicate();
    auto* trigger = place<EditorTriggerPoint>(level->triggerList, V3(0, 50, 0));
    // 300 lies between the nodes at 0 and 1000, so there is a point on the rail for the trigger to
    // show.
    trigger->railActivationLength = 300;
    const int32_t plain = drawsOf(*trigger);
    trigger->bAlwaysShowRedArea = true;
    EXPECT_EQ(drawsOf(*trigger), plain + 1) << "the red screen where it fires";

    auto* crystal = place<EditorCrystal>(level->layers[EditorLevel::LAYER_FRONT], V3(0, 100, 0));
    // No distance has been set yet, so this count is the crystal without its line.
    const int32_t unset = drawsOf(*crystal);
    crystal->disappearRail.activationLength = 300;
    EXPECT_EQ(drawsOf(*crystal), unset + 1) << "the line to where it disappears";

    auto* animator = place<EditorAnimatorVasePolyp>(level->miscList, V3(-100, 0, 0));
    const int32_t alone = drawsOf(*animator);
    animator->setPlant(place<EditorBendingPlant>(level->layers[EditorLevel::LAYER_FRONT], V3(100, 0, 0)));
    // The check asks for more draw calls, not for an exact number, as an arrow may be drawn in
    // several pieces.
    EXPECT_GT(drawsOf(*animator), alone) << "the arrow to its plant";
}

TEST_F(EditorTest, AnOffsetterShowsTheRoutesOfItsFirstSpawnsBetweenItsBorders)
{
    auto* low = place<EditorBezierPath>(level->bezierList);
    auto* high = place<EditorBezierPath>(level->bezierList);
    // Both borders are single straight segments, one 100 above the other, so each route between
    // them is a single segment too.
    for (float x : {0.0f, 100.0f}) {
        low->addVertex(V3(x, 0, 0));
        high->addVertex(V3(x, 100, 0));
    }
    auto* offsetter = place<EditorBezierOffsetter>(level->bezierList);
    // The step is a share of the way from the first border to the second: 0.5 gives the routes at
    // 0, 0.5 and 1, which at 16 dashes each makes 48 draw calls.
    offsetter->offsetterStep = 0.5f;
    const int32_t alone = drawsOf(*offsetter);
    offsetter->setBorders(low, high);
    EXPECT_EQ(drawsOf(*offsetter), alone + 3 * 16) << "routes at 0, 0.5 and 1, each one segment of 16 dashes";
    // A step of 0 would never get from one border to the other, so no route may be drawn for it.
    offsetter->offsetterStep = 0;
    EXPECT_EQ(drawsOf(*offsetter), alone) << "no step, no routes";
    THELEVEL = nullptr;
    offsetter->offsetterStep = 0.5f;
    EXPECT_EQ(drawsOf(*offsetter), drawsOf(*low)) << "outside the editor only what a path draws";
}

// The mark of a tentacle's minimum extension lies on the mesh as its path bends it: as far along the path from the
// tentacle's root as the extension reaches.
TEST_F(EditorTest, ATentaclesMinimumExtensionIsMarkedOnTheBentMesh)
{
    auto* path = place<EditorBezierPath>(level->bezierList);
    // The path has a corner, so a mark placed in a straight line from the root would be far off
    // for the larger shares.
    for (const V3& vertex : {V3(0, 0, 0), V3(150, 0, 0), V3(150, 200, 0)}) {
        path->addVertex(vertex);
    }
    // Run once all vertices are in and before totalLength is read and the tentacle is built along
    // the path.
    path->onEditorChanged();
    auto* tentacle = place<EditorTentacle>(level->miscList, V3(-300, 50, 0));
    tentacle->setPath(path);
    // The two calls are made in this order after setPath(), and the mark is read from the mesh as
    // it stands after both.
    tentacle->netPostReplicate();
    tentacle->netPostReplicateLate();
    for (float share : {0.0f, 0.5f, 0.8f, 1.0f}) {
        tentacle->minimumExtension = share * path->totalLength;
        float heading = 0;
        // The path and the tentacle stand in different places, so the start of the path is taken
        // away and what remains is an offset from the root. The heading is an output that the call
        // requires and this test does not use.
        const V3 along = path->evaluate(tentacle->minimumExtension, &heading, true, true) -
                         path->evaluate(0, &heading, true, true);
        const V3 mark = tentacle->minimumExtensionPoint();
        // The tolerance of 8 units leaves room for a mesh that follows the curve in straight
        // pieces between its knots.
        EXPECT_TRUE(mark.isWithin(tentacle->position + along, 8))
            << share << ": " << mark.x << ", " << mark.y << " for " << along.x << ", " << along.y;
    }
}

// Along a stem the picture repeats once every picture width times the scaling: a tentacle's ends at its tip, a
// cave plant's starts at its base.
TEST_F(EditorTest, TentaclesAndCavePlantsRepeatTheirPictureOncePerScaledPictureWidth)
{
    auto* path = straightPath(640);
    auto* tentacle = place<EditorTentacle>(level->miscList);
    auto* plant = place<EditorCavePlant>(level->layers[EditorLevel::LAYER_FRONT]);
    tentacle->overallScaling = plant->overallScaling = 2;
    // Both stems go through the same steps and checks. The flag picks the object on which to call
    // setPath() and the end where the picture is anchored.
    for (EditorObject* stem : std::initializer_list<EditorObject*>{tentacle, plant}) {
        const bool isTentacle = stem == tentacle;
        isTentacle ? tentacle->setPath(path) : plant->setPath(path);
        stem->netPostReplicate();
        stem->netPostReplicateLate();
        auto* mesh = dynamic_cast<MeshSkin*>(stem->pSkin);
        ASSERT_NE(mesh, nullptr);
        // The 2 is the overall scaling set above. A picture 64 wide, for example, would repeat 640
        // / (2 * 64) = 5 times along a path of 640.
        const float repeats = path->totalLength / (2 * mesh->rectWidth);
        const float base = mesh->knot(0, 0).u;
        const float tip = mesh->knot(mesh->knotsX - 1, 0).u;
        EXPECT_NEAR(tip - base, repeats, 1e-3f) << (isTentacle ? "tentacle" : "cave plant");
        // With u growing from base to tip in both, the tentacle runs from minus the repeats up to
        // 0 and the cave plant from 0 up to the repeats.
        EXPECT_NEAR(isTentacle ? tip : base, 0, 1e-3f) << (isTentacle ? "tentacle" : "cave plant");
    }
}

TEST_F(EditorTest, WhileEditingATentacleMarksItsMinimumExtensionAndACavePlantPreviewsItsFruit)
{
    auto* path = straightPath(200);
    auto* tentacle = place<EditorTentacle>(level->miscList);
    tentacle->setPath(path);
    tentacle->netPostReplicate();
    tentacle->netPostReplicateLate();
    // The mark of the minimum extension belongs to the edited tentacle, so it is made the edited
    // object before the draw calls are counted.
    screen->editObject(tentacle);
    const int32_t labelled = drawsOf(*tentacle);
    tentacle->setPath(nullptr);
    // Two things change at once when the path is taken away: the mark goes, and the icon and name
    // come. Together they make one draw call more.
    EXPECT_EQ(drawsOf(*tentacle), labelled + 1)
        << "only a tentacle on a path marks its minimumExtension; one without shows its icon and name instead";

    auto* plant = place<EditorCavePlant>(level->layers[EditorLevel::LAYER_FRONT]);
    plant->setPath(path);
    plant->netPostReplicate();
    plant->netPostReplicateLate();
    const int32_t editing = drawsOf(*plant);
    // The plant is left as it is and just the open level is cleared, so the one draw call that
    // disappears is the preview.
    THELEVEL = nullptr;
    EXPECT_EQ(drawsOf(*plant), editing - 1) << "the fruit preview is drawn in the editor only";
}

// The number is the picture's index in editor_icons. A path and an offsetter share number 5; the
// other numbers in the table occur once.
TEST_F(EditorTest, EachLevelObjectClassShowsItsOwnIconInTheEditor)
{
    const struct {
        const char16_t* className;
        int32_t icon;
    } cases[] = {
        {u"A99Object", 0},
        {u"EditorTriggerPoint", 1},
        {u"EditorNavStatic", 2},
        {u"EditorCameraRailNode", 3},
        {u"EditorTerrain", 4},
        {u"EditorBezierPath", 5},
        {u"EditorBezierOffsetter", 5},
        {u"EditorNavigator", 6},
        {u"EditorNavGotoBezier", 7},
        {u"EditorHelperGrid", 9},
        {u"EditorEnemyMixer", 10},
        {u"EditorEnemyGroupDelay", 11},
        {u"EditorNavGlueToGrid", 12},
        {u"EditorNavGotoBezierSqueeze", 13},
        {u"EditorNavDelay", 15},
        {u"EditorCollisionCircle", 19},
        {u"EditorNavGlueToScenery", 20},
        {u"EditorNavGotoBezierAnchored", 21},
        {u"EditorAnimatorVasePolyp", 22},
        {u"EditorEnemyGroupFirstN", 24},
        {u"EditorEnemyGroupSimple", 25},
        {u"EditorNavAttack", 26},
    };
    for (const auto& c : cases) {
        // The classes are found by name and made by their factories, so the table covers classes
        // whose headers are not included here.
        const RuntimeClass* record = RuntimeClassManager::getInstance()->findByName(c.className);
        ASSERT_TRUE(record && record->factory) << "the class of icon " << c.icon;
        std::unique_ptr<EditorObject> object(static_cast<EditorObject*>(record->factory()));
        const VyrBase* icon = vyr->pResourceManager->find(false, formatString(u"editor_icons:%d", c.icon));
        // If the picture were not found, an object without an icon would match it, null against
        // null, and the case would pass.
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(object->editorSkin, icon) << c.icon;
    }
}

TEST_F(EditorTest, TheSkinPickerFiltersByTypedTextAndAClickChoosesTheSkinUnderThePointer)
{
    WorldMarkerLayer& picker = *screen->skinPicker;
    Skin* chosen = nullptr;
    // The picker works through a pair of functions, one reading the present choice and one storing
    // the new one. Here both use a local variable, so no object is needed to receive the skin.
    screen->openSkinPicker(nullptr, {[&] { return chosen; }, [&](VyrBase* r) { chosen = dynamic_cast<Skin*>(r); }},
                           &Skin::classRecord);
    frame();
    ASSERT_EQ(manager->topScreen, &picker);
    // Filtering hides items and leaves them in the picker's list, so the visible ones have to be
    // picked out by their flag on every call.
    const auto shown = [&picker] {
        std::vector<std::u16string> names;
        for (BasicLink* node = picker.firstChild; node; node = node->next) {
            const auto* item = static_cast<const Renderable*>(node);
            if (!item->bHidden) {
                names.push_back(static_cast<const EditorIconSprite*>(node)->name);
            }
        }
        return names;
    };
    const size_t all = shown().size();
    // The checks below compare the filtered list with the full one, so the full list must be large
    // enough to be narrowed.
    ASSERT_GT(all, 10u);
    // Characters are sent one a frame, as they would arrive when typed.
    for (char16_t c : std::u16string(u"edi")) {
        vyr->pInput->onCharacter(c);
        frame();
    }
    const std::vector<std::u16string> filtered = shown();
    ASSERT_FALSE(filtered.empty());
    EXPECT_LT(filtered.size(), all);
    for (const std::u16string& name : filtered) {
        EXPECT_TRUE(name.starts_with(u"edi")) << wideToUtf8(name);
    }
    // 8 is the backspace character. After one of them the full list is back, so it clears the
    // typed text instead of taking off a single letter.
    vyr->pInput->onCharacter(8);
    frame();
    EXPECT_EQ(shown().size(), all);
    // Typing and clearing narrow the view but must not choose anything; that is left to the click.
    EXPECT_EQ(chosen, nullptr);

    // A click on a skin chooses it and closes the picker; the editor keeps the picker for the next time.
    const auto* first = static_cast<const EditorIconSprite*>(picker.firstChild);
    // The filter has been cleared, so the first item is visible again and can be hit at its own
    // position.
    pointAt(first->position);
    click();
    frame();
    EXPECT_EQ(chosen, first->resource);
    EXPECT_EQ(manager->topScreen, level);
}

TEST_F(EditorTest, AMovedTriggerFiresWhereTheRailPassesClosestToIt)
{
    place<EditorCameraRailNode>(level->cameraRailNodeList, V3(0, 0, 0));
    place<EditorCameraRailNode>(level->cameraRailNodeList, V3(1000, 0, 0));
    level->netPostReplicate();
    auto* trigger = place<EditorTriggerPoint>(level->triggerList, V3(0, 50, 0));
    // The trigger goes from (0, 50) to (300, 70). The rail runs along y = 0 from x = 0, so its
    // closest point is (300, 0), which lies 300 along it; the height plays no part.
    trigger->editorMoveBy(300, 20, 0);
    EXPECT_EQ(trigger->position, V3(300, 70, 0));
    EXPECT_FLOAT_EQ(trigger->railActivationLength, 300);
}

TEST_F(EditorTest, ARailKeySetsWhereACrystalOrTentacleActsToTheRailPointNearestThePointer)
{
    place<EditorCameraRailNode>(level->cameraRailNodeList, V3(-300, 0, 0));
    place<EditorCameraRailNode>(level->cameraRailNodeList, V3(300, 0, 0));
    level->netPostReplicate();
    auto* crystal = place<EditorCrystal>(level->layers[EditorLevel::LAYER_FRONT], V3(0, 100, 0));
    auto* tentacle = place<EditorTentacle>(level->miscList, V3(0, -100, 0));
    const struct {
        EditorObject* object;
        int32_t key;
        // A reference, so the value is read after the key has changed it. Key A sets where a
        // crystal disappears but where a tentacle appears, whose disappearing is on B.
        const EditorRail& rail;
        float pointerX;
    } cases[] = {
        {crystal, EditorKeys::A, crystal->disappearRail, -100},
        {tentacle, EditorKeys::A, tentacle->appearRail, 50},
        {tentacle, EditorKeys::B, tentacle->disappearRail, 150},
    };
    for (const auto& c : cases) {
        vyr->pFocusManager->setFocus(c.object);
        pointAt(V3(c.pointerX, 30, 0));
        tap(c.key);
        // The rail starts at x = -300, so the distance along it is the pointer's x plus 300: -100
        // gives 200, 50 gives 350 and 150 gives 450. The pointer is held 30 above the rail to show
        // that the nearest point is taken.
        EXPECT_NEAR(c.rail.activationLength, c.pointerX + 300, 2) << c.pointerX;
    }
}

TEST_F(EditorTest, CtrlLAddsATriggerTargetInTheFirstFreePlaceOrTheLastAndRemovesOneThatIsThere)
{
    auto* trigger = place<EditorTriggerPoint>(level->triggerList);
    std::vector<A99Object*> objects;
    // One object more than there are places, so that the last one finds them all taken.
    for (size_t i = 0; i <= EditorTriggerPoint::kTargetCount; ++i) {
        objects.push_back(place(level->miscList, V3(static_cast<float>(i) * 40, -100, 0)));
    }
    for (A99Object* object : objects) {
        trigger->toggleTarget(object);
    }
    EXPECT_EQ(trigger->target(0), objects[0]);
    EXPECT_EQ(trigger->target(EditorTriggerPoint::kTargetCount - 1), objects.back()) << "the last place is replaced";
    // Toggling an object that is already a target removes it. The later ones close the gap, so the
    // free place is at the end and not in the middle.
    trigger->toggleTarget(objects[3]);
    EXPECT_EQ(trigger->target(3), objects[4]) << "the later targets move up";
    EXPECT_EQ(trigger->target(EditorTriggerPoint::kTargetCount - 1), nullptr);

    vyr->pFocusManager->setFocus(trigger);
    // The last step goes through the key and the pointer instead of the direct call, and the
    // removed object must land in the place that has just become free.
    pointAt(objects[3]->position);
    tapWithCtrl(EditorKeys::L);
    EXPECT_EQ(trigger->target(EditorTriggerPoint::kTargetCount - 1), objects[3]);
}

TEST_F(EditorTest, CtrlLLinksTheObjectUnderThePointerIntoTheFocusedObjectsReferences)
{
    // Each kind of object decides for itself what a link means: a mixer takes enemies as its
    // types, an offsetter takes paths as its borders.
    auto* mixer = place<EditorEnemyMixer>(level->miscList, V3(-300, 150, 0));
    std::vector<EditorEnemy*> chicks;
    for (int i = 0; i < 4; ++i) {
        chicks.push_back(place<EditorEnemyChick>(level->miscList, V3(float(i) * 80 - 200, -100, 0)));
    }
    vyr->pFocusManager->setFocus(mixer);
    // Four chicks for three types: the first three fill the places, and the fourth replaces the
    // third, so chicks[2] is no longer used.
    for (EditorEnemy* chick : chicks) {
        pointAt(chick->position);
        tapWithCtrl(EditorKeys::L);
    }
    EXPECT_EQ(mixer->type(0), chicks[0]);
    EXPECT_EQ(mixer->type(1), chicks[1]);
    EXPECT_EQ(mixer->type(2), chicks[3]) << "the last type is replaced";

    auto* offsetter = place<EditorBezierOffsetter>(level->bezierList, V3(300, 150, 0));
    auto* first = place<EditorBezierPath>(level->bezierList, V3(-200, 100, 0));
    auto* second = place<EditorBezierPath>(level->bezierList, V3(0, 100, 0));
    vyr->pFocusManager->setFocus(offsetter);
    for (EditorBezierPath* path : {first, second}) {
        pointAt(path->position);
        tapWithCtrl(EditorKeys::L);
    }
    EXPECT_EQ(offsetter->firstBorder(), first);
    EXPECT_EQ(offsetter->secondBorder(), second);

    // The chick lies under the pointer while the offsetter has the focus. An object of the wrong
    // kind must be passed over even though the last place can be replaced.
    pointAt(chicks[2]->position);
    tapWithCtrl(EditorKeys::L);
    EXPECT_EQ(offsetter->secondBorder(), second) << "an enemy is no border";
}

TEST_F(EditorTest, DraggingWithBHeldBendsAPlantByTheAngleThePointerTurns)
{
    auto* plant = place<EditorBendingPlant>(level->layers[EditorLevel::LAYER_FRONT], V3(0, 0, 0));
    plant->netPostReplicate();
    vyr->pFocusManager->setFocus(plant);
    // Seen from the plant at the origin the pointer starts at angle 0 and ends at (0, 10), a
    // quarter turn, so the bend is half pi.
    pointAt(V3(10, 0, 0));
    // B goes down before the mouse button and comes up after it, so the whole drag counts as
    // bending and no part of it moves the plant.
    vyr->pInput->setScriptedCode(EditorKeys::B, true);
    mouseButton(true);
    pointAt(V3(0, 10, 0));
    mouseButton(false);
    vyr->pInput->setScriptedCode(EditorKeys::B, false);
    // At a distance of 10 units, an error of one unit in the pointer's place already turns the
    // angle by about 0.1, hence the wide tolerance.
    EXPECT_NEAR(plant->baseBendAngle, kHalfPi, 0.2f);
    EXPECT_EQ(plant->position, V3(0, 0, 0)) << "bending does not move it";
}

TEST_F(EditorTest, HoldingTSetsACircleRadiusToThePointersDistance)
{
    auto* circle = place<EditorCollisionCircle>(level->collisionList, V3(-100, 0, 0));
    vyr->pFocusManager->setFocus(circle);
    // The pointer stands straight above the centre, at (-100, 80) over (-100, 0), so the distance
    // is 80 and does not mix up with its x coordinate.
    pointAt(V3(-100, 80, 0));
    tap(EditorKeys::T);
    EXPECT_NEAR(circle->circleRadius, 80, 1.5f);
}

TEST_F(EditorTest, HoldingAWhileThePointerMovesPaintsTheTopEdgeAndSSmoothsItInOnePass)
{
    auto* terrain = place<EditorTerrain>(level->terrainList);
    // Five vertices 100 apart stand at x = -200, -100, 0, 100 and 200, so the stroke below runs
    // from the first to the last.
    terrain->resizeTerrain(5, 100);
    vyr->pFocusManager->setFocus(terrain);
    // A is held across both pointer moves, so the vertices passed between the two points are
    // painted as well, each at the height of the line there: 25 lower for every 100 to the right.
    vyr->pInput->setScriptedCode(EditorKeys::A, true);
    pointAt(V3(-200, 200, 0));
    pointAt(V3(200, 100, 0));
    vyr->pInput->setScriptedCode(EditorKeys::A, false);
    frame();
    const float painted[] = {200, 175, 150, 125, 100};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(terrain->heights[0][i], painted[i], 2) << i;
        EXPECT_NEAR(terrain->heights[1][i], 0, 0.01f) << "the bottom edge is not painted";
    }
    // Raises the middle vertex of the top edge to a peak for the smoothing to work on; kKeep
    // leaves the bottom edge as it is.
    terrain->setVertexHeights(2, 400, EditorTerrain::kKeep);
    const float before = terrain->heights[0][1];
    tap(EditorKeys::S);
    // Each vertex takes the mean of its neighbours, the left one already smoothed.
    const float one = (terrain->heights[0][0] + 400) / 2;
    // With the painted heights this gives (200 + 400) / 2 = 300, then (300 + 125) / 2 = 212.5,
    // then (212.5 + 100) / 2 = 156.25. A pass that read just the old heights would give 150 for
    // the second vertex's right neighbour instead of 212.5 and 156.25 along the way.
    const float two = (one + 125) / 2;
    EXPECT_NEAR(terrain->heights[0][1], one, 2) << before;
    EXPECT_NEAR(terrain->heights[0][2], two, 2);
    EXPECT_NEAR(terrain->heights[0][3], (two + terrain->heights[0][4]) / 2, 2);
}

TEST_F(EditorTest, ConstructBuildsTheDefaultTerrainACosineValleyOverAFlatBottom)
{
    auto* terrain = place<EditorTerrain>(level->terrainList);
    terrain->local_construct();
    ASSERT_EQ(terrain->segments, 256);
    EXPECT_EQ(terrain->segmentSpacing, 32);
    // 256 vertices have 255 gaps between them, so the width is 255 * 32 = 8160.
    EXPECT_FLOAT_EQ(terrain->totalWidth, 255 * 32);
    // The top edge follows 400 + 300 * cos(2 pi * i / 255): 700 at both ends and close to 100 in
    // the middle. No vertex lies exactly at half the period, so vertex 127 is a little above 100.
    const struct {
        size_t vertex;
        float top;
    } cases[] = {{0, 700}, {64, 400 + 300 * std::cos(kTwoPi * 64 / 255)}, {127, 100.01f}, {255, 700}};
    for (const auto& c : cases) {
        EXPECT_NEAR(terrain->heights[0][c.vertex], c.top, 0.05f) << c.vertex;
        EXPECT_EQ(terrain->heights[1][c.vertex], 0) << c.vertex;
    }
    EXPECT_NEAR(terrain->totalHeight, 700, 0.01f);
    // Vertex 10 is on the way down into the valley, so its heading must be negative; headings left
    // from before the construction would not show this.
    EXPECT_LT(terrain->headings[0][10], 0) << "the slopes follow the new edge";
}

TEST_F(EditorTest, AResizedTerrainTellsTheObjectsThatLinkToIt)
{
    struct Dependent : VyrBase {
        bool handleEvent(Event& event) override
        {
            // Counts the notices that come through this very link; the comparison adds 1 or 0, so
            // other events leave the number alone.
            notified += event.code == Event::NOTIFY && event.link == &terrain;
            return true;
        }
        // The link is made with the object that holds it, which is how a notice about the terrain
        // finds its way to handleEvent().
        ObjectLink terrain{this};
        int notified = 0;
    } dependent;
    auto* terrain = place<EditorTerrain>(level->terrainList);
    dependent.terrain.set(terrain);
    terrain->resizeTerrain(8, 16);
    // Changing the number of vertices and their spacing in one call must send one notice, not one
    // for each.
    EXPECT_EQ(dependent.notified, 1);
}

TEST_F(EditorTest, TheDefaultSetIsATerrainWithThreeBandsARailOfThreeNodesAndAMarker)
{
    level->local_createDefaultObjects();
    const auto* terrain = dynamic_cast<EditorTerrain*>(level->terrainList->firstChild);
    ASSERT_TRUE(terrain);
    EXPECT_EQ(terrain->segments, 256) << "the terrain was constructed";
    std::vector<std::u16string> front;
    for (ChildIterator it(level->layers[EditorLevel::LAYER_FRONT]); !it.bDone; it.next()) {
        front.push_back(it.current->getClass()->getName());
        // The variant class passes this cast too, so all three bands are checked against the
        // terrain.
        if (auto* band = dynamic_cast<SceneryTerrainDeco*>(it.current)) {
            EXPECT_EQ(band->pTerrain.get(), terrain);
            EXPECT_TRUE(band->band()) << "its band was built before it was placed";
        }
    }
    // The order is part of the expectation: objects later in the list are the ones that
    // moveProxyAfter() moves toward.
    const std::vector<std::u16string> expected = {u"SceneryTerrainDecoVariant", u"SceneryTerrainDeco",
                                                  u"SceneryTerrainDeco", u"A99Object"};
    EXPECT_EQ(front, expected);
    const float w = float(vyr->pVyrGraphics->virtualWidth);
    const float h = float(vyr->pVyrGraphics->virtualHeight);
    // The nodes stand one screen width apart. On a screen 800 wide, for example, they would be at
    // -400, 400 and 1200, all at half the screen's height.
    const struct {
        float x;
        int32_t type;
    } nodes[] = {{-w / 2, EditorCameraRailNode::NODE_PLAIN},
                 {w / 2, EditorCameraRailNode::NODE_WAVE_START},
                 {w * 1.5f, EditorCameraRailNode::NODE_WAVE_START}};
    // The iterator is advanced by hand beside the table, so the final check on bDone proves that
    // there is no fourth node.
    ChildIterator it(level->cameraRailNodeList);
    for (const auto& n : nodes) {
        ASSERT_FALSE(it.bDone);
        auto* node = static_cast<EditorCameraRailNode*>(it.current);
        EXPECT_EQ(node->position, V3(n.x, h / 2, 0));
        EXPECT_EQ(node->nodeType, n.type);
        it.next();
    }
    EXPECT_TRUE(it.bDone);
}

TEST_F(EditorTest, APathIsDrawnWithAddStraightenCloseAndDropKeys)
{
    auto* path = place<EditorBezierPath>(level->bezierList);
    vyr->pFocusManager->setFocus(path);
    // Each press of A adds a vertex where the pointer is, so the order of the presses is the order
    // of the vertices.
    for (const V3& at : {V3(0, 50, 0), V3(80, 90, 0), V3(200, -30, 0)}) {
        pointAt(at);
        tap(EditorKeys::A);
    }
    ASSERT_EQ(path->vertexCount(), 3);
    EXPECT_NEAR(path->vertexAt(1)->vertex.x, 80, 1.5f);
    tap(EditorKeys::L);
    // The straightened vertices lie at x = 0, 80 and 200. Each tangent is a quarter of the segment
    // that follows, 80 / 4 and 120 / 4; the last vertex has none after it and takes the 30 of the
    // one before.
    const float tangents[] = {20, 30, 30};
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(path->vertexAt(i)->vertex.y, 0) << i;
        EXPECT_NEAR(path->vertexAt(i)->tangent.x, tangents[i], 0.5f) << i;
    }
    EXPECT_NEAR(path->totalLength, 200, 2) << "the straightened path is as long as its chord";
    tap(EditorKeys::C);
    EXPECT_TRUE(path->bLooping);
    // Closing adds the segment from the last vertex back to the first, so three vertices have
    // three segments instead of two.
    EXPECT_EQ(path->segmentCount(), 3);
    tap(EditorKeys::D);
    EXPECT_EQ(path->vertexCount(), 2);
    // Of a loop of three, the segments to and from the dropped vertex go, and the one between the
    // remaining two is left, although the path is still marked as looping.
    EXPECT_EQ(path->segmentCount(), 1) << "the last vertex goes with both its segments";
    EXPECT_TRUE(path->bLooping);
    tap(EditorKeys::D);
    EXPECT_EQ(path->vertexCount(), 2) << "a path keeps two vertices";
}

TEST_F(EditorTest, SavingWritesTheLevelThatReadsBackAsItWas)
{
    // The identities are set by hand to values that can be recognised after reading, so an object
    // numbered afresh would be noticed.
    place(level->miscList, V3(12, 34, 0))->editorObjectUID = 7;
    place(level->layers[EditorLevel::LAYER_FRONT], V3(-5, 6, 0))->editorObjectUID = 8;
    screen->saveFileName = utf8ToWide((folder.path / "saved.lev").string());
    ASSERT_TRUE(screen->save());
    // The next free identity is stored with the level. If it started again from a lower number,
    // objects added after opening could share an identity with saved ones.
    const int32_t nextUID = editor->nextEditorObjectUID;
    const std::string bytes = readFile(folder.path / "saved.lev");
    std::u16string error;
    std::unique_ptr<EditorLevel> again(
        LevelFile::read(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), error));
    ASSERT_NE(again, nullptr) << wideToUtf8(error);
    const auto* kept = dynamic_cast<const EditorObject*>(static_cast<VyrBase*>(again->miscList->firstChild));
    const auto* scenery =
        dynamic_cast<const EditorObject*>(static_cast<VyrBase*>(again->layers[EditorLevel::LAYER_FRONT]->firstChild));
    ASSERT_TRUE(kept && scenery);
    EXPECT_EQ(kept->editorObjectUID, 7);
    EXPECT_EQ(kept->position, V3(12, 34, 0));
    EXPECT_EQ(scenery->editorObjectUID, 8);
    EXPECT_EQ(scenery->position, V3(-5, 6, 0));
    EXPECT_EQ(again->editor->nextEditorObjectUID, nextUID);

    // The folder does not exist, so the file cannot be written, and save() has to report that by
    // its result.
    screen->saveFileName = utf8ToWide((folder.path / "no-such-folder" / "saved.lev").string());
    EXPECT_FALSE(screen->save());
}

TEST_F(EditorTest, ALevelThatWouldNotReadBackIsNotSavedAndTheOldFileStays)
{
    screen->saveFileName = utf8ToWide((folder.path / "kept.lev").string());
    // A good file is saved first, so there is something that a refused save could damage.
    ASSERT_TRUE(screen->save());
    const std::string before = readFile(folder.path / "kept.lev");
    // A terrain needs two vertices at least; a terrain with none is not a level's, even in the editor.
    place<EditorTerrain>(level->terrainList);
    // Saving reads the level back as a trial, which makes objects. The counter is kept here to
    // show that these use up no identities of the level being edited.
    const int32_t nextUID = editor->nextEditorObjectUID;
    EXPECT_FALSE(screen->save());
    EXPECT_NE(screen->statusLine.find(u"a terrain of fewer than two vertices"), std::u16string::npos)
        << wideToUtf8(screen->statusLine);
    // The old bytes are all still there, so the refusal must come before the file is touched.
    EXPECT_EQ(readFile(folder.path / "kept.lev"), before);
    EXPECT_EQ(editor->nextEditorObjectUID, nextUID) << "the trial read takes no identities";
}

// A trigger may only name objects that build something in a game; a plain level object builds nothing. The author's
// level is saved all the same, with the trigger named, and reads back for editing but not for a game.
TEST_F(EditorTest, ALevelWithAnUnfinishedObjectIsSavedAndTheObjectNamed)
{
    auto* trigger = place<EditorTriggerPoint>(level->triggerList);
    trigger->setTarget(0, place(level->miscList));
    screen->saveFileName = utf8ToWide((folder.path / "unfinished.lev").string());
    ASSERT_TRUE(screen->save()) << wideToUtf8(screen->statusLine);
    // The message gives the class and the identity, so the author can tell which of several
    // triggers is meant.
    EXPECT_NE(screen->statusLine.find(formatString(u"A game refuses it until these are finished: EditorTriggerPoint "
                                                   u"%d: a trigger target that spawns nothing a level places.",
                                                   trigger->editorObjectUID)),
              std::u16string::npos)
        << wideToUtf8(screen->statusLine);
    const std::string bytes = readFile(folder.path / "unfinished.lev");
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    std::u16string error;
    // The same bytes are read twice. The use given here accepts unfinished objects; the call
    // without one applies the rules of a game and refuses them.
    std::unique_ptr<EditorLevel> edited(LevelFile::read(data, bytes.size(), error, LevelFile::Use::Edit));
    EXPECT_NE(edited, nullptr) << wideToUtf8(error);
    std::unique_ptr<EditorLevel> played(LevelFile::read(data, bytes.size(), error));
    EXPECT_EQ(played, nullptr);
    EXPECT_NE(error.find(u"a trigger target that spawns nothing"), std::u16string::npos) << wideToUtf8(error);
}

// A group that would make no enemy in a game is named on saving, beside the unfinished objects, and the level still
// plays: the bare group (which holds no enemy at all), a simple group without members, groups of no instances and
// groups that release none of their instances.
// Groups that make enemies are not named.
TEST_F(EditorTest, GroupsThatWouldMakeNoEnemyAreNamedWhenSavedAndTheLevelStillPlays)
{
    auto* chick = place<EditorEnemyChick>(level->miscList);
    auto* bare = place<EditorEnemyGroup>(level->miscList);
    auto* noMembers = place<EditorEnemyGroupSimple>(level->miscList);
    // The member is in place 3 and the places before it are empty, so a group counts as having
    // members wherever they stand.
    place<EditorEnemyGroupSimple>(level->miscList)->setMember(3, chick);
    auto* noDelayed = place<EditorEnemyGroupDelay>(level->miscList);
    // This group has no enemy set either, yet the message names the number of instances, so one
    // reason is given for each group.
    noDelayed->instancesToSpawn = 0;
    auto* noFirst = place<EditorEnemyGroupFirstN>(level->miscList);
    noFirst->instancesToSpawn = 0;
    auto* noBatch = place<EditorEnemyGroupDelay>(level->miscList);
    noBatch->setContainedEnemy(chick);
    // From here on the groups do have an enemy, so the number released is the one thing that keeps
    // them from making any.
    noBatch->batchCount = 0;
    auto* noneOfN = place<EditorEnemyGroupFirstN>(level->miscList);
    noneOfN->setContainedEnemy(chick);
    // A negative number releases none, just as 0 does; the message says "not above 0" to cover
    // both.
    noneOfN->numberN = -1;
    // This group and the next keep the values they are made with and have an enemy, so they must
    // not appear in the message.
    place<EditorEnemyGroupDelay>(level->miscList)->setContainedEnemy(chick);
    place<EditorEnemyGroupFirstN>(level->miscList)->setContainedEnemy(chick);
    screen->saveFileName = utf8ToWide((folder.path / "empty.lev").string());
    ASSERT_TRUE(screen->save()) << wideToUtf8(screen->statusLine);
    // Making no enemy is a remark, not a refusal, so the sentence about what a game refuses has to
    // be absent.
    EXPECT_EQ(screen->statusLine.find(u"refuses"), std::u16string::npos) << wideToUtf8(screen->statusLine);
    const std::u16string named = formatString(
        u" These make no enemy in a game: EditorEnemyGroup %d: a bare enemy group, which holds no enemy (a delay, "
        u"first-N or simple group holds them); EditorEnemyGroupSimple %d: a group without members; "
        u"EditorEnemyGroupDelay %d: a group of no instances; EditorEnemyGroupFirstN %d: a group of no instances; "
        u"EditorEnemyGroupDelay %d: a group that releases none (batchCount not above 0); EditorEnemyGroupFirstN %d: a "
        u"group that releases none (numberN not above 0).",
        bare->editorObjectUID, noMembers->editorObjectUID, noDelayed->editorObjectUID, noFirst->editorObjectUID,
        noBatch->editorObjectUID, noneOfN->editorObjectUID);
    // The list follows the order in which the groups were placed. As the line must end with it, a
    // group wrongly named after these would fail the check.
    EXPECT_TRUE(screen->statusLine.ends_with(named)) << wideToUtf8(screen->statusLine);
    const std::string bytes = readFile(folder.path / "empty.lev");
    std::u16string error;
    // Read without naming a use, as for a game, which shows that the remark has no effect on
    // playing.
    std::unique_ptr<EditorLevel> played(
        LevelFile::read(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), error));
    EXPECT_NE(played, nullptr) << wideToUtf8(error);
}

// Only an edit changes the level: frames passing (every object's clock runs), the view moved and the class list
// shown (its prepared objects take identities) leave it as it was opened; an object moved changes it, and saving
// makes it unchanged again.
TEST_F(EditorTest, TheLevelIsChangedOnlyByAnEditAndOnlyUntilItIsSaved)
{
    auto* object = place(level->miscList, V3(12, 34, 0));
    // The object placed above would count as an edit, so the present state is taken as the
    // starting point here.
    screen->markUnchanged();
    for (int i = 0; i < 5; ++i) {
        frame();
    }
    editor->setEditorCamera(50, -20, -800);
    tap(EditorKeys::F1);
    EXPECT_FALSE(screen->changed());
    // One unit is enough: the comparison is about any difference, not about a large one.
    object->editorMoveBy(1, 0, 0);
    EXPECT_TRUE(screen->changed());
    screen->saveFileName = utf8ToWide((folder.path / "changed.lev").string());
    ASSERT_TRUE(screen->save());
    frame();
    EXPECT_FALSE(screen->changed());
    // Running clocks must not count as an edit, yet looking for changes may not stop them either:
    // the object's time must still be above 0 afterwards.
    EXPECT_GT(object->timeInState, 0) << "the clocks are put back";
}

}  // namespace
TEST_F(EditorTest, TheDefaultObjectsSaveAndReadBackWithTheirBandsOnTheTerrain)
{
    level->local_createDefaultObjects();
    screen->saveFileName = utf8ToWide((folder.path / "saved.lev").string());
    ASSERT_TRUE(screen->save()) << wideToUtf8(screen->statusLine);
    const std::string bytes = readFile(folder.path / "saved.lev");
    std::u16string error;
    std::unique_ptr<EditorLevel> again(
        LevelFile::read(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), error));
    ASSERT_NE(again, nullptr) << wideToUtf8(error);
    // The bands must point at the terrain of the level just read, not at the one they were saved
    // from, so the comparison is made within the new level.
    const VyrBase* terrain = static_cast<VyrBase*>(again->terrainList->firstChild);
    int bands = 0;
    for (ChildIterator it(again->layers[EditorLevel::LAYER_FRONT]); !it.bDone; it.next()) {
        if (const auto* band = dynamic_cast<const SceneryTerrainDeco*>(it.current)) {
            ++bands;
            EXPECT_EQ(band->pTerrain.get(), terrain);
            ASSERT_NE(band->band(), nullptr);
            EXPECT_FALSE(band->band()->knots.empty()) << "the band was built along the terrain";
        }
    }
    EXPECT_EQ(bands, 3);

    // A decoration that a file sets on something other than a terrain strip, or without a picture, is refused.
    auto* band = dynamic_cast<SceneryTerrainDeco*>(static_cast<VyrBase*>(again->layers[EditorLevel::LAYER_FRONT]->firstChild));
    ASSERT_NE(band, nullptr);
    // The last object of the front layer is the plain marker: something drawn, but no terrain.
    auto* marker = static_cast<Renderable*>(static_cast<VyrBase*>(again->layers[EditorLevel::LAYER_FRONT]->lastChild));
    // Writes the level as it stands now and reads it back. The message is checked as well, so a
    // refusal for some other reason does not count.
    const auto refused = [&again] {
        const std::vector<uint8_t> written = LevelFile::write(*again);
        std::u16string problem;
        std::unique_ptr<EditorLevel> read(LevelFile::read(written.data(), written.size(), problem));
        return read == nullptr && problem.find(u"terrain decoration") != std::u16string::npos;
    };
    band->setTerrain(marker);
    EXPECT_TRUE(refused());
    // The right terrain is put back first, so the picture is the one thing that can cause the
    // second refusal.
    band->setTerrain(static_cast<Renderable*>(const_cast<VyrBase*>(terrain)));
    band->settings.pSkinRefQuad = nullptr;
    EXPECT_TRUE(refused());
}

// A decoration that cannot be built is refused by the level's checks, which run before any object of the file is
// built, and an anchor that is not a number stands on the terrain's first point.
TEST_F(EditorTest, ADamagedDecorationInAFileIsRefusedBeforeItIsBuiltAndANaNAnchorStaysOnTheTerrain)
{
    // Stays in force for the whole case: a damaged decoration has to come back as a reading error,
    // not as a fatal one raised while it is being built.
    FatalErrorTrap trap;
    level->local_createDefaultObjects();
    auto* band =
        dynamic_cast<SceneryTerrainDeco*>(static_cast<VyrBase*>(level->layers[EditorLevel::LAYER_FRONT]->firstChild));
    ASSERT_NE(band, nullptr);
    // A copy, from which each round starts, so that every refusal is due to one spoiled setting.
    const TerrainDecoSettings kept = band->settings;
    const auto readBack = [this](std::u16string& error) {
        const std::vector<uint8_t> written = LevelFile::write(*level);
        return std::unique_ptr<EditorLevel>(LevelFile::read(written.data(), written.size(), error));
    };
    // The plus turns each lambda into a plain function pointer. Both then have the same type,
    // which a braced list in a range loop needs.
    for (void (*spoil)(TerrainDecoSettings&) : {+[](TerrainDecoSettings& s) { s.pSkinRefQuad = nullptr; },
                                                +[](TerrainDecoSettings& s) { s.skinSegmentsX = 1; }}) {
        band->settings = kept;
        spoil(band->settings);
        std::u16string error;
        // Declared outside the check below, as the statement inside EXPECT_NO_THROW has a scope of
        // its own and the result is needed after it.
        std::unique_ptr<EditorLevel> read;
        EXPECT_NO_THROW(read = readBack(error));
        EXPECT_EQ(read, nullptr);
        EXPECT_NE(error.find(u"terrain decoration"), std::u16string::npos);
    }
    // The sound settings are restored, so the anchor is the one damaged value in the level that is
    // read next.
    band->settings = kept;
    band->anchorPosition.x = std::numeric_limits<float>::quiet_NaN();
    std::u16string error;
    std::unique_ptr<EditorLevel> read = readBack(error);
    ASSERT_NE(read, nullptr) << wideToUtf8(error);
    const auto* readBand =
        dynamic_cast<SceneryTerrainDeco*>(static_cast<VyrBase*>(read->layers[EditorLevel::LAYER_FRONT]->firstChild));
    ASSERT_NE(readBand, nullptr);
    // Every ordered comparison with a NaN is false, so limiting the coordinate to the terrain has
    // to deal with it explicitly; the result must be a segment that exists, here the first.
    EXPECT_EQ(readBand->settings.skinStartingSegmentX, 0);
}
