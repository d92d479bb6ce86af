/*
 * Holds a level's scenery layers, object lists and editor, and answers questions about them. A new
 * level gets its containers from local_createEmptyLevel; netPostReplicate puts the triggers in
 * rail order and numbers the rail nodes. Rail queries build a fresh CameraRailGeometry from the
 * node list on each call, so they follow nodes that have moved, and dueTriggers combines such a
 * query with the triggers' fired flags. Scenery lookups and camera moves go through sceneryLayers,
 * so they can still reach layers that takeLayers has moved out. Terrain queries given a play-space
 * point convert it to level space first.
 */
#include "level/EditorLevel.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "core/ChildIterator.h"
#include "core/PropertyContainer.h"
#include "core/PropertyPointer.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "level/ContextEditor.h"
#include "level/EditorCameraRailNode.h"
#include "level/EditorDrawing.h"
#include "level/EditorKeys.h"
#include "level/EditorLayer.h"
#include "level/EditorLevelCalls.h"
#include "level/EditorSkinnedObject.h"
#include "level/EditorTerrain.h"
#include "level/EditorTriggerPoint.h"
#include "level/LevelSpace.h"
#include "level/SceneryTerrainDecoVariant.h"
#include "media/Camera.h"
#include "media/Skin.h"
#include "media/VyrGraphics.h"
#include "media/VyrInput.h"
#include "net/PropertyRPCBase.h"

VYR_REGISTER(EditorLevel, Context);

namespace {

// With aim the look-at point follows in x and y, while its z is left alone. A missing camera is
// skipped.
void placeCamera(Camera* camera, float x, float y, float z, bool aim)
{
    if (!camera) {
        return;
    }
    camera->position = V3(x, y, z);
    if (aim) {
        camera->target.x = x;
        camera->target.y = y;
    }
}

}  // namespace

EditorLevel::EditorLevel()
{
    if (camera) {
        camera->bSnapToPixels = false;
    }
}

void EditorLevel::addPropertiesTo(PropertyContainer& container)
{
    VyrBase::addPropertiesTo(container);
    container.append(new PropertyPointer(u"editor", 0, &editor, &ContextEditor::classRecord));
    static const char16_t* const kLayerNames[kLayerCount] = {u"layers[LAYER_REARPARALLAX]", u"layers[LAYER_REAR]",
                                                             u"layers[LAYER_FRONT]", u"layers[LAYER_FRONTPARALLAX]"};
    for (size_t i = 0; i < kLayerCount; ++i) {
        container.append(new PropertyPointer(kLayerNames[i], 0, &layers[i], &EditorLayer::classRecord));
    }
    static const char16_t* const kListNames[kListCount] = {u"terrainList",        u"triggerList", u"collisionList",
                                                           u"cameraRailNodeList", u"bezierList",  u"miscList"};
    VyrBase** const listFields[kListCount] = {&terrainList,        &triggerList, &collisionList,
                                              &cameraRailNodeList, &bezierList,  &miscList};
    for (size_t i = 0; i < kListCount; ++i) {
        container.append(new PropertyPointer(kListNames[i], 0, listFields[i], &VyrBase::classRecord));
    }
    container.append(
        new PropertyRPCBase(u"createDefaultObjects", 0, std::make_unique<RPCEditorLevelCreateDefaultObjects>(this)));
}

void EditorLevel::createDefaultObjects() { RPCEditorLevelCreateDefaultObjects(this).invoke(); }

// The terrain list, rail list and front layer must exist already, as after local_createEmptyLevel,
// because objects are added straight to them.
void EditorLevel::local_createDefaultObjects()
{
    // Both post-replication hooks are called by hand for these new objects, before the object gets
    // its parent.
    const auto place = [](VyrBase* home, VyrBase* object) {
        object->netPostReplicate();
        object->netPostReplicateLate();
        home->addChild(object);
    };
    EditorLayer* const front = layers[LAYER_FRONT];
    auto* terrain = new EditorTerrain;
    terrain->local_construct();
    place(terrainList, terrain);
    // The bands are built from the terrain and its segment count, so the terrain is constructed
    // first. They join the front layer in array order, which is its drawing order: seaweed first,
    // rock last.
    const std::pair<SceneryTerrainDeco*, const char16_t*> bands[] = {{new SceneryTerrainDecoVariant, u"seaweed:0"},
                                                                     {new SceneryTerrainDeco, u"underwaterRockTrims:0"},
                                                                     {new SceneryTerrainDeco, u"underwaterRock:0"}};
    for (const auto& [band, quad] : bands) {
        // Each band runs the whole length of the terrain.
        band->local_construct(terrain, EditorSkinnedObject::findQuad(quad), terrain->segments, 0);
        place(front, band);
    }
    // Without graphics both sizes are 0 and the three rail nodes fall together at the origin.
    const float w = vyr->pVyrGraphics ? float(vyr->pVyrGraphics->virtualWidth) : 0;
    const float h = vyr->pVyrGraphics ? float(vyr->pVyrGraphics->virtualHeight) : 0;
    for (int32_t i = 0; i < 3; ++i) {
        auto* node = new EditorCameraRailNode;
        // Nodes stand one screen width apart: with w = 1000 they are at x = -500, 500 and 1500.
        node->position = V3(w * float(i) - w / 2, h / 2, 0);
        node->nodeType = i == 0 ? EditorCameraRailNode::NODE_PLAIN : EditorCameraRailNode::NODE_WAVE_START;
        place(cameraRailNodeList, node);
    }
    auto* marker = new A99Object;
    marker->setSkin(FIND_RESOURCE(Skin, u"quorvane:0"));
    place(front, marker);
}

std::array<VyrBase*, EditorLevel::kListCount> EditorLevel::lists() const
{
    return {terrainList, triggerList, collisionList, cameraRailNodeList, bezierList, miscList};
}

EditorLevel* EditorLevel::createEmptyLevel()
{
    auto* level = new EditorLevel;
    level->local_createEmptyLevel();
    return level;
}

// renderContents draws the children in child order, so the order of the additions here matters:
// the terrain comes before the layers, and the layers follow by index.
void EditorLevel::local_createEmptyLevel()
{
    const auto addList = [this](VyrBase*& list) {
        list = new VyrBase;
        addChild(list);
    };
    addList(terrainList);
    // With these factors a level camera at x = 100 puts the four layer cameras at 50, 100, 100 and
    // 200, so the first layer seems to move slowest.
    static const float kParallax[kLayerCount] = {0.5f, 1.0f, 1.0f, 2.0f};
    for (size_t i = 0; i < kLayerCount; ++i) {
        auto* layer = new EditorLayer;
        layer->parallaxScalingX = layer->parallaxScalingY = kParallax[i];
        layers[i] = layer;
        addChild(layer);
    }
    addList(cameraRailNodeList);
    addList(miscList);
    addList(collisionList);
    addList(triggerList);
    addList(bezierList);
    editor = new ContextEditor;
    addChild(editor);
}

void EditorLevel::netPostReplicate()
{
    sortTriggers();
    numberRail();
}

void EditorLevel::renderContents()
{
    {
        // The inner scope ends this guard before the editor is rendered, which keeps the editor's
        // own screen out of its effect.
        const EditorDrawing::LabelsOnTop labelsOnTop;
        for (ChildIterator it(this, ChildIterator::DESTROY_PENDING); !it.bDone; it.next()) {
            if (it.current != editor) {
                static_cast<VyrBase*>(it.current)->render();
            }
        }
    }
    // The editor's own screen (its panel and status) stands over the level and its labels.
    if (editor) {
        editor->render();
    }
}

// Adjacent swaps only where the earlier distance is strictly greater: equal distances keep their order.
void EditorLevel::sortTriggers()
{
    if (!triggerList) {
        return;
    }
    std::vector<EditorTriggerPoint*> triggers;
    for (BasicLink* node = triggerList->firstChild; node; node = node->next) {
        if (auto* trigger = dynamic_cast<EditorTriggerPoint*>(static_cast<VyrBase*>(node))) {
            triggers.push_back(trigger);
        }
    }
    std::stable_sort(triggers.begin(), triggers.end(), [](const EditorTriggerPoint* a, const EditorTriggerPoint* b) {
        return a->railActivationLength < b->railActivationLength;
    });
    // Taking each trigger out and adding it again moves it to the end, so one pass in sorted order
    // leaves the list sorted.
    for (EditorTriggerPoint* trigger : triggers) {
        triggerList->removeChild(trigger);
        triggerList->addChild(trigger);
    }
}

void EditorLevel::numberRail()
{
    const std::vector<EditorCameraRailNode*> nodes = railNodes();
    const CameraRailGeometry rail = geometryOf(nodes);
    const std::vector<CameraRailGeometry::Node>& numbered = rail.getNodes();
    for (size_t i = 0; i < nodes.size(); ++i) {
        nodes[i]->takeNumbers(i, numbered[i]);
    }
}

CameraRailGeometry EditorLevel::railGeometry() const { return geometryOf(railNodes()); }

// Makes exactly one geometry node per object, in the same order; numberRail and
// findCameraRailNodeForWave rely on the matching indices.
CameraRailGeometry EditorLevel::geometryOf(const std::vector<EditorCameraRailNode*>& railNodes)
{
    std::vector<CameraRailGeometry::Node> nodes;
    nodes.reserve(railNodes.size());
    for (const EditorCameraRailNode* node : railNodes) {
        nodes.push_back(node->railNode());
    }
    return CameraRailGeometry(std::move(nodes));
}

// Child order is the order along the rail. Children of other types are left out, and a missing
// list gives an empty result.
std::vector<EditorCameraRailNode*> EditorLevel::railNodes() const
{
    std::vector<EditorCameraRailNode*> nodes;
    for (BasicLink* node = cameraRailNodeList ? cameraRailNodeList->firstChild : nullptr; node; node = node->next) {
        if (auto* railNode = dynamic_cast<EditorCameraRailNode*>(static_cast<VyrBase*>(node))) {
            nodes.push_back(railNode);
        }
    }
    return nodes;
}

void EditorLevel::setCameraPosition(float x, float y, float z, float roll)
{
    // In the editor, Left Shift held takes the parallax off the layers and leaves every camera's look-at point where
    // it was: a camera moved so turns toward its old point and shows the level at a slant.
    const bool unscaled =
        this == THELEVEL && ContextEditor::active() && vyr->pInput && vyr->pInput->isDown(EditorKeys::LeftShift);
    placeCamera(camera, x, y, z, !unscaled);
    for (EditorLayer* layer : sceneryLayers()) {
        if (!layer) {
            continue;
        }
        // x and y are scaled but z isn't: at a factor of 0.5, a move to (200, 80, z) puts the
        // layer's camera at (100, 40, z).
        const float px = unscaled ? 1 : layer->parallaxScalingX;
        const float py = unscaled ? 1 : layer->parallaxScalingY;
        placeCamera(layer->camera, px * x, py * y, z, !unscaled);
        if (layer->camera) {
            layer->camera->roll = roll;
        }
    }
}

V3 EditorLevel::getCameraRailPosition(float distance) const { return railGeometry().positionAt(distance); }

float EditorLevel::getCameraRailDistance(const V3& point) const { return railGeometry().distanceOf(point); }

EditorCameraRailNode* EditorLevel::findCameraRailNodeForWave(int32_t waveInPlanet) const
{
    const std::vector<EditorCameraRailNode*> nodes = railNodes();
    const CameraRailGeometry rail = geometryOf(nodes);
    const CameraRailGeometry::Node* found = rail.findNodeForWave(waveInPlanet);
    // found points into rail's own vector, so its offset from data() is the index of the matching
    // object. rail must therefore stay alive in a local until here.
    return found ? nodes[size_t(found - rail.getNodes().data())] : nullptr;
}

// Clearing fired lets dueTriggers report the triggers again.
void EditorLevel::rearmTriggers()
{
    for (BasicLink* node = triggerList ? triggerList->firstChild : nullptr; node; node = node->next) {
        if (auto* trigger = dynamic_cast<EditorTriggerPoint*>(static_cast<VyrBase*>(node))) {
            trigger->fired = false;
        }
    }
}

// Returns the unfired triggers from the wave's start node up to, but not including, railDistance.
// With the start at 1000 and railDistance 1500, triggers at 1000 and 1499 are due and one at 1500
// isn't yet. Nothing is marked here: a trigger keeps being returned until its fired flag is set. A
// wave without a start node has none due.
std::vector<EditorTriggerPoint*> EditorLevel::dueTriggers(int32_t waveInPlanet, float railDistance) const
{
    std::vector<EditorTriggerPoint*> due;
    const EditorCameraRailNode* start = findCameraRailNodeForWave(waveInPlanet);
    if (!start || !triggerList) {
        return due;
    }
    for (BasicLink* node = triggerList->firstChild; node; node = node->next) {
        auto* trigger = dynamic_cast<EditorTriggerPoint*>(static_cast<VyrBase*>(node));
        if (trigger && !trigger->fired && trigger->railActivationLength >= start->railDistance &&
            trigger->railActivationLength < railDistance) {
            due.push_back(trigger);
        }
    }
    return due;
}

EditorObject* EditorLevel::findEditorObjectByUID(const VyrBase* container, int32_t uid)
{
    if (!container) {
        return nullptr;
    }
    // The first match wins if a uid occurs twice. The const_cast only satisfies ChildIterator's
    // parameter; the children are just read.
    for (ChildIterator it(const_cast<VyrBase*>(container)); !it.bDone; it.next()) {
        auto* object = dynamic_cast<EditorObject*>(static_cast<VyrBase*>(it.current));
        if (object && object->editorObjectUID == uid) {
            return object;
        }
    }
    return nullptr;
}

EditorTriggerPoint* EditorLevel::findTriggerPointByUID(int32_t uid) const
{
    return dynamic_cast<EditorTriggerPoint*>(findEditorObjectByUID(triggerList, uid));
}

std::array<EditorLayer*, EditorLevel::kLayerCount> EditorLevel::sceneryLayers() const
{
    std::array<EditorLayer*, kLayerCount> found{};
    for (size_t i = 0; i < kLayerCount; ++i) {
        // A slot emptied by takeLayers falls back to the reference kept there. The static_cast
        // relies on takeLayers storing nothing but EditorLayer objects; an entry is null when
        // neither source has a layer.
        found[i] = layers[i] ? layers[i] : static_cast<EditorLayer*>(takenLayers[i].get());
    }
    return found;
}

EditorObject* EditorLevel::findSceneryByUID(int32_t uid) const
{
    for (const EditorLayer* layer : sceneryLayers()) {
        if (EditorObject* found = findEditorObjectByUID(layer, uid)) {
            return found;
        }
    }
    return nullptr;
}

// Scenery is searched before the lists, so if both hold the uid the scenery object is returned.
EditorObject* EditorLevel::findByUID(int32_t uid) const
{
    if (EditorObject* found = findSceneryByUID(uid)) {
        return found;
    }
    for (const VyrBase* list : lists()) {
        if (EditorObject* found = findEditorObjectByUID(list, uid)) {
            return found;
        }
    }
    return nullptr;
}

// Hands the layers over: each is detached if this level is still its parent, remembered in
// takenLayers and dropped from layers. The copy is made first because the loop empties the array.
// A second call would return nulls and overwrite the remembered references with null.
std::array<EditorLayer*, EditorLevel::kLayerCount> EditorLevel::takeLayers()
{
    std::array<EditorLayer*, kLayerCount> taken = layers;
    for (size_t i = 0; i < kLayerCount; ++i) {
        EditorLayer*& layer = layers[i];
        if (layer && layer->getParent() == this) {
            removeChild(layer);
        }
        takenLayers[i].set(layer);
        layer = nullptr;
    }
    return taken;
}

// velocity is passed on by reference, so the terrain test can change it. The search stops at the
// first strip that reports a hit, so later strips can't alter it again.
bool EditorLevel::bounceOffTerrain(const V3& playPoint, V3& velocity) const
{
    const V3 levelPoint = LevelSpace::toLevel(playPoint);
    for (ChildIterator it(terrainList); !it.bDone; it.next()) {
        auto* terrain = dynamic_cast<EditorTerrain*>(static_cast<VyrBase*>(it.current));
        if (terrain && terrain->bUseForCollisions && terrain->testPointCollision(levelPoint, velocity)) {
            return true;
        }
    }
    return false;
}

Renderable* EditorLevel::findListed(int32_t uid) const { return findEditorObjectByUID(miscList, uid); }

Renderable* EditorLevel::findScenery(int32_t uid) const { return findSceneryByUID(uid); }

// Strips without bUseForCollisions are passed over, and where strips overlap the first in the list
// is returned.
EditorTerrain* EditorLevel::collidingTerrainAt(const V3& levelPoint) const
{
    for (ChildIterator it(terrainList); !it.bDone; it.next()) {
        auto* terrain = dynamic_cast<EditorTerrain*>(static_cast<VyrBase*>(it.current));
        if (terrain && terrain->bUseForCollisions && terrain->isPointInsideSkin(levelPoint)) {
            return terrain;
        }
    }
    return nullptr;
}

bool EditorLevel::findTerrainNormal(const V3& playPoint, V3& normal) const
{
    const V3 levelPoint = LevelSpace::toLevel(playPoint);
    // Only the first strip that holds the point counts.
    const EditorTerrain* terrain = collidingTerrainAt(levelPoint);
    // On failure normal is left untouched. An empty row has to be caught here, because the clamp
    // below would get an upper bound of -1.
    if (!terrain || terrain->normals[0].empty()) {
        return false;
    }
    const std::vector<V3>& firstRow = terrain->normals[0];
    // A coordinate beyond either end uses the nearest segment: with 10 normals, 12 becomes 9 and
    // -1 becomes 0.
    const int32_t segment = std::clamp(terrain->getSegmentCoordinate(levelPoint), 0, int32_t(firstRow.size()) - 1);
    normal = firstRow[size_t(segment)];
    return true;
}

// Unlike findTerrainNormal, this also succeeds for a strip that has no normals.
bool EditorLevel::isTerrainAt(const V3& playPoint) const
{
    return collidingTerrainAt(LevelSpace::toLevel(playPoint)) != nullptr;
}
