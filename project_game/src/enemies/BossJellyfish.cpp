/*
 * Provides the body that a jellyfish fight is built on. The constructor makes a deformable grid
 * from a sprite frame, and local_construct adds the tentacle holder and the two hit circles. Each
 * tick hands the boss's transform to the tentacles, runs the group's own tick, then bends the grid
 * again where the boss is shown. A replicated copy receives the holder as a link and starts its
 * engine sound once its position has been read.
 */
#include "enemies/BossJellyfish.h"

#include "base/CollisionCircle.h"
#include "base/EffectSupport.h"
#include "base/FieldReplication.h"
#include "base/ObjectRegistration.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/ChildIterator.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "effects/AirBubbleEmitter.h"
#include "effects/ExplosionEmitter.h"
#include "effects/MeshSkin.h"
#include "effects/ShowEffect.h"
#include "enemies/EnemyLook.h"
#include "media/Quad.h"
#include "media/Sound.h"
#include "objects/EnemyCalls.h"

VYR_REGISTER(BossJellyfish, EnemyGroup);
GAME_REGISTER_OWN_CALL(RPCBossJellyfishOnDamageTaken, BossJellyfish, RPCEnemyOnDamageTaken);
GAME_REGISTER_OWN_CALL(RPCBossJellyfishOnDeath, BossJellyfish, RPCEnemyOnDeath);
GAME_REGISTER_OWN_CALL(RPCBossJellyfishConstruct, BossJellyfish, RPCEnemyConstruct);

namespace {

constexpr int32_t kJellyfishPoints = 100000;
constexpr int32_t kJellyfishWeakKinds = 4;
constexpr int32_t kJellyfishCoins = 10;
constexpr int32_t kJellyBellColumns = 6;
constexpr int32_t kJellyBellRows = 3;
constexpr int32_t kJellyAnchorCentre = 5;
constexpr float kJellyWobbleRate = 0.25f;
constexpr float kJellyWeakSpotFactor = 1.25f;
// The overdraw display: the body's mesh shows over it.
constexpr uint8_t kJellyDebugDisplay = 0x40;

struct JellyfishCircle {
    float x, y, radius;
};
// The centres lie about 108.3 units apart and the radii add up to 110, so the two circles just
// overlap and leave no gap between body and weak spot.
constexpr JellyfishCircle kJellyBodyCircle = {-10, 0, 90};
constexpr JellyfishCircle kJellyWeakSpot = {98, 8, 20};

}  // namespace

BossJellyfish::BossJellyfish()
{
    countsForStatistics = true;
    isPrimary = true;
    // The boss is itself a group, and having no members must not remove it.
    bRemoveWhenEmpty = false;
    points = kJellyfishPoints;
    weakMask = kJellyfishWeakKinds;
    resistantMask = 0;
    dropChance[CARRIED_POWERUP] = 1.0f;
    dropCount[CARRIED_POWERUP] = 1;
    dropChance[CARRIED_DRAWN_COIN] = 1.0f;
    dropCount[CARRIED_DRAWN_COIN] = kJellyfishCoins;
    bell = new MeshSkin();
    bell->init(kJellyBellColumns, kJellyBellRows);
    bell->setFromQuad(static_cast<const Quad*>(findFrame(u"bossJellyfish:0")), false, false, false);
    bell->resetGrid(-1, -1);
    bell->updateVertexBuffer();
    // The mesh owns the skin from here on; bell is a second pointer to it, which is why the
    // destructor does not delete it.
    bodyMesh.bOwnsSkin = true;
    bodyMesh.setSkin(bell);
    if (vyr->hasEngineFlag(0x100)) {
        bodyMesh.debugDisplay = kJellyDebugDisplay;
    }
}

BossJellyfish::~BossJellyfish() { engineSound.stop(0.25); }

void BossJellyfish::local_construct()
{
    Enemy::local_construct();
    // Derived classes hang their tentacles on this node, so they must call this method before they
    // create them.
    tentacleHolder.set(addRegistered(this, new VyrBase, [](VyrBase&) {}));
    addCollisionCircle(V3(kJellyBodyCircle.x, kJellyBodyCircle.y, 0), kJellyBodyCircle.radius);
    addCollisionCircle(V3(kJellyWeakSpot.x, kJellyWeakSpot.y, 0), kJellyWeakSpot.radius)
        ->setDamageFactor(kJellyWeakSpotFactor);
}

void BossJellyfish::netReplicate(Packet& packet)
{
    EnemyGroup::netReplicate(packet);
    carryLink(packet, tentacleHolder, &VyrBase::classRecord);
    // On the reading side the link came from another peer, so the node it names is checked before
    // tick walks its children.
    if (!packet.bWriting) {
        requirePlainNode(packet, tentacleHolder.get());
    }
}

void BossJellyfish::netPostReplicate()
{
    EnemyGroup::netPostReplicate();
    // Started after the replicated fields are in, so that the sound begins at the boss's real
    // place.
    engineSound.play(FIND_RESOURCE(Sound, u"engineJellyfish"), position.x, position.y, position.z, 1.0f, 1.0f, 1.0);
}

void BossJellyfish::tick(double time, double dt)
{
    // The holder is a plain node without a transform to pass down, so its children get the boss's
    // matrix directly. The link may be empty, and children that are not renderable are skipped.
    if (VyrBase* holder = tentacleHolder.get()) {
        for (ChildIterator it(holder); !it.bDone; it.next()) {
            if (auto* tentacle = dynamic_cast<Renderable*>(static_cast<VyrBase*>(it.current))) {
                tentacle->setParentMatrix(xform);
            }
        }
    }
    EnemyGroup::tick(time, dt);
    // Runs after the base tick, so the mesh and the sound use the transform and position which
    // that tick left behind.
    whereShown([&] {
        bodyMesh.setParentMatrix(xform);
        wobblePhase = wrapPhase(wobblePhase + kJellyWobbleRate * float(dt));
        rebuildBodyMesh();
        engineSound.updatePan(position.x, position.y, position.z);
    });
}

void BossJellyfish::rebuildBodyMesh()
{
    bell->init(kJellyBellColumns, kJellyBellRows);
    for (const float phase : {wobblePhase, wobblePhase - 0.5f}) {
        // The centre travels from 1.5 down to -0.5 in each cycle, starting and ending beyond the
        // bumps' main area. At a wobble phase of 0.75 the two centres are 0 and 1, and half a
        // cycle later they have changed places.
        const float centre = 1.5f - 2 * wrapPhase(phase);
        bell->addCosineBumpA(centre, 1.0f, 0.1f, 0, 0, 0.5f, 0.75f);
        bell->addCosineBumpB(centre, 1.0f, -0.05f, 0, 0, 0.5f, 0.75f);
    }
    bell->resetGrid(-1, -1);
    bell->setAnchor(kJellyAnchorCentre);
    // The buffer is refreshed last, after the bumps, the grid reset and the anchor, so that it
    // picks up all of them.
    bell->updateVertexBuffer();
}

void BossJellyfish::render()
{
    EnemyGroup::render();
    bodyMesh.render();
}

void BossJellyfish::local_onDamageTaken(GameObject*, const V3& hitPosition, bool killed)
{
    // A killing hit makes no squish, because local_onDeath plays the explosion for it.
    if (!killed) {
        playGroupSoundAt(u"impactSquishes", hitPosition, -0.5f, -0.25f);
    }
}

void BossJellyfish::local_onDeath(GameObject* attacker)
{
    EnemyGroup::local_onDeath(attacker);
    logBossBeaten();
    const V3 at = position;
    clearBulletsAndDropSatellite(at);
    showEffect(&SessionScene::topEffectGroup, [&] {
        return new ExplosionEmitter(nullptr, 4, at.x, at.y, at.z, kHalfPi, 3 * kHalfPi, 300, 600, 0.75f, 1.5f, 0, 0,
                                    0xFF8000FF, 0xFF8000FF, 0xFFC66498, 0xFFC66498, 0.5, 0.25);
    });
    showEffect(&SessionScene::topEffectGroup, [&] {
        return new AirBubbleEmitter(100, at.x, at.y, at.z, 10, 500, 0, kTwoPi, 4, 20, 0xFFFFFFFF, 3.0, 10.0);
    });
    playNamedSoundAt(u"explosionUnderwaterLarge", at, 0, 0);
    shakeBackground(0.06f, 2.5f);
}
