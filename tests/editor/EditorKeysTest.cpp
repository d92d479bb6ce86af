// The keys each level object class answers in the editor, the class list's placing of every class, and what a
// change, a lost focus and the editor's own keys do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <regex>
#include <set>

#include "EditorFixture.h"
#include "core/ChildIterator.h"
#include "core/PropertyContainer.h"
#include "core/PropertyPointer.h"
#include "core/ResourceManager.h"
#include "core/ResourceNames.h"
#include "core/RuntimeClassManager.h"
#include "editor/EditorClassRow.h"
#include "editor/EditorIconSprite.h"
#include "editor/EditorPointerRow.h"
#include "editor/WorldMarkerLayer.h"
#include "effects/MeshSkin.h"
#include "level/EditorBendingPlant.h"
#include "level/EditorBezierPath.h"
#include "level/EditorBezierSkin.h"
#include "level/EditorBezierVertex.h"
#include "level/EditorCameraRailNode.h"
#include "level/EditorCavePlant.h"
#include "level/EditorCollisionCircle.h"
#include "level/EditorCrystal.h"
#include "level/EditorEnemyChick.h"
#include "level/EditorHelperGrid.h"
#include "level/EditorKeys.h"
#include "level/EditorLayer.h"
#include "level/EditorNavGlueToGrid.h"
#include "level/EditorNavigator.h"
#include "level/EditorSkinnedObject.h"
#include "level/EditorTentacle.h"
#include "level/EditorTerrain.h"
#include "level/EditorTriggerPoint.h"
#include "level/EditorZone.h"
#include "level/LevelFile.h"
#include "level/PathStripSkin.h"
#include "level/SceneryRotatingQuad.h"
#include "level/SceneryTerrainDeco.h"
#include "media/Camera.h"
#include "media/Quad.h"
#include "media/Skin.h"
#include "media/VyrGraphics.h"
#include "net/InProcessRole.h"
#include "net/PropertyRPCBase.h"
#include "net/RPC.h"
#include "scene/Console.h"
#include "scene/FocusManager.h"
#include "widgets/GUIitemTextField.h"
#include "widgets/RingShape.h"

namespace {

class EditorKeysTest : public EditorFixture {
protected:
    // A new object of the class from the class list (F1, Ctrl+X on its construct row), made at the point. The list
    // is made anew when the class's object was placed already.
    EditorObject* placeFromList(const std::u16string& className, const V3& at)
    {
        EditorClassRow* row = classRow(className);
        if (!row || !preparedOf(*row)) {
            tap(EditorKeys::F1);
            row = classRow(className);
        }
        EXPECT_NE(row, nullptr) << wideToUtf8(className);
        if (!row) {
            return nullptr;
        }
        // A click opens the class's row onto its construct row; Ctrl+X there constructs the prepared object and
        // places it at the pointer.
        if (!row->isOpen) {
            clickRow(*row);
        }
        EditorObject* prepared = preparedOf(*row);
        vyr->pFocusManager->setFocus(rowNamed(row, u"construct"));
        pointAt(at);
        tapWithCtrl(EditorKeys::X);
        return prepared && prepared->getParent() ? prepared : nullptr;
    }

    EditorClassRow* classRow(const std::u16string& className) const
    {
        return dynamic_cast<EditorClassRow*>(panelRowNamed(className));
    }

    // Holds the modifier (none, Left Shift or Left Ctrl) while the key is tapped.
    void tapWith(int32_t modifier, int32_t code)
    {
        if (modifier) {
            vyr->pInput->setScriptedCode(modifier, true);
        }
        tap(code);
        if (modifier) {
            vyr->pInput->setScriptedCode(modifier, false);
        }
        frame();
    }

    // The object a pointer or reference value of the object names.
    static VyrBase* pointee(EditorObject& object, const std::u16string& name)
    {
        const std::unique_ptr<PropertyContainer> tree(object.createPropertyTree());
        return pointeeIn(*tree, name);
    }
    static VyrBase* pointeeIn(VyrBase& tree, const std::u16string& name)
    {
        for (ChildIterator it(&tree); !it.bDone; it.next()) {
            auto* pointer = dynamic_cast<PropertyPointer*>(it.current);
            if (pointer && pointer->name == name) {
                return pointer->getPointer();
            }
            if (VyrBase* found = pointeeIn(*static_cast<VyrBase*>(it.current), name)) {
                return found;
            }
        }
        return nullptr;
    }

    bool pickerOpenFor(const RuntimeClass* skinClass) const
    {
        return manager->topScreen == screen->skinPicker && screen->skinPicker->resourceClass == skinClass;
    }

    // Chooses the first picture the open picker shows; returns it.
    Skin* chooseFirstPicture()
    {
        const auto* first = static_cast<const EditorIconSprite*>(screen->skinPicker->firstChild);
        pointAt(first->position);
        click();
        frame();
        return first->resource;
    }

    static constexpr int32_t kLeftShift = 42;
    static constexpr int32_t kLeftAlt = 0x38;
};

TEST_F(EditorKeysTest, TheClassListShowsEveryLevelObjectClassAndSaysHowToPlaceOne)
{
    tap(EditorKeys::F1);
    size_t classes = 0;
    for (const RuntimeClass* record : RuntimeClassManager::getInstance()->classArray) {
        if (record->isKindOf(&EditorObject::classRecord)) {
            ++classes;
            EXPECT_NE(classRow(record->getName()), nullptr) << wideToUtf8(record->getName());
        }
    }
    EXPECT_EQ(screen->propertyTreeList->firstChild->countChildren(), static_cast<int32_t>(classes));
    for (const char16_t* base : {u"EditorEnemy", u"EditorEnemyGroup", u"EditorNavCommand", u"EditorObject"}) {
        ASSERT_NE(classRow(base), nullptr) << wideToUtf8(base);
    }
    // A class that makes objects holds its construct action; a base class holds nothing.
    EXPECT_EQ(classRow(u"EditorEnemyChick")->property.toString(), u"...");
    EXPECT_EQ(classRow(u"EditorEnemy")->property.toString(), u"(empty)");

    // A base class makes nothing; a class of its own is placed.
    EXPECT_EQ(classRow(u"EditorEnemy")->placeNewObject(), nullptr);
    EXPECT_EQ(level->miscList->countChildren(), 0);
}

// The class list is one group of rows 200 wide at the panel's place, one row below the other; the wheel over it
// zooms the level as it does everywhere else.
TEST_F(EditorKeysTest, TheClassListIsOneColumnAtThePanelsPlaceAndTheWheelOverItZooms)
{
    tap(EditorKeys::F1);
    auto* list = dynamic_cast<EditorPropertyRow*>(static_cast<VyrBase*>(screen->widgetList->firstChild));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->width, EditorScreen::kPanelWidth);
    EXPECT_EQ(list->xform.transformCoord(V3(0, 5, 0)), screen->panelPosition);
    float below = screen->panelPosition.y - 10;
    size_t rows = 0;
    for (ChildIterator it(list); !it.bDone; it.next(), ++rows) {
        auto* row = static_cast<EditorClassRow*>(it.current);
        const V3 at = row->xform.transformCoord(V3());
        EXPECT_EQ(at.x, screen->panelPosition.x + 5) << wideToUtf8(row->property.name);
        EXPECT_EQ(at.y + 5, below) << wideToUtf8(row->property.name);
        below -= 10;
    }
    EXPECT_GT(rows, 50u);
    const float depth = level->camera->position.z;
    pointAt(screen->panelPosition - V3(0, 15, 0));
    vyr->pInput->onMouseWheel(-120);
    frame();
    EXPECT_EQ(level->camera->position.z, depth * 2);
}

// A row pressed and dragged takes the whole panel along by the pointer's movement, so that its lower rows come onto
// the screen; the wheel over the panel zooms the level; the next object edited shows its panel at the first place.
TEST_F(EditorKeysTest, ARowDraggedMovesThePanelTheWheelOverItZoomsAndTheNextObjectsPanelStartsAtTheFirstPlace)
{
    EditorObject* object = place<EditorNavGlueToGrid>(level->miscList, V3(-200, 0, 0));
    vyr->pFocusManager->setFocus(object);
    frame();
    const V3 first = screen->panelPosition;
    EXPECT_EQ(first, screen->defaultPanelPosition);
    auto* top = dynamic_cast<EditorPropertyRow*>(static_cast<VyrBase*>(screen->widgetList->firstChild));
    ASSERT_NE(top, nullptr);
    const V3 rowAt = top->xform.transformCoord(V3());
    pointAt(rowAt);
    mouseButton(true);
    pointAt(rowAt + V3(-30, -100, 0));
    pointAt(rowAt + V3(-50, -150, 0));
    mouseButton(false);
    const V3 moved = screen->panelPosition - first;
    EXPECT_NEAR(moved.x, -50, 2);
    EXPECT_NEAR(moved.y, -150, 2);
    EXPECT_TRUE(top->xform.transformCoord(V3()).isWithin(rowAt + moved, 0.01f)) << "the rows are laid out again";

    const float depth = level->camera->position.z;
    pointAt(screen->panelPosition - V3(0, 15, 0));
    vyr->pInput->onMouseWheel(120);
    frame();
    EXPECT_EQ(level->camera->position.z, depth / 2);

    vyr->pFocusManager->setFocus(place<EditorHelperGrid>(level->miscList, V3(-200, 100, 0)));
    frame();
    EXPECT_EQ(screen->panelPosition, first);
}

// The middle button pans; a wheel turned in the same poll goes into the pan's depth instead of zooming about the
// pointer.
TEST_F(EditorKeysTest, TheWheelTurnedWhileTheMiddleButtonPansMovesTheDepthWithThePan)
{
    VyrInput& input = *vyr->pInput;
    pointAt(V3(100, 50, 0));
    input.onMouseButton(input.rawMouseX, input.rawMouseY, 2, true);
    frame();
    const V3 before = level->camera->position;
    input.onMouseWheel(120);
    frame();
    const V3 after = level->camera->position;
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    EXPECT_LT(after.z, before.z) << "the forward turn, carried into the pan, takes the view farther";
    EXPECT_NE(after.z, before.z * 0.5f);
    input.onMouseButton(input.rawMouseX, input.rawMouseY, 2, false);
    frame();
    input.onMouseWheel(120);
    frame();
    EXPECT_EQ(level->camera->position.z, after.z * 0.5f) << "without the middle button the wheel zooms";
}

TEST_F(EditorKeysTest, TentaclesAndCrystalsGoToTheMiscListWhereTheGameLooksForThemAndPlantsToTheFrontLayer)
{
    const struct {
        const char16_t* className;
        VyrBase* home;
    } cases[] = {
        {u"EditorTentacle", level->miscList},
        {u"EditorCrystal", level->miscList},
        {u"EditorBendingPlant", level->layers[EditorLevel::LAYER_FRONT]},
        {u"EditorCavePlant", level->layers[EditorLevel::LAYER_FRONT]},
    };
    for (const auto& c : cases) {
        EditorObject* made = placeFromList(c.className, V3(-200, 0, 0));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->getParent(), c.home) << wideToUtf8(c.className);
    }
}

// A skin path given more segments than its strip had lays the strip out again with as many knot pairs, each written
// inside the strip's array (the sanitizers watch the writes).
TEST_F(EditorKeysTest, ASkinPathGivenMoreSegmentsLaysItsStripOutWithThem)
{
    auto* strip = dynamic_cast<EditorBezierSkin*>(placeFromList(u"EditorBezierSkin", V3(-200, 50, 0)));
    ASSERT_NE(strip, nullptr);
    strip->local_constructWithPicture(EditorSkinnedObject::findQuad(u"quorvane:0"));
    for (int32_t segments : {9, 64, 3}) {
        strip->deformSegments = segments;
        strip->onEditorChanged();
        ASSERT_NE(strip->strip(), nullptr);
        EXPECT_EQ(strip->strip()->pairCount(), segments);
    }
}

// The class list's skin path is prepared without a picture; the picture typed into its construct action's argument,
// Ctrl+X on that action makes the prepared path with it (two vertices as wide as the picture) and places it.
TEST_F(EditorKeysTest, ASkinPathFromTheClassListIsConstructedWithThePictureTypedIntoItsConstructAction)
{
    tap(EditorKeys::F1);
    EditorClassRow* row = classRow(u"EditorBezierSkin");
    ASSERT_NE(row, nullptr);
    auto* prepared = preparedOf<EditorBezierSkin>(*row);
    ASSERT_NE(prepared, nullptr);
    // A click on the class's row opens it onto its construct action.
    clickRow(*row);
    EditorPropertyRow* construct = rowNamed(row, u"construct");
    ASSERT_NE(construct, nullptr);
    auto* argument = static_cast<Property*>(static_cast<VyrBase*>(construct->property.firstChild));
    ASSERT_NE(argument, nullptr);
    EXPECT_EQ(argument->toString(), u"NULL") << "a new path has no picture";
    argument->fromString(u"seaweed:0");
    const Quad* picture = EditorSkinnedObject::findQuad(u"seaweed:0");
    ASSERT_NE(picture, nullptr);

    pointAt(V3(-200, 50, 0));
    vyr->pFocusManager->setFocus(construct);
    tapWithCtrl(EditorKeys::X);
    auto* strip = dynamic_cast<EditorBezierSkin*>(static_cast<VyrBase*>(level->bezierList->lastChild));
    ASSERT_EQ(strip, prepared) << "the prepared path is placed";
    EXPECT_TRUE(strip->position.isWithin(V3(-200, 50, 0), 2)) << strip->position.x << ", " << strip->position.y;
    EXPECT_EQ(strip->pRefQuad, picture);
    ASSERT_EQ(strip->vertexCount(), 2);
    const EditorBezierVertex* first = strip->vertexAt(0);
    const EditorBezierVertex* last = strip->vertexAt(1);
    EXPECT_EQ(first->vertex, V3(-picture->width / 2, 0, 0));
    EXPECT_EQ(last->vertex, V3(picture->width / 2, 0, 0));
    EXPECT_NEAR(strip->totalLength, picture->width, 0.5f);
    ASSERT_NE(strip->strip(), nullptr);
    EXPECT_EQ(strip->strip()->pRefQuad, picture) << "the strip shows the picture";

    // Without a picture the construct action leaves the path empty.
    EditorBezierSkin empty;
    empty.local_constructWithPicture(nullptr);
    EXPECT_EQ(empty.vertexCount(), 0);
}

// A skin path read from a level file runs its construct action again with the picture it shows, not the default one.
TEST_F(EditorKeysTest, ASkinPathReadFromAFileConstructsAgainWithItsOwnPicture)
{
    Quad* picture = EditorSkinnedObject::findQuad(u"cavePlant:0");
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture, nullptr);
    auto* written = new EditorBezierSkin;
    written->editorObjectUID = 77;
    written->local_constructWithPicture(picture);
    level->bezierList->addChild(written);
    std::u16string error;
    const std::vector<uint8_t> file = LevelFile::write(*level);
    std::unique_ptr<EditorLevel> read(LevelFile::read(file.data(), file.size(), error));
    ASSERT_TRUE(read) << wideToUtf8(error);
    auto* strip = dynamic_cast<EditorBezierSkin*>(read->findByUID(77));
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->pRefQuad, picture);

    const std::unique_ptr<PropertyContainer> tree(strip->createPropertyTree());
    PropertyRPCBase* construct = nullptr;
    for (ChildIterator it(tree.get()); !it.bDone; it.next()) {
        auto* call = dynamic_cast<PropertyRPCBase*>(it.current);
        construct = call && call->name == u"construct" ? call : construct;
    }
    ASSERT_NE(construct, nullptr);
    construct->call->executeWithOrWithoutRole();
    EXPECT_EQ(strip->pRefQuad, picture);
    ASSERT_GE(strip->vertexCount(), 2);
    EXPECT_EQ(strip->vertexAt(strip->vertexCount() - 1)->vertex, V3(picture->width / 2, 0, 0));
}

TEST_F(EditorKeysTest, AChangeReachesEveryObjectDownTheLineOfLinks)
{
    auto* path = place<EditorBezierPath>(level->bezierList, V3(-300, 0, 0));
    path->addVertex(V3(0, 0, 0));
    path->addVertex(V3(50, 0, 0));
    auto* plant = place<EditorCavePlant>(level->layers[EditorLevel::LAYER_FRONT], V3(-300, 0, 0));
    plant->netPostReplicate();
    plant->setPath(path);
    plant->netPostReplicateLate();
    const auto knots = [plant] { return static_cast<const MeshSkin*>(plant->pSkin)->knotsX; };
    const int32_t shortStem = knots();

    // A vertex added with A far from the others makes the stem long enough for leaves.
    vyr->pFocusManager->setFocus(path);
    pointAt(V3(300, 0, 0));
    tap(EditorKeys::A);
    ASSERT_EQ(path->vertexCount(), 3);
    EXPECT_GT(knots(), shortStem) << "the plant that grows along the path was rebuilt along its new length";
}

TEST_F(EditorKeysTest, AClickOnEmptySpaceKeepsThePanelUnlessANetworkRoleExists)
{
    A99Object* object = place(level->miscList, V3(-200, 0, 0));
    vyr->pFocusManager->setFocus(object);
    ASSERT_EQ(editor->editedObject(), object);
    ASSERT_EQ(panelRows(), 1u);
    pointAt(V3(-300, -200, 0));
    click();
    EXPECT_EQ(vyr->pFocusManager->focused.get(), nullptr);
    EXPECT_EQ(editor->editedObject(), object);
    EXPECT_EQ(panelRows(), 1u);
    // Within a network game the focus going to nothing stops editing.
    vyr->pFocusManager->setFocus(object);
    {
        InProcessRole role(true);
        const InProcessRole::Current current(role);
        vyr->pFocusManager->setFocus(nullptr);
    }
    EXPECT_EQ(editor->editedObject(), nullptr);
    EXPECT_EQ(panelRows(), 0u);

    // Focus that moves to another object keeps editing, now that object.
    A99Object* other = place(level->miscList, V3(100, 0, 0));
    vyr->pFocusManager->setFocus(object);
    vyr->pFocusManager->setFocus(other);
    EXPECT_EQ(editor->editedObject(), other);
}

TEST_F(EditorKeysTest, ACopyTellsTheConsoleHowLongEachStepTookInSeconds)
{
    A99Object* object = place(level->miscList, V3(-200, 0, 0));
    vyr->pFocusManager->setFocus(object);
    const size_t before = vyr->pConsole->getLines().size();
    tapWithCtrl(EditorKeys::V);
    std::vector<std::string> timings;
    const auto& lines = vyr->pConsole->getLines();
    for (size_t i = before; i < lines.size(); ++i) {
        const std::string line = wideToUtf8(lines[i]);
        if (line.find(" time=") != std::string::npos) {
            timings.push_back(line);
        }
    }
    ASSERT_EQ(timings.size(), 3u);
    const char* steps[] = {"Saving", "Creation", "Loading"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(std::regex_match(timings[i], std::regex(std::string(steps[i]) + " time=[0-9]+\\.[0-9]{9}")))
            << timings[i];
    }
}

TEST_F(EditorKeysTest, WithLeftShiftHeldAPanPutsEveryLayerCameraWhereTheLevelCameraIsLookingWhereItLooked)
{
    editor->setEditorCamera(100, 40, -400);
    const EditorLayer& rear = *level->layers[EditorLevel::LAYER_REARPARALLAX];
    const EditorLayer& front = *level->layers[EditorLevel::LAYER_FRONTPARALLAX];
    ASSERT_NE(rear.parallaxScalingX, 1.0f);
    const auto at = [](const EditorLayer& layer) { return V3(layer.camera->position.x, layer.camera->position.y, 0); };
    EXPECT_EQ(at(rear), V3(100 * rear.parallaxScalingX, 40 * rear.parallaxScalingY, 0));
    const V3 rearAim = rear.camera->target;
    vyr->pInput->setScriptedCode(kLeftShift, true);
    frame();
    EXPECT_EQ(at(rear), V3(100 * rear.parallaxScalingX, 40 * rear.parallaxScalingY, 0))
        << "the key alone moves nothing";
    editor->setEditorCamera(300, -60, -400);
    EXPECT_EQ(at(rear), V3(300, -60, 0));
    EXPECT_EQ(at(front), V3(300, -60, 0));
    EXPECT_EQ(rear.camera->target, rearAim) << "the layer camera keeps its look-at point";
    EXPECT_EQ(level->camera->target.x, 100) << "so does the level's camera";
    EXPECT_EQ(level->camera->position.x, 300);
    vyr->pInput->setScriptedCode(kLeftShift, false);
    frame();
    EXPECT_EQ(at(rear), V3(300, -60, 0)) << "letting the key go alone moves nothing";
    editor->setEditorCamera(100, 40, -400);
    EXPECT_EQ(at(rear), V3(100 * rear.parallaxScalingX, 40 * rear.parallaxScalingY, 0)) << "the parallax is back";
}

TEST_F(EditorKeysTest, ThePickerPlacesAnItemBeforeItEndsARow)
{
    screen->openSkinPicker(nullptr, {[] { return nullptr; }, [](VyrBase*) {}}, &Skin::classRecord);
    frame();
    const float right = static_cast<float>(vyr->pVyrGraphics->virtualWidth) / 2 - 20;
    const float left = -right;
    size_t rows = 1;
    const EditorIconSprite* before = nullptr;
    for (BasicLink* node = screen->skinPicker->firstChild; node; node = node->next) {
        const auto* item = static_cast<const EditorIconSprite*>(node);
        const float w = item->resource->width * item->scale.x;
        const float itemLeft = item->position.x - w / 2;
        if (before) {
            const float beforeRight = before->position.x + before->resource->width * before->scale.x / 2;
            const bool newRow = std::abs(itemLeft - left) < 0.01f && item->position.y < before->position.y;
            rows += newRow ? 1 : 0;
            EXPECT_EQ(newRow, beforeRight > right) << wideToUtf8(item->name);
        }
        before = item;
    }
    EXPECT_GT(rows, 2u);
    screen->skinPicker->finished = true;
    frame();
}

// After Ctrl+B and a click on a picture nothing has the keys, as the screen stack leaves it: the panel still shows
// the object, now with the picture, and the arrows move nothing until the object is clicked again.
TEST_F(EditorKeysTest, AfterCtrlBPicksAPictureNothingHasTheKeysUntilTheObjectIsClickedAgain)
{
    auto* object = place(level->miscList, V3(-100, 0, 0));
    pointAt(object->position);
    click();
    frame();
    ASSERT_EQ(vyr->pFocusManager->focused.get(), object);
    tapWithCtrl(EditorKeys::B);
    ASSERT_TRUE(pickerOpenFor(&Skin::classRecord));
    const auto* item = static_cast<const EditorIconSprite*>(screen->skinPicker->firstChild);
    while (item && item->name != u"editor_icons:5") {
        item = static_cast<const EditorIconSprite*>(item->next);
    }
    ASSERT_NE(item, nullptr);
    pointAt(item->position);
    click();
    frame();
    const Skin* picked = item->resource;
    frame();
    ASSERT_EQ(manager->topScreen, level);
    EXPECT_EQ(object->pSkin, picked);
    EXPECT_EQ(vyr->pFocusManager->focused.get(), nullptr);
    EXPECT_EQ(screen->editedObject(), object);
    tap(EditorKeys::Right);
    EXPECT_EQ(object->position, V3(-100, 0, 0));

    pointAt(object->position);
    click();
    frame();
    ASSERT_EQ(vyr->pFocusManager->focused.get(), object);
    tap(EditorKeys::Right);
    EXPECT_EQ(object->position, V3(-99, 0, 0));
    tap(EditorKeys::Two);
    EXPECT_EQ(object->pSkin, resourceNames().find(u"editor_icons:6"));
}

// Whether the object's skin shows the picture: its texture and the picture's rectangle on it.
bool drawsPicture(const Renderable& object, const Quad& picture)
{
    if (const auto* mesh = dynamic_cast<const MeshSkin*>(object.pSkin)) {
        return mesh->texture == picture.pTexture && mesh->texV0 == picture.uvTop && mesh->texV1 == picture.uvBottom;
    }
    if (const auto* disc = dynamic_cast<const RingShape*>(object.pSkin)) {
        return disc->pTexture == picture.pTexture && disc->uvLeft == picture.uvLeft && disc->uvTop == picture.uvTop;
    }
    return false;
}

// A picture chosen in the picker, opened with Ctrl+B on a disc, a terrain decoration or a bending plant, or on the
// picture's row of its panel, is the one the object draws as soon as the picker has gone.
TEST_F(EditorKeysTest, APictureChosenInThePickerIsDrawnAtOnceWhetherOpenedOnTheObjectOrOnItsRow)
{
    level->local_createDefaultObjects();
    auto* band =
        dynamic_cast<SceneryTerrainDeco*>(static_cast<VyrBase*>(level->layers[EditorLevel::LAYER_FRONT]->firstChild));
    ASSERT_NE(band, nullptr);
    EditorObject* disc = placeFromList(u"SceneryRotatingQuad", V3(-200, 100, 0));
    EditorObject* plant = placeFromList(u"EditorBendingPlant", V3(100, 100, 0));
    ASSERT_NE(disc, nullptr);
    ASSERT_NE(plant, nullptr);
    const struct {
        EditorObject* object;
        const char16_t* row;
        const char16_t* picture;
    } cases[] = {
        {disc, nullptr, u"underwaterRock:0"},  {band, nullptr, u"underwaterRock:0"},
        {plant, nullptr, u"underwaterRock:0"}, {disc, u"pRefQuad", u"seaweed:0"},
        {band, u"pSkinRefQuad", u"seaweed:0"}, {plant, u"pRefQuad", u"seaweed:0"},
    };
    for (const auto& c : cases) {
        const std::string name = wideToUtf8(c.object->editorName()) + (c.row ? " from its row" : " with Ctrl+B");
        const Quad* picture = EditorSkinnedObject::findQuad(c.picture);
        ASSERT_NE(picture, nullptr);
        ASSERT_FALSE(drawsPicture(*c.object, *picture)) << name;
        vyr->pFocusManager->setFocus(c.object);
        if (c.row) {
            auto* row = dynamic_cast<EditorPointerRow*>(panelRowNamed(c.row));
            ASSERT_NE(row, nullptr) << name;
            vyr->pFocusManager->setFocus(row);
        }
        tapWithCtrl(EditorKeys::B);
        ASSERT_TRUE(pickerOpenFor(&Quad::classRecord)) << name;
        const auto* item = static_cast<const EditorIconSprite*>(screen->skinPicker->firstChild);
        while (item && item->resource != picture) {
            item = static_cast<const EditorIconSprite*>(item->next);
        }
        ASSERT_NE(item, nullptr) << name;
        // The picker's view is moved onto the picture, wherever its row is.
        Camera& view = *screen->skinPicker->camera;
        view.position.x = view.target.x = item->position.x;
        view.position.y = view.target.y = item->position.y;
        pointAt(item->position);
        click();
        frame();
        ASSERT_EQ(manager->topScreen, level) << name;
        EXPECT_TRUE(drawsPicture(*c.object, *picture)) << name;
    }
}

TEST_F(EditorKeysTest, CtrlNMakesAnEnemysNavigatorBesideItOnceAndFocusesIt)
{
    auto* chick = dynamic_cast<EditorEnemy*>(placeFromList(u"EditorEnemyChick", V3(-200, 0, 0)));
    ASSERT_NE(chick, nullptr);
    vyr->pFocusManager->setFocus(chick);
    vyr->pInput->setScriptedCode(kLeftShift, true);
    tapWithCtrl(EditorKeys::N);
    vyr->pInput->setScriptedCode(kLeftShift, false);
    EXPECT_EQ(chick->navigator(), nullptr) << "Shift+Ctrl+N does nothing";

    tapWithCtrl(EditorKeys::N);
    EditorNavigator* navigator = chick->navigator();
    ASSERT_NE(navigator, nullptr);
    EXPECT_EQ(static_cast<VyrBase*>(chick->next), navigator) << "right after the enemy";
    EXPECT_EQ(navigator->position, chick->position + V3(32, -32, 0));
    EXPECT_EQ(vyr->pFocusManager->focused.get(), navigator);
    EXPECT_EQ(editor->editedObject(), navigator);

    vyr->pFocusManager->setFocus(chick);
    const int32_t objects = level->miscList->countChildren();
    tapWithCtrl(EditorKeys::N);
    EXPECT_EQ(chick->navigator(), navigator);
    EXPECT_EQ(level->miscList->countChildren(), objects) << "an enemy with a navigator gets no second one";
    EXPECT_EQ(editor->editedObject(), navigator);
}

TEST_F(EditorKeysTest, CtrlSSmoothsAWholeTerrainHoldingSSmoothsAgainAndF5Saves)
{
    auto* terrain = place<EditorTerrain>(level->terrainList);
    terrain->resizeTerrain(9, 50);
    terrain->setVertexHeights(4, 800, EditorTerrain::kKeep);
    terrain->setVertexHeights(2, EditorTerrain::kKeep, -300);
    screen->saveFileName = utf8ToWide((folder.path / "saved.lev").string());
    vyr->pFocusManager->setFocus(terrain);
    tapWithCtrl(EditorKeys::S);
    EXPECT_LT(terrain->heights[0][4], 800) << "the top row is smoothed";
    EXPECT_GT(terrain->heights[1][2], -300) << "the bottom row too: Ctrl+S selected every vertex";
    EXPECT_FALSE(std::filesystem::exists(folder.path / "saved.lev")) << "Ctrl+S is the terrain's";

    // One tap smooths once; holding S smooths again and again.
    const float once = terrain->heights[0][4];
    vyr->pInput->setScriptedCode(EditorKeys::S, true);
    frame();
    const float afterPress = terrain->heights[0][4];
    EXPECT_LT(afterPress, once);
    for (int i = 0; i < 40; ++i) {
        frame();
    }
    vyr->pInput->setScriptedCode(EditorKeys::S, false);
    frame();
    EXPECT_LT(terrain->heights[0][4], afterPress - 1) << "held, S smooths more than once";

    tap(EditorKeys::F5);
    EXPECT_TRUE(std::filesystem::exists(folder.path / "saved.lev"));
    EXPECT_NE(screen->statusLine.find(u"Level saved"), std::u16string::npos);
}

// S smooths the selected vertices whatever modifier is held with it; Ctrl alone first selects every vertex.
TEST_F(EditorKeysTest, SSmoothsTheSelectionWithAnyModifier)
{
    auto* terrain = place<EditorTerrain>(level->terrainList);
    terrain->resizeTerrain(9, 50);
    vyr->pFocusManager->setFocus(terrain);
    tapWithCtrl(EditorKeys::S);
    for (const int32_t modifier : {0, kLeftShift, kLeftAlt}) {
        terrain->setVertexHeights(4, 800, EditorTerrain::kKeep);
        tapWith(modifier, EditorKeys::S);
        EXPECT_LT(terrain->heights[0][4], 800) << modifier;
    }
}

TEST_F(EditorKeysTest, CtrlFOnASkinRowShowsTheSkinsOwnValues)
{
    A99Object* object = place(level->miscList, V3(-200, 0, 0));
    object->setSkin(FIND_RESOURCE(Skin, u"editor_icons:6"));
    vyr->pFocusManager->setFocus(object);
    auto* row = dynamic_cast<EditorPointerRow*>(panelRowNamed(u"pSkin"));
    ASSERT_NE(row, nullptr);
    vyr->pFocusManager->setFocus(row);
    ASSERT_TRUE(vyr->pFocusManager->focused.get()->isDescendantOf(row)) << "the row opened its text field";
    tapWithCtrl(EditorKeys::F);
    EXPECT_EQ(editor->editedObject(), object->pSkin);
}

// Which keys each level object class answers in the editor and what they do. The keys every object answers
// (Delete, "." and ",", Ctrl+V, Ctrl+F, Ctrl+G, Ctrl+Z, "1" and "2", the arrows, dragging with R or S) have tests of
// their own; this table holds each class's own keys, one row a key.
TEST_F(EditorKeysTest, EachClassAnswersItsOwnKeys)
{
    place<EditorCameraRailNode>(level->cameraRailNodeList, V3(-400, 0, 0));
    place<EditorCameraRailNode>(level->cameraRailNodeList, V3(400, 0, 0));
    level->netPostReplicate();
    // What the links point at, in a row below the objects.
    auto* path = place<EditorBezierPath>(level->bezierList, V3(-320, -150, 0));
    path->addVertex(V3(0, 0, 0));
    path->addVertex(V3(200, 0, 0));
    EditorObject* chick = placeFromList(u"EditorEnemyChick", V3(-200, -150, 0));
    auto* plant = dynamic_cast<EditorBendingPlant*>(placeFromList(u"EditorBendingPlant", V3(100, -150, 0)));
    ASSERT_NE(plant, nullptr);
    const V3 pathAt = path->position;
    const V3 chickAt = chick->position;
    const V3 plantAt = plant->position;

    constexpr int32_t kCtrl = kLeftCtrl;
    constexpr int32_t kNone = 0;
    const auto links = [](const char16_t* reference, VyrBase* wanted) {
        return [reference, wanted](EditorObject& o) { return pointee(o, reference) == wanted; };
    };
    const auto picksInto = [this](const char16_t* row) {
        return [this, row](EditorObject& o) {
            if (!pickerOpenFor(&Quad::classRecord)) {
                return false;
            }
            Skin* chosen = chooseFirstPicture();
            return pointee(o, row) == chosen && manager->topScreen == level;
        };
    };
    const auto picksQuad = picksInto(u"pRefQuad");
    // The pointer at x = -100 is 300 along the rail from its start at -400.
    const auto at300 = [](const EditorRail& rail) { return std::abs(rail.activationLength - 300) < 3; };
    int32_t seedBefore = 0;
    float topBefore = 0;
    const struct {
        const char16_t* className;
        int32_t modifier;
        int32_t key;
        V3 pointer;
        const char* does;
        std::function<bool(EditorObject&)> done;
    } keys[] = {
        {u"EditorBezierPath", kNone, EditorKeys::A, V3(-150, 60, 0), "adds a vertex at the pointer",
         [](EditorObject& o) { return static_cast<EditorBezierPath&>(o).vertexCount() == 1; }},
        {u"EditorBezierSkin", kNone, EditorKeys::A, V3(-100, 60, 0), "adds a vertex at the pointer",
         [](EditorObject& o) { return static_cast<EditorBezierPath&>(o).vertexCount() == 3; }},
        {u"EditorBezierSkin", kNone, EditorKeys::D, V3(), "drops the last vertex (never below two)",
         [](EditorObject& o) { return static_cast<EditorBezierPath&>(o).vertexCount() == 2; }},
        {u"EditorBezierSkin", kNone, EditorKeys::C, V3(), "closes the path into a loop",
         [](EditorObject& o) { return static_cast<EditorBezierPath&>(o).bLooping; }},
        {u"EditorBezierSkin", kCtrl, EditorKeys::B, V3(), "opens the picker for its reference picture", picksQuad},
        {u"EditorBendingPlant", kCtrl, EditorKeys::B, V3(), "opens the picker for its reference picture", picksQuad},
        {u"EditorCavePlant", kCtrl, EditorKeys::B, V3(), "opens the picker for its reference picture", picksQuad},
        {u"EditorCavePlant", kCtrl, EditorKeys::L, pathAt, "grows along the path under the pointer",
         links(u"pBezier", path)},
        {u"EditorCavePlant", kNone, EditorKeys::A, V3(), "lays its leaves anew",
         [&seedBefore](EditorObject& o) { return static_cast<EditorCavePlant&>(o).randomSeed != seedBefore; }},
        {u"EditorTentacle", kCtrl, EditorKeys::B, V3(), "opens the picker for its reference picture", picksQuad},
        {u"SceneryRotatingQuad", kCtrl, EditorKeys::B, V3(), "opens the picker for its picture", picksQuad},
        {u"SceneryTerrainDeco", kCtrl, EditorKeys::B, V3(), "opens the picker for its picture",
         picksInto(u"pSkinRefQuad")},
        {u"EditorTentacle", kCtrl, EditorKeys::L, pathAt, "grows along the path under the pointer",
         links(u"pBezier", path)},
        {u"EditorTentacle", kNone, EditorKeys::A, V3(-100, 0, 0), "appears where the rail passes the pointer",
         [&](EditorObject& o) { return at300(static_cast<EditorTentacle&>(o).appearRail); }},
        {u"EditorTentacle", kNone, EditorKeys::B, V3(-100, 0, 0), "disappears where the rail passes the pointer",
         [&](EditorObject& o) { return at300(static_cast<EditorTentacle&>(o).disappearRail); }},
        {u"EditorCrystal", kNone, EditorKeys::A, V3(-100, 0, 0), "disappears where the rail passes the pointer",
         [&](EditorObject& o) { return at300(static_cast<EditorCrystal&>(o).disappearRail); }},
        {u"EditorTriggerPoint", kNone, EditorKeys::A, V3(-100, 0, 0), "fires where the rail passes the pointer",
         [](EditorObject& o) { return std::abs(static_cast<EditorTriggerPoint&>(o).railActivationLength - 300) < 3; }},
        {u"EditorTriggerPoint", kCtrl, EditorKeys::L, chickAt, "spawns the object under the pointer",
         [chick](EditorObject& o) { return static_cast<EditorTriggerPoint&>(o).target(0) == chick; }},
        {u"EditorEnemyChick", kCtrl, EditorKeys::N, V3(), "makes its navigator and edits it",
         [](EditorObject& o) { return pointee(o, u"pNavigator") != nullptr; }},
        {u"EditorEnemyGroupDelay", kCtrl, EditorKeys::L, chickAt, "spawns the enemy under the pointer",
         links(u"pContainedEnemy", chick)},
        {u"EditorEnemyGroupFirstN", kCtrl, EditorKeys::L, chickAt, "spawns the enemy under the pointer",
         links(u"pContainedEnemy", chick)},
        {u"EditorEnemyGroupSimple", kCtrl, EditorKeys::L, chickAt, "takes the enemy under the pointer as a member",
         links(u"pMember0", chick)},
        {u"EditorEnemyMixer", kCtrl, EditorKeys::L, chickAt, "takes the enemy under the pointer as a type",
         links(u"pEnemyType0", chick)},
        {u"EditorIceRock", kCtrl, EditorKeys::L, pathAt, "spawns its rocks along the path under the pointer",
         links(u"pSpawnBezier", path)},
        {u"EditorThunder", kCtrl, EditorKeys::L, pathAt, "strikes along the path under the pointer",
         links(u"pBezier", path)},
        {u"EditorAnimatorVasePolyp", kCtrl, EditorKeys::L, plantAt, "convulses the plant under the pointer",
         links(u"pScenery", plant)},
        {u"EditorBezierOffsetter", kCtrl, EditorKeys::L, pathAt, "takes the path under the pointer as a border",
         links(u"pBezier1", path)},
        {u"EditorCollisionCircle", kNone, EditorKeys::T, V3(-200, 0, 0), "T held: radius to the pointer",
         [](EditorObject& o) { return std::abs(static_cast<EditorCollisionCircle&>(o).circleRadius - 100) < 2; }},
        {u"EditorZone", kNone, EditorKeys::T, V3(-200, 0, 0), "T held: radius to the pointer",
         [](EditorObject& o) { return std::abs(static_cast<EditorZone&>(o).zoneRadius - 100) < 2; }},
        {u"EditorTerrain", kCtrl, EditorKeys::S, V3(), "selects every vertex and smooths them",
         [](EditorObject& o) { return static_cast<EditorTerrain&>(o).heights[1][2] > -600; }},
        {u"EditorTerrain", kNone, EditorKeys::S, V3(), "smooths the selected vertices (again while held)",
         [&topBefore](EditorObject& o) { return static_cast<EditorTerrain&>(o).heights[0][2] < topBefore; }},
    };
    EditorObject* object = nullptr;
    const char16_t* madeClass = u"";
    for (const auto& k : keys) {
        // Rows of one class act on the same object, one after the other.
        if (std::u16string(madeClass) != k.className) {
            object = placeFromList(k.className, V3(-200, 100, 0));
            madeClass = k.className;
            if (auto* terrain = dynamic_cast<EditorTerrain*>(object)) {
                terrain->resizeTerrain(5, 40);
                terrain->setVertexHeights(2, 1200, -600);
            }
            // A skin path is made with a picture: two vertices as wide as it.
            if (auto* strip = dynamic_cast<EditorBezierSkin*>(object)) {
                strip->local_constructWithPicture(EditorSkinnedObject::findQuad(u"quorvane:0"));
            }
        }
        ASSERT_NE(object, nullptr) << wideToUtf8(k.className);
        if (auto* plantObject = dynamic_cast<EditorCavePlant*>(object)) {
            seedBefore = plantObject->randomSeed;
        }
        if (auto* terrain = dynamic_cast<EditorTerrain*>(object)) {
            topBefore = terrain->heights[0][2];
        }
        vyr->pFocusManager->setFocus(object);
        pointAt(k.pointer);
        tapWith(k.modifier, k.key);
        EXPECT_TRUE(k.done(*object)) << wideToUtf8(k.className) << " " << (k.modifier ? "Ctrl+" : "") << k.key << ": "
                                     << k.does;
        if (manager->topScreen != level) {
            screen->skinPicker->finished = true;
            frame();
        }
    }
}

}  // namespace

namespace {

// A tentacle or cave plant with its path lies along the path's bends around where it stands: it is picked
// wherever its mesh lies, from one end to the other, and not beyond the ends.
TEST_F(EditorKeysTest, ObjectsGrownAlongAPathArePickedWhereverTheirMeshLies)
{
    auto* path = place<EditorBezierPath>(level->bezierList, V3(-300, 150, 0));
    path->addVertex(V3(0, 0, 0));
    path->addVertex(V3(250, 60, 0));
    path->onEditorChanged();
    for (const char16_t* className : {u"EditorTentacle", u"EditorCavePlant"}) {
        SCOPED_TRACE(wideToUtf8(className));
        EditorObject* made = placeFromList(className, V3(100, -100, 0));
        ASSERT_NE(made, nullptr);
        if (auto* tentacle = dynamic_cast<EditorTentacle*>(made)) {
            tentacle->setPath(path);
        } else {
            static_cast<EditorCavePlant*>(made)->setPath(path);
        }
        made->notifyEditorChanged();
        auto* mesh = dynamic_cast<MeshSkin*>(made->pSkin);
        ASSERT_NE(mesh, nullptr);
        ASSERT_GE(mesh->knotsX, 3);
        // The middle of a cell between two columns, on the screen.
        const auto across = [&](float column) {
            const auto at = [&](int32_t c, int32_t r) {
                const Vertex& k = mesh->knot(c, r);
                return V3(k.x, k.y, 0);
            };
            // Beyond the ends the border cell extrapolates.
            const int32_t c = std::clamp(int32_t(std::floor(column)), 0, mesh->knotsX - 2);
            const float t = column - float(c);
            const int32_t last = mesh->knotsY - 1;
            const auto lerp = [t](const V3& a, const V3& b) { return a + (b - a) * t; };
            const V3 middle = (lerp(at(c, 0), at(c + 1, 0)) + lerp(at(c, last), at(c + 1, last))) * 0.5f;
            return made->xform.transformCoord(middle);
        };
        const float lastColumn = float(mesh->knotsX - 1);
        for (const float column : {0.3f, lastColumn / 2, lastColumn - 0.3f}) {
            pointAt(across(column));
            EXPECT_TRUE(made->isMouseInside()) << "on the mesh at column " << column;
        }
        // 80 units beyond either end, clear of the icon at the tentacle's place.
        const float beyond = 80 / (across(1) - across(0)).length();
        for (const float column : {-beyond, lastColumn + beyond}) {
            pointAt(across(column));
            EXPECT_FALSE(made->isMouseInside()) << "beyond the mesh at column " << column;
        }
        made->bPendingDelete = true;
        frame();
    }
}

TEST_F(EditorKeysTest, ObjectsThatGrowAlongAPathArePickedWhereTheyStand)
{
    for (const char16_t* className : {u"EditorTentacle", u"EditorCavePlant", u"EditorBendingPlant"}) {
        EditorObject* made = placeFromList(className, V3(-200, 0, 0));
        ASSERT_NE(made, nullptr);
        pointAt(made->position);
        EXPECT_EQ(vyr->pFocusManager->hovered.get(), made) << wideToUtf8(className);
        made->bPendingDelete = true;
        frame();
    }
}

}  // namespace

// The terrain's own pick test serves the editor: its strip anywhere, or its handle, not only its icon.
TEST_F(EditorKeysTest, ATerrainIsPickedAnywhereOnItsStripAndAtItsHandle)
{
    auto* terrain = place<EditorTerrain>(level->terrainList, V3(0, -200, 0));
    terrain->resizeTerrain(256, 32);
    const struct {
        V3 at;
        bool picked;
    } cases[] = {
        {V3(-300, -140, 0), true},  // on the strip, far from the icon
        {V3(3000, -100, 0), true},  // further along it, off the screen at this zoom
        {V3(-300, 100, 0), false},  // above the top edge
        {V3(0, -210, 0), true},     // below the bottom edge, but within the handle
        {V3(-30, -230, 0), false},  // below the bottom edge and beside the handle
    };
    for (const auto& c : cases) {
        pointAt(c.at);
        EXPECT_EQ(terrain->isMouseInside(), c.picked) << c.at.x << ", " << c.at.y;
    }
}

TEST_F(EditorKeysTest, F1ShowsTheClassListAgainAtThePanelsFirstPlace)
{
    tap(EditorKeys::F1);
    ASSERT_NE(panelRowNamed(u"CLASSES"), nullptr);
    EXPECT_EQ(panelRows(), 1u);
    const V3 first = screen->panelPosition;
    screen->panelPosition = first + V3(-120, -40, 0);
    tap(EditorKeys::F1);
    EXPECT_NE(panelRowNamed(u"CLASSES"), nullptr);
    EXPECT_EQ(panelRows(), 1u);
    EXPECT_EQ(screen->panelPosition, first);
}

// A link row names the object it links by class and editor UID, as its label in the level reads.
// A link row shows its value as the property's text: a linked level object by its address, none as "NULL".
TEST_F(EditorKeysTest, ALinkRowShowsTheLinkedObjectsAddress)
{
    auto* trigger = place<EditorTriggerPoint>(level->triggerList, V3(-200, 0, 0));
    auto* chick = place<EditorEnemyChick>(level->miscList, V3(100, 0, 0));
    chick->editorObjectUID = 12;
    trigger->setTarget(0, chick);
    vyr->pFocusManager->setFocus(trigger);
    auto* linked = dynamic_cast<EditorPointerRow*>(panelRowNamed(u"pSpawned0"));
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->valueText(), formatString(u"%08llx", addressValue(static_cast<VyrBase*>(chick))));
    auto* empty = dynamic_cast<EditorPointerRow*>(panelRowNamed(u"pSpawned1"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->valueText(), u"NULL");
}

// Ctrl+L takes the object under the pointer into a reference of the focused object that admits its kind; on a
// trigger a second Ctrl+L takes it out again; nothing under the pointer, or a kind no reference admits, links nothing.
TEST_F(EditorKeysTest, CtrlLLinksTheObjectUnderThePointerOnlyWhereItsKindIsAdmitted)
{
    EditorObject* trigger = placeFromList(u"EditorTriggerPoint", V3(-200, 100, 0));
    EditorObject* chick = placeFromList(u"EditorEnemyChick", V3(100, 0, 0));
    EditorObject* path = placeFromList(u"EditorBezierPath", V3(100, -150, 0));
    EditorObject* group = placeFromList(u"EditorEnemyGroupSimple", V3(-200, -150, 0));
    ASSERT_TRUE(trigger && chick && path && group);
    const struct {
        EditorObject* object;
        V3 pointer;
        const char16_t* reference;
        VyrBase* after;
    } cases[] = {
        {trigger, chick->position, u"pSpawned0", chick},   {trigger, chick->position, u"pSpawned0", nullptr},
        {trigger, V3(300, 150, 0), u"pSpawned0", nullptr}, {group, path->position, u"pMember0", nullptr},
        {group, chick->position, u"pMember0", chick},
    };
    for (const auto& c : cases) {
        vyr->pFocusManager->setFocus(c.object);
        pointAt(c.pointer);
        tapWithCtrl(EditorKeys::L);
        EXPECT_EQ(pointee(*c.object, c.reference), c.after) << wideToUtf8(c.object->editorName());
    }
}

// Ctrl+X places the class's prepared object at the level's pointer position, also with the pointer on the list;
// the class then holds none, so a second Ctrl+X places nothing until F1 makes the list anew.
TEST_F(EditorKeysTest, CtrlXPlacesThePreparedObjectAtTheLevelsPointerEvenOnTheListOncePerList)
{
    tap(EditorKeys::F1);
    EditorClassRow* row = classRow(u"EditorEnemyChick");
    ASSERT_NE(row, nullptr);
    EditorObject* prepared = preparedOf(*row);
    ASSERT_NE(prepared, nullptr);
    pointAt(row->xform.transformCoord(V3()));
    const V3 underList = level->mousePosition;
    EXPECT_EQ(row->placeNewObject(), prepared);
    EXPECT_TRUE(prepared->position.isWithin(V3(underList.x, underList.y, 0), 1))
        << prepared->position.x << ", " << prepared->position.y;
    EXPECT_EQ(prepared->getParent(), level->miscList);
    EXPECT_EQ(preparedOf(*row), nullptr) << "the class forgets it";
    EXPECT_EQ(row->placeNewObject(), nullptr);
    EXPECT_EQ(level->miscList->countChildren(), 1);

    tap(EditorKeys::F1);
    row = classRow(u"EditorEnemyChick");
    ASSERT_NE(row, nullptr);
    EditorObject* fresh = preparedOf(*row);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, prepared);
    pointAt(V3(-200, 50, 0));
    EXPECT_EQ(row->placeNewObject(), fresh);
    EXPECT_TRUE(fresh->position.isWithin(V3(-200, 50, 0), 2)) << fresh->position.x << ", " << fresh->position.y;
}
