/*
 * Emits waiting members from a visible body, with timers and state handled on the server and the
 * ripple, flash and smoke on the clients. Construction fills the timers and enters the spawning
 * state. Each spawn event then releases a batch, sets the timer for the next event and pauses once
 * the quota toSpawn is used up. While paused, the spawner watches the number of members in play
 * and returns to spawning when it falls low enough.
 */
#include "objects/GroupSpawner.h"

#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "base/EffectSupport.h"
#include "effects/ExplosionEmitter.h"
#include "effects/FlareEffect.h"
#include "effects/MeshSkin.h"
#include "media/Quad.h"
#include "media/Sound.h"
#include "net/ClientOnlyScope.h"
#include "base/GameSounds.h"
#include "objects/GroupCalls.h"
#include "objects/Navigator.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"

VYR_REGISTER(GroupSpawner, EnemyGroup);

void GroupSpawner::addMember(Enemy* member) { RPCGroupSpawnerAddMember(this, member).invoke(); }

namespace {
constexpr int32_t kRippleKnots = 7;
constexpr UColor kFlareColour = 0xFF80FF00;
}

GroupSpawner::GroupSpawner()
{
    // Reverses the value set by the EnemyGroup constructor, which has already run.
    isPrimary = true;
    setSkin(findFrame(u"spawner:0"));
    auto* mesh = new MeshSkin;
    mesh->init(kRippleKnots, kRippleKnots);
    mesh->setFromQuad(static_cast<const Quad*>(findFrame(u"spawner:1")), false, false, false);
    mesh->resetGrid(-1, -1);
    // The flat grid is frozen here, and tick calls unfreezeGrid before it applies each new ripple.
    mesh->freezeGrid();
    rippleLayer.setSkin(mesh);
    rippleLayer.bOwnsSkin = true;
    rippleLayer.bSkipVisibility = true;
    // Reads pSkin, so the body skin must have been set first.
    rippleLayer.position = pSkin->center;
}

// The cast relies on the constructor having given the layer a MeshSkin; another kind of skin there
// would break it.
MeshSkin* GroupSpawner::rippleMesh() const { return static_cast<MeshSkin*>(rippleLayer.pSkin); }

void GroupSpawner::construct(double firstDelay, double burst, double spawn, int32_t events, int32_t batch)
{
    RPCGroupSpawnerConstruct(this, firstDelay, burst, spawn, events, batch).invoke();
}

void GroupSpawner::local_constructGroup(double firstDelay, double burst, double spawn, int32_t events, int32_t batch)
{
    Enemy::local_construct();
    spawnTimer = firstDelay;
    burstInterval = burst;
    spawnInterval = spawn;
    eventsPerBurst = events;
    spawnBatchSize = batch;
    createHolding();
    addCollisionCircle(pSkin->center, kCircleRadius);
    // The state is entered last, when the timers and the holding place are ready. The first event
    // comes after firstDelay.
    local_gotoState(SPAWNER_SPAWNING, 0);
}

void GroupSpawner::setRefill(int32_t threshold, int32_t count) { RPCGroupSpawnerSetRefill(this, threshold, count).invoke(); }

void GroupSpawner::local_setRefill(int32_t threshold, int32_t count)
{
    refillThreshold = threshold;
    refillTarget = count;
    // Replaces whatever was left of the quota, without regard to the members already in play.
    toSpawn = count;
}

void GroupSpawner::spawnEffect() { RPCGroupSpawnerSpawnEffect(this).invoke(); }

void GroupSpawner::local_spawnEffect()
{
    SessionWorld* world = SessionWorld::current();
    if (!world || !navigator) {
        return;
    }
    const V3& at = navigator->position;
    world->effectGroup->addChild(new FlareEffect(findFrame(u"flareSmall:0"), at.x, at.y, at.z, kFlareColour, 4.0f, 4.0));
    playSoundAt(FIND_RESOURCE(Sound, u"spawnerSpawn"), at, 0, 0);
}

void GroupSpawner::local_vanish()
{
    ClientOnlyScope scope;
    SessionWorld* world = SessionWorld::current();
    if (scope.skip || !world) {
        return;
    }
    const float r = boundsRadius;
    world->effectGroup->addChild(ExplosionEmitter::createSmokeAndExplosion(8, position.x, position.y, position.z, r,
                                                                           2 * r, 0, kTwoPi, 1.0f, 2.0f, 0, 0xFF008000,
                                                                           0xFF80FF00, nullptr, nullptr, nullptr, 2.0,
                                                                           4.0));
    playSound(FIND_RESOURCE(Sound, u"vanish"), 1.0f);
}

void GroupSpawner::tick(double time, double dt)
{
    {
        ClientOnlyScope scope;
        if (!scope.skip) {
            MeshSkin* mesh = rippleMesh();
            mesh->unfreezeGrid();
            // The phase comes straight from the game time, so the ripple needs no state of its
            // own. Amplitude is 8, wave length 10 and decay distance 50.
            mesh->applyRipple(V3(0, 0, 0), static_cast<float>(8 * time), 8, 10, 50, false);
            mesh->updateVertexBuffer();
        }
    }
    // Called outside the client block, since the base tick also has server work to do.
    HoldingGroup::tick(time, dt);
}

void GroupSpawner::server_release(double, double dt)
{
    if (state == SPAWNER_SPAWNING) {
        // The timer runs only while spawning. After a pause it goes on from the interval that the
        // last event set, so a refill does not begin at once.
        spawnTimer -= dt;
        if (spawnTimer <= 0) {
            server_spawnEvent();
        }
        return;
    }
    const int32_t active = countChildren();
    if (state == SPAWNER_PAUSED && active <= refillThreshold) {
        // With a threshold of 2 and a target of 6, two members left in play give a quota of 4.
        toSpawn = refillTarget - active;
        local_gotoState(SPAWNER_SPAWNING, 0);
    }
}

void GroupSpawner::server_spawnEvent()
{
    bool released = false;
    for (int32_t i = 0; i < spawnBatchSize; ++i) {
        // Only a real release uses up the quota; a failed attempt leaves it as it was.
        if (spawnMember()) {
            released = true;
            --toSpawn;
        }
    }
    if (released) {
        spawnEffect();
    }
    // With three events per burst, the first two are followed by spawnInterval and the third by
    // burstInterval. An event counts even if it released nobody.
    if (++eventCounter < eventsPerBurst) {
        spawnTimer = spawnInterval;
    } else {
        spawnTimer = burstInterval;
        eventCounter = 0;
    }
    // The quota is tested after the whole batch, so it can end below zero: a quota of 1 and a
    // batch of 3 leave -2.
    if (toSpawn <= 0) {
        local_gotoState(SPAWNER_PAUSED, 0);
    }
}

bool GroupSpawner::spawnMember()
{
    Enemy* member = firstWaiting();
    if (!member || !navigator) {
        return false;
    }
    // The member is given its starting pose while it still waits, so it is already in place when
    // it comes into play. A member without a navigator is released where it is.
    if (member->navigator) {
        member->navigator->startFrom(navigator->position, navigator->angle);
    }
    return release() != nullptr;
}

bool GroupSpawner::isEmpty() const
{
    // The spawner also counts as occupied while its own navigator has children or while it is
    // secondary, which holds off the removal done by EnemyGroup.
    return HoldingGroup::isEmpty() && !(navigator && navigator->firstChild) && !isSecondary;
}

void GroupSpawner::render()
{
    ClientOnlyScope scope;
    if (!scope.skip) {
        // Drawn before the base class draws the body, which puts the ripple underneath.
        rippleLayer.render();
    }
    HoldingGroup::render();
}

void GroupSpawner::onXformChanged()
{
    HoldingGroup::onXformChanged();
    ClientOnlyScope scope;
    if (!scope.skip) {
        // The layer is not a child of the spawner, so the matrix has to be handed on here after
        // the base class has handled the change.
        rippleLayer.setParentMatrix(xform);
    }
}
