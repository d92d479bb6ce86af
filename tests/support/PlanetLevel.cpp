/*
 * Builds an editor level in code, object by object, and hands it to the caller as a raw pointer.
 * Objects are created through one helper that gives them an identity and a place and hangs them in
 * a list or layer of the level; the paths are objects too, with identities 70 to 73. Links between
 * objects (path, target, plant) are made first, and the replication calls run only once everything
 * is linked. The tentacle's picture is looked up by name during the build, so its sheet must be
 * registered before.
 */
#include "support/PlanetLevel.h"

#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "level/EditorAnimatorVasePolyp.h"
#include "level/EditorBendingPlant.h"
#include "level/EditorBezierPath.h"
#include "level/EditorCavePlant.h"
#include "level/EditorCrystal.h"
#include "level/EditorEnemySubmarine.h"
#include "level/EditorIceRock.h"
#include "level/EditorLayer.h"
#include "level/EditorLevel.h"
#include "level/EditorTentacle.h"
#include "level/EditorTerrain.h"
#include "level/EditorThunder.h"
#include "level/EditorTriggerPoint.h"
#include "media/Quad.h"

namespace {

template <class T>
T* placeAt(VyrBase* list, int32_t uid, const V3& at)
{
    auto* object = new T;
    object->editorObjectUID = uid;
    object->position = at;
    object->onXformChanged();
    list->addChild(object);
    return object;
}

// A straight path from `from` to `to` through a middle point.
EditorBezierPath* straightPath(EditorLevel& level, int32_t uid, const V3& from, const V3& to)
{
    auto* path = placeAt<EditorBezierPath>(level.bezierList, uid, V3());
    path->addVertex(from);
    // Halfway between the ends: (-256, 0, 0) and (256, 0, 0) give a middle vertex at (0, 0, 0).
    path->addVertex((from + to) * 0.5f);
    path->addVertex(to);
    return path;
}

}  // namespace

EditorLevel* PlanetLevel::build()
{
    EditorLevel* level = EditorLevel::createEmptyLevel();
    auto* crystal = placeAt<EditorCrystal>(level->miscList, kCrystalUID, kCrystalAt);
    crystal->rotation = V3(0, 0, 0.5f);
    crystal->color = kCrystalColour;
    placeAt<EditorEnemySubmarine>(level->miscList, kSubmarineUID, V3(0, 0, 0));

    auto* plant = placeAt<EditorCavePlant>(level->layers[EditorLevel::LAYER_FRONT], kPlantUID, kPlantAt);
    plant->setPath(straightPath(*level, 70, V3(0, -200, 0), V3(0, 0, 0)));
    plant->overallScaling = kPlantScale;
    plant->fruitColor = kFruitColour;

    auto* tentacle = placeAt<EditorTentacle>(level->miscList, kTentacleUID, V3(0, 0, 0));
    tentacle->setPath(straightPath(*level, 71, V3(-256, 0, 0), V3(256, 0, 0)));
    // A resource of another class makes this null without any error here.
    tentacle->pRefQuad = dynamic_cast<Quad*>(vyr->pResourceManager->find(true, u"tentacleTest:0"));

    auto* rocks = placeAt<EditorIceRock>(level->miscList, kIceRockUID, V3(0, 0, 0));
    rocks->setSpawnPath(straightPath(*level, 72, V3(-300, 200, 0), V3(300, 200, 0)));
    auto* thunder = placeAt<EditorThunder>(level->miscList, kThunderUID, V3(0, 0, 0));
    thunder->setPath(straightPath(*level, 73, V3(0, 300, 0), V3(0, -300, 0)));
    auto* trigger = placeAt<EditorTriggerPoint>(level->triggerList, kTriggerUID, V3());
    trigger->setTarget(0, rocks);
    trigger->setTarget(1, thunder);

    auto* bending = placeAt<EditorBendingPlant>(level->layers[EditorLevel::LAYER_REAR], kBendingPlantUID, kPolypAt);
    auto* polyp = placeAt<EditorAnimatorVasePolyp>(level->miscList, kPolypUID, kPolypAt);
    polyp->setPlant(bending);
    polyp->settings = {3, 0.75f, 0.5, 0.5, 1.0};

    // The position lies 256 below the top edge, so a top of -400 puts it at y = -400 - 256 = -656.
    auto* ground = placeAt<EditorTerrain>(level->terrainList, kTerrainUID, V3(0, kTerrainTop - 256, 0));
    ground->resizeTerrain(16, 200);
    level->netPostReplicate();
    for (VyrBase* list : level->lists()) {
        // Each child gets both calls before its next sibling gets the first, so a late call cannot
        // count on later siblings being ready. Children of children are not visited here.
        for (BasicLink* child = list->firstChild; child; child = child->next) {
            static_cast<VyrBase*>(child)->netPostReplicate();
            static_cast<VyrBase*>(child)->netPostReplicateLate();
        }
    }
    // The two plants were added to layers and get the same pair of calls here, after the lists.
    for (EditorSkinnedObject* scenery : std::initializer_list<EditorSkinnedObject*>{plant, bending}) {
        scenery->netPostReplicate();
        scenery->netPostReplicateLate();
    }
    return level;
}
