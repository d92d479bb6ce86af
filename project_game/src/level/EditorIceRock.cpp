/*
 * Spawns large ice rocks along a path. spawnInGameEnemyPartial takes the start from spawnPoint,
 * which runs a generator of this object's own, then draws heading and speed from the shared random
 * source. linkObject sets the path and render shows the link.
 */
#include "level/EditorIceRock.h"

#include "core/PropertyContainer.h"
#include "enemies/IceRock.h"
#include "level/ContextEditor.h"
#include "level/EditorBezierPath.h"
#include "level/EditorDrawing.h"
#include "level/LevelSpace.h"
#include "net/NetRole.h"

VYR_REGISTER(EditorIceRock, EditorEnemy);

namespace {
constexpr uint32_t kSeedRange = 0xffff;
constexpr float kLeastSpeed = 100;
constexpr float kSpeedRange = 100;
}  // namespace

EditorIceRock::EditorIceRock() : pSpawnBezier(this) { setEditorSkin(u"iceRocks:0"); }

void EditorIceRock::addPropertiesTo(PropertyContainer& container)
{
    EditorEnemy::addPropertiesTo(container);
    container.append(pSpawnBezier.property(u"pSpawnBezier"));
}

EditorBezierPath* EditorIceRock::spawnPath() const { return pSpawnBezier.get(); }
void EditorIceRock::setSpawnPath(EditorBezierPath* path) { pSpawnBezier.set(path); }

V3 EditorIceRock::spawnPoint(int32_t spawnSequence)
{
    if (seed < 0) {
        seed = int32_t(THEROLE->random.getI(kSeedRange));
    }
    uint32_t state = uint32_t(seed);
    // Sequences -1, 0 and 1 take 1, 2 and 3 steps from the seed. Each point is worked out from
    // scratch, so it doesn't depend on which spawns came before.
    const int32_t steps = spawnSequence < 0 ? 1 : spawnSequence + 2;
    for (int32_t i = 0; i < steps; ++i) {
        state = state * 214013u + 2531011u;
    }
    generatorState = int32_t(state);
    EditorBezierPath* path = pSpawnBezier.get();
    if (!path || path->segmentCount() == 0) {
        return position;
    }
    // Bits 16 to 31 become a fraction of the path length, from 0 up to but not including 1. With
    // seed 0 and sequence -1 the state is 2531011, those bits are 38 and u is about 0.00058.
    const float u = float((state >> 16) & 0xffff) / 65536.0f;
    return path->local2world(path->evaluate(u * path->totalLength, nullptr, false, false));
}

Enemy* EditorIceRock::spawnInGameEnemyPartial(int32_t& spawnSequence)
{
    const V3 at = LevelSpace::toPlay(spawnPoint(spawnSequence));
    NetRandom& random = THEROLE->random;
    // Heading is drawn before speed; swapping the draws would change both values for a given
    // random state.
    const float heading = -random.getF(kMostHeading);
    const float speed = random.getF(kSpeedRange) + kLeastSpeed;
    return spawnEnemy<IceRock>(spawnSequence,
                               [&](IceRock& rock) { rock.construct(IceRock::SIZE_LARGE, at, speed, heading); });
}

void EditorIceRock::render()
{
    EditorEnemy::render();
    if (ContextEditor::active()) {
        EditorDrawing::arrowTo(position, pSpawnBezier.get(), 0xFF80FF00);
    }
}

bool EditorIceRock::linkObject(EditorObject& candidate)
{
    auto* path = dynamic_cast<EditorBezierPath*>(&candidate);
    if (path) {
        setSpawnPath(path);
    }
    return path != nullptr;
}
