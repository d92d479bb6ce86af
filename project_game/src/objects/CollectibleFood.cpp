/*
 * Turns a single food type into a skin, points, food units and an eating sound, looked up in
 * kFoodKinds. setup sends the type and launch point, local_setup launches the food and stores the
 * type, and netPostReplicate fills in the rest and reports the units as spawned. onCollected
 * reports foodValue again as collected, so it must not change in between.
 */
#include "objects/CollectibleFood.h"

#include <numbers>

#include "base/CollisionCircle.h"
#include "base/GameSounds.h"
#include "base/PlayerInfo.h"
#include "base/SessionWorld.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "core/RandomSeed.h"
#include "core/ResourceManager.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "media/Skin.h"
#include "media/Sound.h"
#include "media/SoundGroup.h"
#include "net/ClientOnlyScope.h"
#include "objects/CollectibleCalls.h"
#include "objects/CollectibleFoodCalls.h"

namespace {

// Food units, points and eating sound of each type.
struct FoodKind {
    int32_t value;
    int32_t points;
    const char16_t* sound;
    // True when the sound names a SoundGroup to pick from, false for a single Sound.
    bool bGroup;
};

// Indexed by foodType, in the order of the food skins: type 6 gives 2 units and 1600 points.
constexpr FoodKind kFoodKinds[CollectibleFood::kTypes] = {
    {1, 100, u"eatSmalls", true},   {10, 1000, u"eatHuge", false},  {3, 1000, u"eatSmalls", true},
    {1, 200, u"eatSmalls", true},   {1, 400, u"eatSmalls", true},   {1, 800, u"eatSmalls", true},
    {2, 1600, u"eatLarges", true},  {3, 3200, u"eatLarges", true},  {4, 6400, u"eatLarges", true},
    {5, 12800, u"eatHuge", false},
};

float localFraction() { return static_cast<float>(localRandom()) / 65536.0f; }

}  // namespace

VYR_REGISTER(CollectibleFood, CollectibleGravityBounce);
GAME_REGISTER_OWN_CALL(RPCCollectibleFoodCollect, CollectibleFood, RPCCollectibleCollect);

// The spin can go either way: a fraction of 0 gives -kTwoPi, 0.5 gives none and 0.75 gives half of
// kTwoPi.
CollectibleFood::CollectibleFood() : spinRate(localFraction() * 2 * kTwoPi - kTwoPi), spinAngle(localFraction() * kTwoPi)
{
}

void CollectibleFood::setup(int32_t type, const V3& at) { RPCCollectibleFoodSetup(this, type, at).invoke(); }

void CollectibleFood::local_setup(int32_t type, const V3& at)
{
    launch(at);
    foodType = type;
}

void CollectibleFood::netPostReplicate()
{
    if (sentWithoutSetup(foodType == kNoType)) {
        return;
    }
    // Checked before the lookup, because the type indexes the table.
    if (foodType < 0 || foodType >= kTypes) {
        VYR_FATAL(u"Unknown type.");
    }
    const FoodKind& kind = kFoodKinds[foodType];
    setSkin(FIND_RESOURCE(Skin, formatString(u"food:%d", foodType)));
    foodValue = kind.value;
    points = kind.points;
    SessionWorld::current()->foodSpawned(foodValue);
}

void CollectibleFood::tick(double time, double dt)
{
    CollectibleGravityBounce::tick(time, dt);
    spinAngle += static_cast<float>(dt) * spinRate;
    rotation.z = spinAngle;
    // The base tick reported the move before this angle was set, so the change is reported again.
    onXformChanged();
}

void CollectibleFood::onCollected(CollisionCircle* circle)
{
    CollectibleGravityBounce::onCollected(circle);
    if (PlayerInfo* player = playerOf(circle)) {
        // collectFood takes the new total, not the gain: a player with 7 units who eats type 1
        // passes 17.
        player->collectFood(player->food + foodValue);
        if (foodType == kBonusType) {
            player->giveBonus(kFoodBonus, 0);
        }
    }
    playEatSound(circle->centre);
    // Outside the player test, so the units count as collected even when the circle has no player.
    SessionWorld::current()->foodCollected(foodValue);
}

void CollectibleFood::playEatSound(const V3& at) const
{
    ClientOnlyScope scope;
    // Food never set up (a peer's bare spawn) has no kind to sound like.
    if (scope.skip || foodType == kNoType) {
        return;
    }
    // kNoType would index one past the last entry, which the test above rules out.
    const FoodKind& kind = kFoodKinds[foodType];
    Sound* sound = kind.bGroup ? FIND_RESOURCE(SoundGroup, kind.sound)->pick() : FIND_RESOURCE(Sound, kind.sound);
    playSoundAt(sound, at, 0.0f, 0.1f);
}

void CollectibleFood::netReplicate(Packet& packet)
{
    CollectibleGravityBounce::netReplicate(packet);
    packet.doPackedIntIn(foodType, 0, kTypes - 1);
}
