/*
 * Runs a coin that drifts until it is collected or its time runs out. releaseAgainstTravel creates
 * one and gives it to setup, whose call is bound to local_setup; netPostReplicate turns the type
 * into a size. Each peer moves the coin itself, while the lifetime counts down on the server and
 * the animation and spin run on clients.
 */
#include "objects/CollectibleFloatingCoin.h"

#include <numbers>

#include "base/ObjectRegistration.h"
#include "base/ReplicatedArguments.h"
#include "base/SessionWorld.h"
#include "core/Packet.h"
#include "core/RandomSeed.h"
#include "net/ClientOnlyScope.h"
#include "net/ServerOnlyScope.h"
#include "objects/CollectibleCalls.h"
#include "objects/CollectibleCoin.h"
#include "objects/CollectibleFloatingCoinCalls.h"

VYR_REGISTER(CollectibleFloatingCoin, Collectible);
GAME_REGISTER_OWN_CALL(RPCCollectibleFloatingCoinCollect, CollectibleFloatingCoin, RPCCollectibleCollect);

CollectibleFloatingCoin::CollectibleFloatingCoin() { animation.start(*this); }

void CollectibleFloatingCoin::setup(int32_t type, const V3& at, const V3& newVelocity)
{
    RPCCollectibleFloatingCoinSetup(this, type, at, newVelocity).invoke();
}

void CollectibleFloatingCoin::local_setup(int32_t type, const V3& at, const V3& newVelocity)
{
    coinType = type;
    position = at;
    onXformChanged();
    velocity = newVelocity;
    // Raises a slow drift to the least speed without turning it: (3, 4, 0) has length 5 and
    // becomes (6, 8, 0).
    if (velocity.length() < kLeastSpeed) {
        velocity = velocity.normalized() * kLeastSpeed;
    }
    // A look of each peer's own: the start angle needs no agreement.
    rotation.z = static_cast<float>(localRandom()) / 65536.0f * 2 * std::numbers::pi_v<float>;
    SessionWorld::current()->coinSpawned();
}

void CollectibleFloatingCoin::netPostReplicate()
{
    if (!sentWithoutSetup(coinType == kNoType)) {
        // Types start at 1 here but applySize counts from 0, so type 3 passes 2.
        CollectibleCoin::applySize(*this, coinType - 1);
    }
}

void CollectibleFloatingCoin::tick(double time, double dt)
{
    Collectible::tick(time, dt);
    drift(velocity, dt);
    {
        ServerOnlyScope scope;
        if (!scope.skip) {
            // Only the server ages the coin, so a single clock decides its removal.
            lifeTime -= dt;
            if (lifeTime < 0) {
                remove();
            }
        }
    }
    ClientOnlyScope scope;
    if (!scope.skip) {
        animation.advance(*this, dt);
        rotation.z += 2.0f * static_cast<float>(dt);
        onXformChanged();
    }
}

void CollectibleFloatingCoin::onCollected(CollisionCircle* circle)
{
    Collectible::onCollected(circle);
    CollectibleCoin::rewardCoin(*this);
}

void CollectibleFloatingCoin::netReplicate(Packet& packet)
{
    Collectible::netReplicate(packet);
    // Reading and writing share this order: base fields, type, velocity.
    packet.doPackedIntIn(coinType, 1, 3);
    ReplicatedArguments::carryPlanar(packet, velocity, ReplicatedArguments::Rounding::toWire);
}

void CollectibleFloatingCoin::releaseAgainstTravel(int32_t type, const V3& at, float speed)
{
    SessionWorld* world = SessionWorld::current();
    if (!world) {
        return;
    }
    // Adding half a turn points the drift against the starfield: direction 0 gives a drift towards
    // negative x.
    const V3 drift = V3::fromAngle(world->starfieldDirection.value + std::numbers::pi_v<float>) * speed;
    createRegistered<CollectibleFloatingCoin>(world->collectibleGroup,
                                              [&](CollectibleFloatingCoin& coin) { coin.setup(type, at, drift); });
}
