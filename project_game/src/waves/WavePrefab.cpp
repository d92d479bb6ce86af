#include "waves/WavePrefab.h"

#include "appdata/GameIds.h"
#include "base/RegistrationLabel.h"
#include "base/SessionWorld.h"
#include "base/WorldRect.h"
#include "core/Logger.h"
#include "language/TextIds.h"
#include "level/EditorCollisionCircle.h"
#include "level/EditorLevel.h"
#include "level/EditorTriggerPoint.h"
#include "level/HelperCollisionCircle.h"
#include "media/Camera.h"
#include "net/ServerOnlyScope.h"
#include "waves/WaveCalls.h"
#include "waves/WavePrefabCalls.h"

VYR_REGISTER(WavePrefab, Wave);
GAME_REGISTER_OWN_CALL(RPCWavePrefabShowIntro, WavePrefab, RPCWaveShowIntro);
GAME_REGISTER_OWN_CALL(RPCWavePrefabCreateWave, WavePrefab, RPCWaveCreateWave);

namespace {

constexpr int32_t kBossWaveInPlanet = 9;

// The boss title of a level planet's tenth wave; 0 for a planet without one.
int32_t bossTitleOf(int32_t planet)
{
    switch (planet) {
    case 3:
        return TXT_WAVEBOSSWATER;
    case 5:
        return TXT_WAVEBOSSCAVE;
    case 7:
        return TXT_WAVEBOSSSTORM;
    case 10:
        return TXT_WAVEBOSSEARTH;
    default:
        return 0;
    }
}

// What the level camera sees: half the camera's distance (less the debug view's) to either side, scaled by the
// camera's aspect up and down.
WorldRect levelView(const Camera& camera, float viewScale)
{
    const float h = -camera.position.z / viewScale;
    const float v = h * camera.aspect;
    return {camera.position.x - h, camera.position.y + v, camera.position.x + h, camera.position.y - v};
}

bool touches(const WorldRect& r, const V3& centre, float radius)
{
    return centre.x + radius >= r.left && centre.x - radius <= r.right && centre.y - radius <= r.top &&
           centre.y + radius >= r.bottom;
}

// The level the session flies, or null.
EditorLevel* levelOf(const SessionWorld* world)
{
    return dynamic_cast<EditorLevel*>(world ? world->currentLevel : nullptr);
}

}  // namespace

void WavePrefab::tick(double time, double dt)
{
    Wave::tick(time, dt);
    ServerOnlyScope scope;
    SessionWorld* world = SessionWorld::current();
    EditorLevel* level = levelOf(world);
    if (scope.skip || !level || !level->camera) {
        return;
    }
    fireDueTriggers(*world, *level);
    spawnCollisionHelpers(*world, *level);
}

void WavePrefab::fireDueTriggers(const SessionWorld& world, const EditorLevel& level)
{
    if (world.sessionState() != session::STATE_WAVE_IN_PROGRESS) {
        return;
    }
    for (const EditorTriggerPoint* trigger : level.dueTriggers(world.waveInPlanet, world.railDistance)) {
        fireTrigger(trigger->editorObjectUID);
    }
}

void WavePrefab::fireTrigger(int32_t editorObjectUID) { RPCWavePrefabFireTrigger(this, editorObjectUID).invoke(); }

void WavePrefab::local_fireTrigger(int32_t editorObjectUID)
{
    EditorLevel* level = levelOf(SessionWorld::current());
    EditorTriggerPoint* trigger = level ? level->findTriggerPointByUID(editorObjectUID) : nullptr;
    if (!trigger) {
        // The identity came from a peer and names no trigger of this peer's level: the call is dropped, logged as
        // the lookup's check reports it.
        VYR_LOG(u"Cannot find editor UID %d", editorObjectUID);
        return;
    }
    trigger->fire();
}

void WavePrefab::spawnCollisionHelpers(SessionWorld& world, EditorLevel& level)
{
    const RegistrationLabel label(u"WavePrefab::tick");
    const WorldRect view = levelView(*level.camera, world.viewScale);
    for (BasicLink* node = level.collisionList ? level.collisionList->firstChild : nullptr; node; node = node->next) {
        auto* circle = dynamic_cast<EditorCollisionCircle*>(static_cast<VyrBase*>(node));
        if (!circle || circle->inGameCircle.get() || !touches(view, circle->position, circle->circleRadius)) {
            continue;
        }
        const int32_t uid = circle->editorObjectUID;
        // The level's group, not the wave's: a helper outlives its wave while its circle stays in view.
        circle->inGameCircle.set(
            createRegistered<HelperCollisionCircle>(world.levelObjectGroup,
                                                    [uid](HelperCollisionCircle& h) { h.construct(uid); }));
    }
}

void WavePrefab::local_showIntro()
{
    const SessionWorld& gc = controller();
    isBossWave = gc.waveInPlanet == kBossWaveInPlanet;
    if (isBossWave) {
        titleTextId = bossTitleOf(gc.planet);
    }
    Wave::local_showIntro();
}
