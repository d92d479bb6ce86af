/*
 * Draws a bar with one fixed skin and shows its damage on a second sprite, the LEDs, instead of
 * changing the bar. The number of frames in the LED sheet sets the number of damage stages.
 * updateStageLook() picks the LED frame and colour, placeParts() moves the sprite along with the
 * bar on each tick of the base class, and render() draws it after the bar so that it lies on top.
 */
#include "enemies/Barrier5.h"

#include <algorithm>

#include "base/EffectSupport.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/Color.h"
#include "core/MathConstants.h"
#include "effects/ExplosionEmitter.h"
#include "effects/ShowEffect.h"
#include "enemies/BarrierCalls.h"
#include "media/Skin.h"
#include "media/Texture.h"
#include "net/ClientOnlyScope.h"
#include "objects/EnemyCalls.h"

VYR_REGISTER_ABSTRACT(Barrier5, BarrierBase);
GAME_REGISTER_OWN_CALL(RPCBarrier5Construct, Barrier5, RPCBarrierConstruct);
GAME_REGISTER_OWN_CALL(RPCBarrier5OnDamageTaken, Barrier5, RPCEnemyOnDamageTaken);
GAME_REGISTER_OWN_CALL(RPCBarrier5OnDeath, Barrier5, RPCEnemyOnDeath);
GAME_REGISTER_OWN_CALL(RPCBarrier5Vanish, Barrier5, RPCEnemyVanish);

namespace {
constexpr int32_t kBarrier5ResistantKinds = 128;
constexpr int32_t kBarrier5WeakKinds = 16;
constexpr UColor kBarrier5Whole = 0xFF00FF00;
constexpr UColor kBarrier5HalfWay = 0xFFFFFF00;
constexpr UColor kBarrier5Broken = 0xFFFF0000;
}

Barrier5::Barrier5(int32_t frame, int32_t health, int32_t worth, float ledSize)
{
    ledSheet = findSheet(u"barrier5damageLeds");
    classprop_numDamageStages = static_cast<int32_t>(ledSheet->skins.size());
    // The digit is made by adding to '0', so the frame has to be 0 to 9.
    bodySkin = findFrame(u"barrier5:" + std::u16string(1, static_cast<char16_t>(u'0' + frame)));
    baseHealth = health;
    points = worth;
    ledScale = ledSize;
    resistantMask = kBarrier5ResistantKinds;
    weakMask = kBarrier5WeakKinds;
    keyEligible = true;
    ledSprite.bSkipVisibility = true;
    // Comes last because it reads bodySkin and ledSheet. Called from a constructor, it runs this
    // class's overrides, not those of a kind derived from it.
    updateStageLook();
}

void Barrier5::updateStageLook()
{
    BarrierBase::updateStageLook();
    // ledStage starts at -1, so the first call gets through. An empty sheet has to stop here, as
    // there would be no frame to clamp to.
    if (damageStage == ledStage || ledSheet->skins.empty()) {
        return;
    }
    ledStage = damageStage;
    const auto frames = static_cast<int32_t>(ledSheet->skins.size());
    ledSprite.setSkin(ledSheet->skins[static_cast<size_t>(std::clamp(ledStage, 0, frames - 1))]);
    const int32_t stages = classprop_numDamageStages;
    // Runs from 0 at the first stage to 1 at the last. With five stages, stage 1 gives 0.25, half
    // way from green to yellow, and stage 3 gives 0.75, half way from yellow to red. A single
    // stage stays green and avoids dividing by zero.
    const float t = stages > 1 ? static_cast<float>(ledStage) / static_cast<float>(stages - 1) : 0.0f;
    ledSprite.color = t < 0.5f ? lerpColor(kBarrier5Whole, kBarrier5HalfWay, t / 0.5f) : lerpColor(kBarrier5HalfWay, kBarrier5Broken, (t - 0.5f) * 2);
}

void Barrier5::placeParts(float heading)
{
    ClientOnlyScope scope;
    if (scope.skip || !bodySkin) {
        return;
    }
    // The base tick has already updated the bar's transform, so the LEDs land where the bar is
    // now, not where it was a tick ago.
    ledSprite.position = local2world(bodySkin->origin);
    ledSprite.rotation = V3(0, 0, heading);
    const float s = ledScale * scale.x;
    ledSprite.scale = V3(s, s, s);
    ledSprite.onXformChanged();
}

void Barrier5::render()
{
    BarrierBase::render();
    ledSprite.render();
}

void Barrier5::deathBurst(const V3& at, float s)
{
    showEffect(&SessionScene::topEffectGroup, [&] {
        return ExplosionEmitter::createSmokeAndExplosion(8, at.x, at.y, at.z, 10 * s, 50 * s, 0, kTwoPi, 0.75f * s,
                                                         1.5f * s, 0, 0xFFFF4000, 0xFF400000, nullptr, nullptr,
                                                         nullptr, 1.5, 2.0);
    });
}
