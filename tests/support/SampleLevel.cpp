/*
 * Builds a level in code, turns it into level-file bytes and packs such bytes into an archive that
 * the engine then reads. The caller owns the level that is built; making the bytes uses a level of
 * its own with the default camera values and deletes it afterwards. Mounting takes any bytes, so a
 * test can change them between the two steps.
 */
#include "support/SampleLevel.h"

#include <vector>

#include "core/TextUtils.h"
#include "level/EditorCameraRailNode.h"
#include "level/EditorCollisionCircle.h"
#include "level/EditorEnemyChick.h"
#include "level/EditorEnemyGroupDelay.h"
#include "level/EditorLayer.h"
#include "level/EditorLevel.h"
#include "level/EditorNavDelay.h"
#include "level/EditorNavStatic.h"
#include "level/EditorNavigator.h"
#include "level/EditorTriggerPoint.h"
#include "level/EditorZone.h"
#include "level/LevelFile.h"
#include "media/FileManager.h"
#include "media/WadWriter.h"

namespace {

template <class T>
T* place(VyrBase* list, int32_t uid, const V3& at)
{
    auto* object = new T;
    object->editorObjectUID = uid;
    object->position = at;
    list->addChild(object);
    return object;
}

}  // namespace

EditorLevel* SampleLevel::build(float cameraSpeed, float cameraAcceleration)
{
    EditorLevel* level = EditorLevel::createEmptyLevel();
    const int32_t types[4] = {EditorCameraRailNode::NODE_PLAIN, EditorCameraRailNode::NODE_WAVE_START,
                              EditorCameraRailNode::NODE_WAVE_START, EditorCameraRailNode::NODE_PLAIN};
    // Node i takes its x and its type from the same index: i = 2 is node 3, a wave start at x =
    // 1200.
    for (int32_t i = 0; i < 4; ++i) {
        auto* node = place<EditorCameraRailNode>(level->cameraRailNodeList, 1 + i, V3(kNodeX[i], kRailY, 0));
        node->nodeType = types[i];
        node->cameraSpeed = cameraSpeed;
        node->cameraAcceleration = cameraAcceleration;
    }
    auto* group = place<EditorEnemyGroupDelay>(level->miscList, kGroupUID, V3(0, 0, 0));
    group->instancesToSpawn = kInstances;
    auto* chick = place<EditorEnemyChick>(level->miscList, kChickUID, V3(100, 200, 0));
    group->setContainedEnemy(chick);
    auto* navigator = place<EditorNavigator>(level->miscList, kNavigatorUID, V3(130, 170, 0));
    chick->setNavigator(navigator);
    auto* wait = place<EditorNavDelay>(level->miscList, 23, V3(160, 140, 0));
    wait->delay = 0.5;
    navigator->setCommand(0, wait);
    // Slot 1 is not set here, so the commands given leave a gap between the delay in slot 0 and
    // the hold in slot 2.
    navigator->setCommand(2, place<EditorNavStatic>(level->miscList, 24, V3(-100, 100, 0)));
    auto* zone = place<EditorZone>(level->miscList, kZoneUID, V3(600, 240, 0));
    zone->zoneRadius = 100;
    zone->bIsSafeZone = true;
    auto* trigger = place<EditorTriggerPoint>(level->triggerList, kTriggerUID, V3(1000, 0, 0));
    // Counted from the first node at x = -400, a rail distance of 1000 is x = 600, where the zone
    // stands, and not the trigger's own x of 1000.
    trigger->railActivationLength = kTriggerDistance;
    trigger->setTarget(0, group);
    trigger->setTarget(1, zone);
    place<EditorCollisionCircle>(level->collisionList, 30, V3(500, -100, 0))->circleRadius = 60;
    // Layer 1, for example, gets object 51 at x = 10.
    for (int32_t i = 0; i < int32_t(EditorLevel::kLayerCount); ++i) {
        place<A99Object>(level->layers[size_t(i)], 50 + i, V3(float(i) * 10, 0, 0));
    }
    level->netPostReplicate();
    return level;
}

std::vector<uint8_t> SampleLevel::file()
{
    EditorLevel* level = build();
    std::vector<uint8_t> bytes = LevelFile::write(*level);
    delete level;
    return bytes;
}

void SampleLevel::mountAs(const std::u16string& levelFileName, const std::vector<uint8_t>& bytes,
                          const std::filesystem::path& archive)
{
    WadWriter writer(false);
    writer.addBytes(levelFileName, bytes.data(), uint32_t(bytes.size()));
    const std::u16string path = utf8ToWide(archive.string());
    // The archive has to be on disk before the next call, which is given only its path.
    writer.write(path);
    engineFiles().useWad(path);
}
