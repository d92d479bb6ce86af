/*
 * Runs a bubble that carries one piece of food chosen by a kind number. The construct call stores
 * the kind, and netPostReplicate turns it into the food's picture, a certain drop and the bubble's
 * size, so the kind has to be set before that step. Each tick then moves the bubble, applies the
 * wobble that hits start, and keeps the food sprite bobbing at its centre.
 */
#include "enemies/FoodBubble.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "base/CollisionCircle.h"
#include "base/EffectSupport.h"
#include "base/GameSounds.h"
#include "base/ReplicatedCall.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "enemies/EnemyLook.h"
#include "enemies/FoodBubbleCalls.h"
#include "media/Skin.h"
#include "objects/EnemyCalls.h"
#include "objects/Navigator.h"

VYR_REGISTER(FoodBubble, Enemy);
GAME_REGISTER_OWN_CALL(RPCFoodBubbleOnZeroDamageTaken, FoodBubble, RPCEnemyOnZeroDamageTaken);

namespace {
constexpr float kFoodBubbleRadius = 50;
// The drop-table entry that yields a food of each kind.
constexpr std::array<int32_t, FoodBubble::kFoodKinds> kFoodBubbleDropEntries = {16, 2, 5, 11, 12, 13, 14, 10, 9, 8};
}  // namespace

FoodBubble::FoodBubble()
{
    setSkin(findFrame(u"bubble:0"));
    floatPhase = randomFraction() * kTwoPi;
    foodSprite.bSkipVisibility = true;
}

void FoodBubble::construct(int32_t kind) { RPCFoodBubbleConstruct(this, kind).invoke(); }

void FoodBubble::local_constructFood(int32_t kind)
{
    Enemy::local_construct();
    foodKind = kind;
    setHealth(1, 0);
    // Health is only 1, so it is the circle's zero damage factor that keeps hits from ending the
    // bubble.
    addCollisionCircle(V3(), kFoodBubbleRadius)->setDamageFactor(0);
}

void FoodBubble::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    // A peer's copy holds a kind of food; a copy naming none is refused.
    packet.doPackedIntIn(foodKind, 0, kFoodKinds - 1);
}

void FoodBubble::netPostReplicate()
{
    Enemy::netPostReplicate();
    // A bubble that was given no food yet (a host's call on one it spawned bare) has nothing to show or drop.
    if (foodKind < 0 || foodKind >= kFoodKinds) {
        return;
    }
    // A single character holds the digit, so this works for kinds 0 to 9 only; kind 3 gives
    // "food:3" and drop entry 11.
    foodSprite.setSkin(findFrame(u"food:" + std::u16string(1, char16_t(u'0' + foodKind))));
    const size_t entry = static_cast<size_t>(kFoodBubbleDropEntries[static_cast<size_t>(foodKind)]);
    dropChance[entry] = 1.0f;
    dropCount[entry] = 1;
    const Skin* food = foodSprite.pSkin;
    const float bubbleHeight = pSkin ? pSkin->height : 0.0f;
    // The food's larger side sets the size: food of 40 by 60 in a bubble 100 high gives 1.5 * 60 /
    // 100 = 0.9.
    baseScale = bubbleHeight > 0 ? 1.5f * std::max(food->width, food->height) / bubbleHeight : 1.0f;
}

void FoodBubble::tick(double time, double dt)
{
    moveByNavigator(time, dt, false);
    wobble.tick(time, dt);
    scale = wobbledScale(baseScale, wobble.value);
    onXformChanged();
    whereShown([&] {
        const V3 at = navigator ? navigator->position : position;
        foodSprite.position = at + V3(0, 2 * std::sin(4 * static_cast<float>(time) + floatPhase), 0);
        foodSprite.onXformChanged();
    });
    Enemy::tick(time, dt);
}

void FoodBubble::render()
{
    foodSprite.render();
    Enemy::render();
}

void FoodBubble::local_onZeroDamageTaken(GameObject*, const V3& hitPosition) { wobbleBubble(wobble, hitPosition); }
