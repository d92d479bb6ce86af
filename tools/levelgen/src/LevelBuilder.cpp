/*
 * Fills an empty level document with a rail, triggers, enemies and scenery, and keeps ownership
 * until the document is taken. Rail nodes are also remembered in the order they are laid, which
 * turns a wave number into a rail distance and that into a point of the level. Enemies are placed
 * around such a point and released by a trigger at the same distance. The rail must therefore be
 * laid before anything is placed by distance.
 */
#include "LevelBuilder.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "core/InterpolationCurve.h"
#include "core/ResourceManager.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "level/EditorBezierPath.h"
#include "level/EditorCameraRailNode.h"
#include "level/EditorCollisionCircle.h"
#include "level/EditorEnemy.h"
#include "level/EditorEnemyGroupDelay.h"
#include "level/EditorHelperGrid.h"
#include "level/EditorLayer.h"
#include "level/EditorNavGlueToGrid.h"
#include "level/EditorNavGotoBezier.h"
#include "level/EditorNavStatic.h"
#include "level/EditorNavigator.h"
#include "level/EditorThunder.h"
#include "level/EditorTriggerPoint.h"
#include "level/EditorSpeechBubble.h"
#include "level/EditorZone.h"
#include "media/Quad.h"

namespace {

// Knots of a block lie this far apart.
constexpr float kKnotSpacingX = 64;
// Gaps, not knots, give a grid its size: 5 columns and 3 rows make 256 by 104.
constexpr float kKnotSpacingY = 52;

}  // namespace

LevelBuilder::LevelBuilder() : level(EditorLevel::createEmptyLevel()) {}

LevelBuilder::~LevelBuilder() { delete level; }

// Call this once, as the last step: the pointer is cleared so that the destructor deletes nothing,
// and the other methods need the level.
EditorLevel* LevelBuilder::take()
{
    EditorLevel* done = level;
    level = nullptr;
    done->netPostReplicate();
    return done;
}

// Identities start at 1 and follow the order of the add calls, so reordering those calls renumbers
// the objects.
void LevelBuilder::identify(EditorObject& object, const V3& at)
{
    object.editorObjectUID = nextUID++;
    object.position = at;
}

VyrBase* LevelBuilder::layer(EditorLevel::Layer which) const { return level->layers[size_t(which)]; }

VyrBase* LevelBuilder::misc() const { return level->miscList; }

// Nodes must be laid in travel order. Both the level's node list and the builder's own grow here,
// which keeps their indices in step for distanceOf.
EditorCameraRailNode* LevelBuilder::railNode(const V3& at, int32_t type, float speed, float zoom)
{
    auto* node = add<EditorCameraRailNode>(level->cameraRailNodeList, at);
    node->nodeType = type;
    node->cameraSpeed = speed;
    node->cameraAcceleration = speed;
    node->cameraZoomFactor = zoom;
    node->cameraZoomTimeFactor = 2.0f;
    nodes.push_back(node);
    return node;
}

EditorCameraRailNode* LevelBuilder::waveNode(const V3& at, float speed, float zoom)
{
    EditorCameraRailNode* node = railNode(at, EditorCameraRailNode::NODE_WAVE_START, speed, zoom);
    // The index in this list is the wave number.
    waveNodes.push_back(node);
    return node;
}

// The lead-in takes the speed of stop 0 and the run-out that of stop 10. Those two stops are asked
// for twice, so `stopOf` must give the same answer each time. Wave n ends up as node n + 1 of the
// whole rail.
void LevelBuilder::layRail(const V3& start, const std::function<RailStop(int32_t)>& stopOf, const V3& runOut)
{
    railNode(start, EditorCameraRailNode::NODE_PLAIN, stopOf(0).speed);
    for (int32_t i = 0; i < kWaveNodes; ++i) {
        const RailStop stop = stopOf(i);
        waveNode(stop.at, stop.speed, stop.zoom);
    }
    railNode(runOut, EditorCameraRailNode::NODE_PLAIN, stopOf(kWaveNodes - 1).speed);
}

float LevelBuilder::railLength() const { return nodes.empty() ? 0 : distanceOf(nodes.back()); }

// Finds the node's index in the builder's list and reads the same index from the level's rail
// geometry, so the node must be one this builder laid.
float LevelBuilder::distanceOf(const EditorCameraRailNode* node) const
{
    const auto at = std::find(nodes.begin(), nodes.end(), node);
    return level->railGeometry().getNodes().at(size_t(at - nodes.begin())).startDistance;
}

V3 LevelBuilder::railPoint(float distance) const { return level->getCameraRailPosition(distance); }

float LevelBuilder::waveStart(int32_t wave) const
{
    // With the eleven nodes of layRail, 0 to 10 pass; 10 is the end of the boss section.
    if (wave < 0 || size_t(wave) >= waveNodes.size()) {
        throw std::logic_error("a wave without its rail node");
    }
    return distanceOf(waveNodes[size_t(wave)]);
}

// Needs the next wave's node as well, so with layRail the last usable wave is 9. If a wave starts
// at 2000 and the next at 3300, a share of 0.5 gives 2650. The share is not clamped.
float LevelBuilder::intoWave(int32_t wave, float share) const
{
    const float from = waveStart(wave);
    return from + (waveStart(wave + 1) - from) * share;
}

V3 LevelBuilder::waveHeading(int32_t wave) const
{
    // A straight line between the two nodes; they must lie apart, as its length is the divisor.
    const V3 way = railPoint(waveStart(wave + 1)) - railPoint(waveStart(wave));
    return way * (1.0f / way.length());
}

EditorTriggerPoint* LevelBuilder::trigger(float distance, std::initializer_list<A99Object*> targets)
{
    if (targets.size() > EditorTriggerPoint::kTargetCount) {
        throw std::logic_error("a trigger with too many targets");
    }
    auto* point = add<EditorTriggerPoint>(level->triggerList, railPoint(distance));
    point->railActivationLength = distance;
    size_t slot = 0;
    for (A99Object* target : targets) {
        // Slots fill in the order of the list, which blockAt relies on.
        point->setTarget(slot++, target);
    }
    return point;
}

// The points are passed on as given, without adding the origin: stream and strikeAt pass view
// coordinates and give the rail point as the origin.
EditorBezierPath* LevelBuilder::path(const V3& origin, const std::vector<V3>& points)
{
    auto* route = add<EditorBezierPath>(level->bezierList, origin);
    for (const V3& point : points) {
        route->addVertex(point);
    }
    route->onEditorChanged();
    return route;
}

// Gives the definition its start position and a navigator, then wraps it in a group. Command 0
// flies the path; what follows depends on the flight: holding the last point, or removal at the
// end. Nothing is triggered here, so the caller can still change the navigator or choose the
// trigger. The path must have at least one point.
EditorEnemyGroupDelay* LevelBuilder::stream(float distance, EditorEnemy* definition, int32_t count, double interval,
                                            const Flight& flight)
{
    const V3 view = railPoint(distance);
    definition->position = view + flight.path.front();
    auto* navigator = add<EditorNavigator>(misc(), definition->position);
    auto* fly = add<EditorNavGotoBezier>(misc(), definition->position);
    fly->setPath(path(view, flight.path));
    // Speed is the share of the path flown per second: 4 seconds give 0.25. The seconds must not
    // be zero.
    fly->speed = 1.0f / flight.seconds;
    navigator->setCommand(0, fly);
    if (flight.hold) {
        navigator->setCommand(1, add<EditorNavStatic>(misc(), view + flight.path.back()));
    } else {
        navigator->bAddKillCommandAtEnd = true;
    }
    definition->setNavigator(navigator);
    // With a value of 3 the interval runs from 3 to 6 seconds, and the first attack waits until
    // the entry has been flown. Zero leaves the definition's own firing settings alone.
    if (flight.fireEvery > 0) {
        definition->autofire.attackIntervalMin = flight.fireEvery;
        definition->autofire.attackIntervalMax = flight.fireEvery * 2;
        definition->autofire.firstAttackDelay = flight.seconds;
    }
    return group(definition, count, interval);
}

EditorEnemyGroupDelay* LevelBuilder::group(EditorEnemy* definition, int32_t count, double interval)
{
    // Takes the definition's position, so that has to be set before the call.
    auto* members = add<EditorEnemyGroupDelay>(misc(), definition->position);
    members->setContainedEnemy(definition);
    members->instancesToSpawn = count;
    // Equal limits make the spacing fixed rather than random.
    members->separationDelayMin = members->separationDelayMax = interval;
    return members;
}

EditorEnemyGroupDelay* LevelBuilder::streamAt(float distance, EditorEnemy* definition, int32_t count, double interval,
                                              const Flight& flight)
{
    EditorEnemyGroupDelay* group = stream(distance, definition, count, interval, flight);
    trigger(distance, {group});
    return group;
}

// Builds the grid, lets stream make the entry flight with one enemy per knot, then changes the
// navigator so that the members join the grid instead of leaving. A 5 by 3 block releases 15
// enemies, the last 2.1 seconds after the first at the default interval.
EditorEnemyGroupDelay* LevelBuilder::blockAt(float distance, EditorEnemy* definition, int32_t columns, int32_t rows,
                                             const V3& centre, const Flight& entry, double interval)
{
    const V3 view = railPoint(distance);
    auto* grid = add<EditorHelperGrid>(misc(), view + centre);
    HelperGridSettings& shape = grid->settings;
    shape.knotsX = columns;
    shape.knotsY = rows;
    shape.gridWidth = float(columns - 1) * kKnotSpacingX;
    shape.gridHeight = float(rows - 1) * kKnotSpacingY;
    shape.postEffectWaveLocal.bEnable = true;
    shape.postEffectWaveLocal.timeFactor = 1.0;
    shape.postEffectWaveLocal.amplitude = 12;
    auto* gridNavigator = add<EditorNavigator>(misc(), grid->position);
    gridNavigator->setCommand(0, add<EditorNavStatic>(misc(), grid->position));
    grid->setNavigator(gridNavigator);

    // A copy without holding, since command 1 is needed for the glue below.
    Flight toGrid = entry;
    toGrid.hold = false;
    EditorEnemyGroupDelay* group = stream(distance, definition, columns * rows, interval, toGrid);
    EditorNavigator* navigator = definition->navigator();
    // Stream has set this for a flight that doesn't hold; left on, it would remove the members at
    // the end instead of keeping them on the grid.
    navigator->bAddKillCommandAtEnd = false;
    auto* glue = add<EditorNavGlueToGrid>(misc(), grid->position);
    glue->setGrid(grid);
    glue->influenceInterpolation = int32_t(InterpolationCurve::QuadIn);
    glue->influenceRate = 1.0f;
    navigator->setCommand(1, glue);
    // The grid first: its members find it as the first object it spawned.
    trigger(distance, {grid, group});
    return group;
}

// Wave 9 needs its own node and the one after it. The boss is triggered 2 percent into the
// section, so `seenAt` should be larger for the line to come after it.
void LevelBuilder::bossAt(EditorEnemy* boss, const char16_t* quipKey, float seenAt)
{
    constexpr int32_t kBossWave = 9;
    const float distance = intoWave(kBossWave, 0.02f);
    boss->position = railPoint(distance);
    trigger(distance, {boss});
    sayAt(intoWave(kBossWave, seenAt), quipKey);
}

void LevelBuilder::strikeAt(float distance, float x)
{
    const V3 view = railPoint(distance);
    auto* thunder = add<EditorThunder>(misc(), view + V3(x, 300, 0));
    // The bolt zigzags from above the view to below it: for x -150 it passes x -150, -110, -180
    // and -130.
    thunder->setPath(path(view, {V3(x, 320, 0), V3(x + 40, 60, 0), V3(x - 30, -140, 0), V3(x + 20, -320, 0)}));
    trigger(distance, {thunder});
}

void LevelBuilder::zoneAt(float distance, const V3& viewPoint, float radius, bool safe)
{
    auto* zone = add<EditorZone>(misc(), railPoint(distance) + viewPoint);
    zone->zoneRadius = radius;
    zone->bIsSafeZone = safe;
    trigger(distance, {zone});
}

void LevelBuilder::sayAt(float distance, const char16_t* textKey)
{
    auto* bubble = add<EditorSpeechBubble>(misc(), railPoint(distance));
    bubble->bubbleTextID = textKey;
    trigger(distance, {bubble});
}

// No trigger is involved: circle and picture are both in the level from the start, at the same
// point. The radius is independent of the scale, so a picture made larger needs a new radius too.
A99Object* LevelBuilder::obstacleAt(float distance, const V3& viewPoint, const char16_t* name, float scale, float angle,
                                    float radius)
{
    const V3 at = railPoint(distance) + viewPoint;
    add<EditorCollisionCircle>(level->collisionList, at)->circleRadius = radius;
    return sprite(EditorLevel::LAYER_REAR, name, at, scale, angle);
}

Skin* LevelBuilder::picture(const char16_t* name)
{
    // A missing resource manager counts as a missing picture and ends in the same error.
    VyrBase* found = vyr && vyr->pResourceManager ? vyr->pResourceManager->find(false, name) : nullptr;
    if (!dynamic_cast<Skin*>(found)) {
        throw std::runtime_error("no picture " + wideToUtf8(name));
    }
    return static_cast<Skin*>(found);
}

Quad* LevelBuilder::quad(const char16_t* name)
{
    auto* single = dynamic_cast<Quad*>(picture(name));
    if (!single) {
        throw std::runtime_error("a picture cut into tiles where a single one is needed: " + wideToUtf8(name));
    }
    return single;
}

A99Object* LevelBuilder::sprite(EditorLevel::Layer which, const char16_t* name, const V3& at, float scale, float angle)
{
    auto* object = add<A99Object>(layer(which), at);
    object->pSkin = picture(name);
    object->scale = V3(scale, scale, 1);
    object->rotation.z = angle;
    return object;
}

// Scales the rail point by the layer's parallax factors: with factors of 0.5 the point (200,
// -2600) becomes (100, -1300).
V3 LevelBuilder::layerPoint(EditorLevel::Layer which, float distance) const
{
    const V3 at = railPoint(distance);
    const EditorLayer& shown = *level->layers[size_t(which)];
    return V3(at.x * shown.parallaxScalingX, at.y * shown.parallaxScalingY, 0);
}

void LevelBuilder::dress(EditorLevel::Layer which, const char16_t* name, float spacing, const V3& offset, float scale)
{
    // A fixed pattern, so that every build makes the same level.
    static constexpr float kSizes[] = {1.0f, 0.8f, 1.25f, 0.9f, 1.1f};
    // The three tables have 5, 7 and 6 entries, which share no factor, so a combination comes back
    // only after 210 pictures. Picture 5 gets size 1.0, turn 0.25 and height 10.
    static constexpr float kTurns[] = {0.0f, 0.3f, -0.2f, 0.1f, -0.35f, 0.25f, -0.1f};
    static constexpr float kHeights[] = {0.0f, 30.0f, -20.0f, 45.0f, -35.0f, 10.0f};
    const float length = railLength();
    // Starts at distance 0 and includes the rail's end if a step lands on it: a length of 1000
    // with spacing 420 gives pictures at 0, 420 and 840. The spacing must be above zero, or the
    // loop never ends.
    for (int32_t i = 0; float(i) * spacing <= length; ++i) {
        const V3 at =
            layerPoint(which, float(i) * spacing) + offset + V3(0, kHeights[size_t(i) % std::size(kHeights)], 0);
        sprite(which, name, at, scale * kSizes[size_t(i) % std::size(kSizes)], kTurns[size_t(i) % std::size(kTurns)]);
    }
}

void LevelBuilder::tint(EditorLevel::Layer which, uint32_t colour)
{
    // The casts are unchecked, so the layer may hold nothing but renderable objects. Pictures
    // added later keep their own colour until the next tint, which recolours the earlier ones as
    // well.
    for (BasicLink* child = layer(which)->firstChild; child; child = child->next) {
        static_cast<Renderable*>(static_cast<VyrBase*>(child))->color = UColor(colour);
    }
}
