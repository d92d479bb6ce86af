/*
 * Gives a bouncing pick-up a coin's value, look and reward. Set-up launches the coin and stores
 * its type, netPostReplicate turns that type into points, tint and scale, and collecting adds
 * sound and wave count to the base credit. The static helpers take any GameObject, so they do not
 * rely on the coin class.
 */
#include "objects/CollectibleCoin.h"

#include "base/GameSounds.h"
#include "base/SessionWorld.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "media/Sound.h"
#include "net/ClientOnlyScope.h"
#include "objects/CollectibleCalls.h"
#include "objects/CollectibleCoinCalls.h"

VYR_REGISTER(CollectibleCoin, CollectibleGravityBounce);
GAME_REGISTER_OWN_CALL(RPCCollectibleCoinCollect, CollectibleCoin, RPCCollectibleCollect);

CollectibleCoin::CollectibleCoin() { animation.start(*this); }

void CollectibleCoin::setup(int32_t type, const V3& at) { RPCCollectibleCoinSetup(this, type, at).invoke(); }

void CollectibleCoin::local_setup(int32_t type, const V3& at)
{
    launch(at);
    coinType = type;
    // Runs on every peer that executes the call, as coinCollected does in the reward, so both
    // counts advance alike.
    SessionWorld::current()->coinSpawned();
}

void CollectibleCoin::applySize(GameObject& coin, int32_t size)
{
    static constexpr int32_t kPoints[] = {100, 1000, 10000};
    static constexpr float kScales[] = {0.6f, 0.8f, 0.0f};
    // Checked before the tables are indexed. Size 1 gives 1000 points at scale 0.8; size 2 gives
    // 10000 points and keeps the scale the object has, since its entry is 0.
    if (size < 0 || size > 2) {
        VYR_FATAL(u"Unknown type.");
    }
    coin.color = 0xFFFAD156;
    coin.points = kPoints[size];
    if (kScales[size] > 0) {
        coin.setScaleXY(kScales[size]);
    }
}

void CollectibleCoin::netPostReplicate()
{
    // A client still holding type 3 skips this; on the server the same type reaches applySize and
    // is fatal.
    if (!sentWithoutSetup(coinType == kNoType)) {
        applySize(*this, coinType);
    }
}

void CollectibleCoin::tick(double time, double dt)
{
    CollectibleGravityBounce::tick(time, dt);
    ClientOnlyScope scope;
    if (!scope.skip) {
        animation.advance(*this, dt);
    }
}

void CollectibleCoin::rewardCoin(GameObject& coin)
{
    playSoundAt(FIND_RESOURCE(Sound, u"coinSound"), coin.position, 0.0f, 0.3f);
    SessionWorld::current()->coinCollected();
}

void CollectibleCoin::onCollected(CollisionCircle* circle)
{
    // The base credits the points and marks the removal first; the coin's position is still valid
    // for the sound.
    CollectibleGravityBounce::onCollected(circle);
    rewardCoin(*this);
}

void CollectibleCoin::netReplicate(Packet& packet)
{
    CollectibleGravityBounce::netReplicate(packet);
    packet.doPackedIntIn(coinType, 0, 2);
}
