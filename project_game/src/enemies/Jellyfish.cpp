/*
 * Draws a jellyfish from two deforming meshes, a bell that is the enemy's own skin and a skirt
 * drawn behind it, and moves it by its navigator. The constructor builds both meshes; on clients,
 * tick then advances one shared phase and reshapes them from it, with pulses running along the
 * bell and a wave through the skirt. The skirt is placed from the enemy's position, so the
 * movement comes first in each tick.
 */
#include "enemies/Jellyfish.h"

#include <cmath>

#include "base/EffectSupport.h"
#include "base/RegistrationLabel.h"
#include "base/ReplicatedCall.h"
#include "core/MathConstants.h"
#include "effects/AirBubbleEmitter.h"
#include "effects/MeshSkin.h"
#include "effects/ShowEffect.h"
#include "enemies/EnemyLook.h"
#include "media/Quad.h"
#include "net/ClientOnlyScope.h"
#include "objects/EnemyCalls.h"

VYR_REGISTER(Jellyfish, Enemy);
GAME_REGISTER_OWN_CALL(RPCJellyfishOnDamageTaken, Jellyfish, RPCEnemyOnDamageTaken);
GAME_REGISTER_OWN_CALL(RPCJellyfishOnDeath, Jellyfish, RPCEnemyOnDeath);
GAME_REGISTER_OWN_CALL(RPCJellyfishConstruct, Jellyfish, RPCEnemyConstruct);

namespace {
constexpr float kJellyfishCircleRadius = 25;
// A pulse or wave cycle per four seconds.
constexpr float kWobbleRate = 0.25f;
constexpr int32_t kBellColumns = 6;
constexpr int32_t kBellRows = 3;
constexpr int32_t kSkirtKnots = 6;
constexpr int32_t kAnchorMinusXEdge = 4;
constexpr int32_t kAnchorPlusXEdge = 6;
constexpr float kSkirtSwing = 15;

// Returns a new mesh that the caller must see owned; the constructor does so by setting bOwnsSkin
// on both objects that hold one.
MeshSkin* meshOf(const char16_t* frame, int32_t columns, int32_t rows)
{
    auto* mesh = new MeshSkin();
    mesh->init(columns, rows);
    mesh->setFromQuad(static_cast<const Quad*>(findFrame(frame)), false, false, false);
    mesh->resetGrid(-1, -1);
    return mesh;
}

// A pulse centred at `centre` along the bell: thicker there and pushed back, fading over the bell's last tenth.
void addPulse(MeshSkin& bell, float centre)
{
    bell.addCosineBumpA(centre, 1.0f, 0.25f, 0, 0, 0.9f, 1.0f);
    bell.addCosineBumpB(centre, 1.0f, -0.2f, 0, 0, 0.9f, 1.0f);
}

// Where a pulse that runs from 1.5 down to -0.5, quickening as it goes, stands at the phase.
float pulseCentre(float phase)
{
    // Phases 0, 0.5 and nearly 1 give 1.5, 1 and about -0.5; both ends lie beyond the bell, where
    // the jump back happens.
    const float a = wrapPhase(phase);
    return 1.5f - 2 * a * a;
}
}  // namespace

Jellyfish::Jellyfish()
{
    points = 7000;
    keyEligible = true;
    keyGlowSize = 200.0f;
    dropChance[CARRIED_POWERUP] = 1.0f / 30.0f;
    dropCount[CARRIED_POWERUP] = 1;
    dropChance[CARRIED_GIFT] = 1.0f / 30.0f;
    dropCount[CARRIED_GIFT] = 1;
    bell = meshOf(u"jellyfish:0", kBellColumns, kBellRows);
    bell->updateVertexBuffer();
    setSkin(bell);
    bOwnsSkin = true;
    skirt = meshOf(u"jellyfish:1", kSkirtKnots, kSkirtKnots);
    skirt->setAnchor(kAnchorPlusXEdge);
    skirt->freezeGrid();
    skirt->updateVertexBuffer();
    waveMesh.setSkin(skirt);
    waveMesh.bOwnsSkin = true;
    waveMesh.bSkipVisibility = true;
    {
        ClientOnlyScope scope;
        if (!scope.skip) {
            wobblePhase = randomFraction();
        }
    }
    // Gives both meshes their first shape, and the skirt its place, before any tick.
    updateMeshes();
}

void Jellyfish::local_construct()
{
    Enemy::local_construct();
    const RegistrationLabel label(VYR_SITE);
    setHealth(kHealth, -1);
    addCollisionCircle(V3(), kJellyfishCircleRadius);
}

void Jellyfish::tick(double time, double dt)
{
    moveByNavigator(time, dt, true);
    {
        ClientOnlyScope scope;
        if (!scope.skip) {
            wobblePhase = wrapPhase(wobblePhase + kWobbleRate * static_cast<float>(dt));
            updateMeshes();
        }
    }
    Enemy::tick(time, dt);
}

void Jellyfish::updateMeshes()
{
    // Setting the mesh up afresh keeps the last frame's pulses from adding up.
    bell->init(kBellColumns, kBellRows);
    addPulse(*bell, pulseCentre(wobblePhase));
    // The second pulse runs half a cycle apart: at phase 0.25 the centres are 1.375 and 0.375.
    addPulse(*bell, pulseCentre(wobblePhase - 0.5f));
    bell->resetGrid(-1, -1);
    bell->setAnchor(kAnchorMinusXEdge);
    bell->updateVertexBuffer();

    // Goes back to the grid frozen in the constructor, so that the wave bends the resting shape
    // and not the last frame's.
    skirt->unfreezeGrid();
    // The angle covers 4 pi per cycle, two whole turns, so the wave does not jump when the phase
    // wraps from 1 to 0.
    skirt->applyWave(4 * kPi * wobblePhase, kSkirtSwing, kTwoPi, kHalfPi, 1.0f, 0.5f, 0, 0, 1.0f, 0.5f, 0, 0);
    skirt->updateVertexBuffer();
    // The bell is anchored at its minus-x edge and the skirt at its plus-x edge; the shift of 5
    // makes them overlap.
    waveMesh.position = local2world(V3(5, 0, 0));
    waveMesh.rotation = rotation;
    waveMesh.onXformChanged();
}

void Jellyfish::render()
{
    // The skirt goes first so that the bell is drawn over it.
    waveMesh.render();
    Enemy::render();
}

void Jellyfish::local_onDamageTaken(GameObject*, const V3& hitPosition, bool killed)
{
    // The killing hit makes no squish because local_onDeath plays its own sound.
    if (!killed) {
        playGroupSoundAt(u"impactSquishes", hitPosition, -0.5f, 0);
    }
}

void Jellyfish::local_onDeath(GameObject* attacker)
{
    Enemy::local_onDeath(attacker);
    const V3 at = position;
    showEffect(&SessionScene::topEffectGroup, [&] {
        return new AirBubbleEmitter(50, at.x, at.y, at.z, 10, 100, 0, kTwoPi, 4, 6, 0xFFFFFFFF, 0.5, 2.0);
    });
    playNamedSoundAt(u"explosionUnderwater", at, -0.1f, 0.1f);
}
