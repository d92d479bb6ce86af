#include "waves/WavePrefab.h"

#include "base/SessionWorld.h"
#include "base/WorldRect.h"
#include "language/TextIds.h"
#include "level/EditorCollisionCircle.h"
#include "level/EditorLevel.h"
#include "level/HelperCollisionCircle.h"
#include "media/Camera.h"
#include "net/ServerOnlyScope.h"

VYR_REGISTER(WavePrefab, Wave);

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

// What the level camera sees: half the camera's distance to either side, scaled by the camera's aspect up and
// down.
WorldRect levelView(const Camera& camera)
{
    const float h = -camera.position.z;
    const float v = h * camera.aspect;
    return {camera.position.x - h, camera.position.y + v, camera.position.x + h, camera.position.y - v};
}

bool touches(const WorldRect& r, const V3& centre, float radius)
{
    return centre.x + radius >= r.left && centre.x - radius <= r.right && centre.y - radius <= r.top &&
           centre.y + radius >= r.bottom;
}

}  // namespace

void WavePrefab::tick(double time, double dt)
{
    Wave::tick(time, dt);
    ServerOnlyScope scope;
    SessionWorld* world = SessionWorld::current();
    auto* level = dynamic_cast<EditorLevel*>(world ? world->currentLevel : nullptr);
    if (scope.skip || !level || !level->camera) {
        return;
    }
    spawnCollisionHelpers(*world, *level);
}

void WavePrefab::spawnCollisionHelpers(SessionWorld& world, EditorLevel& level)
{
    const WorldRect view = levelView(*level.camera);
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
    bossWave = gc.waveInPlanet == kBossWaveInPlanet;
    if (bossWave) {
        titleText = bossTitleOf(gc.planet);
    }
    Wave::local_showIntro();
}
