/*
 * Sets up, moves, draws and ends a barrier. construct() sends the call that runs
 * local_constructBarrier(), which builds on the baseHealth and circles filled in by the concrete
 * kind's constructor. A tick takes the position from the navigator, if there is one, turns the
 * drawn shape, and lets the family place its extra parts before the server checks the link.
 * updateStageLook() asks the family for a frame and shows it flat or bent; death likewise leaves
 * the main burst to the family.
 */
#include "enemies/BarrierBase.h"

#include "base/EffectSupport.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "effects/ExplosionPartEmitter.h"
#include "effects/ShowEffect.h"
#include "effects/SmokeBurst.h"
#include "effects/SpriteQuad.h"
#include "enemies/BarrierCalls.h"
#include "enemies/EnemyLook.h"
#include "media/Sound.h"
#include "net/ServerOnlyScope.h"
#include "objects/Navigator.h"

VYR_REGISTER_ABSTRACT(BarrierBase, EnemyDamageStage);

namespace {
constexpr int32_t kBarrierBaseDamageCap = 500;
constexpr int32_t kBarrierBaseHealthPerPlanet = 100;
constexpr int32_t kBarrierBaseDetailedSegments = 8;
constexpr int32_t kBarrierBasePlainSegments = 4;
constexpr int32_t kBarrierBaseCentreAnchor = 5;
}

BarrierBase::BarrierBase()
{
    countsForStatistics = false;
    keyGlowSize = 150.0f;
    damageCap = kBarrierBaseDamageCap;
}

void BarrierBase::construct(VyrBase* newLink, float healthFactor, float barrierScale, float newBend,
                            float newAngleOffset)
{
    RPCBarrierConstruct(this, newLink, healthFactor, barrierScale, newBend, newAngleOffset).invoke();
}

void BarrierBase::local_constructBarrier(VyrBase* newLink, float healthFactor, float barrierScale, float newBend,
                                  float newAngleOffset)
{
    Enemy::local_construct();
    link.set(newLink);
    // Remembers that there was a link at the start, because a link lost later reads as null just
    // like one never given.
    vanishWithLink = link.get() != nullptr;
    scale.x = barrierScale;
    scale.y = barrierScale;
    bend = newBend;
    angleOffset = newAngleOffset;
    // A base of 500 on planet 2 with a factor of 1.5 gives (500 + 200) * 1.5 = 1050; fractions are
    // cut off.
    maxHealth = static_cast<int32_t>(static_cast<float>(baseHealth + kBarrierBaseHealthPerPlanet * campaignPlace().planet) *
                                     healthFactor);
    setHealth(maxHealth, -1);
    for (const Circle& circle : circles) {
        addCollisionCircle(circle.offset, circle.radius);
    }
}

void BarrierBase::netReplicate(Packet& packet)
{
    EnemyDamageStage::netReplicate(packet);
    VyrBase* target = link.get();
    packet.doPointer2(target, &VyrBase::classRecord);
    packet.doBool(vanishWithLink);
    packet.doFloat16(bend);
    packet.doFloat16(angleOffset);
    // When reading, the link is set only from a packet that has not failed, so a broken one leaves
    // the old link in place.
    if (!packet.bWriting && !packet.failed()) {
        link.set(target);
    }
}

void BarrierBase::tick(double time, double dt)
{
    float heading = angleOffset + kHalfPi;
    if (navigator) {
        navigator->tick(time, dt);
        position = navigator->position;
        heading += navigator->angle;
    }
    // Half the bend is taken off so that the middle of the arc, not its end, faces the heading.
    // With no navigator, no offset and a bend of 0.6, the heading is 1.57 and the rotation 1.27.
    // Parts beside the barrier get the heading itself.
    rotation = V3(0, 0, heading - bend * 0.5f);
    onXformChanged();
    placeParts(heading);
    {
        ServerOnlyScope scope;
        // The server alone decides this, and a barrier built without a link never vanishes this
        // way.
        if (!scope.skip && vanishWithLink && !link.get()) {
            vanish();
            bPendingDelete = true;
        }
    }
    Enemy::tick(time, dt);
}

void BarrierBase::updateStageLook() { showFrame(stageFrame()); }

void BarrierBase::showFrame(Skin* frame)
{
    if (!frame) {
        return;
    }
    // The kinds' constructors get here with bend still 0 and so start with a plain skin; a later
    // call with a bend set replaces it with the strip.
    if (bend == 0) {
        if (frame != pSkin) {
            setSkin(frame);
            onXformChanged();
        }
        return;
    }
    // The cast is unchecked: a frame shown with a bend has to be a Quad.
    const auto* quad = static_cast<const Quad*>(frame);
    // The strip is built once, with the bend of that moment. Later stages only swap its texture
    // and size, so changing bend afterwards does not reshape it here.
    if (!bentSkin) {
        bentSkin = new SpriteQuad;
        bentSkin->segments = graphicsDetail() != 0 ? kBarrierBaseDetailedSegments : kBarrierBasePlainSegments;
        bentSkin->copyTextureFrom(*quad);
        bentSkin->allocateStrip();
        bentSkin->setBend(bend);
        bentSkin->setAnchor(kBarrierBaseCentreAnchor);
        setSkin(bentSkin);
        bOwnsSkin = true;
        onXformChanged();
        return;
    }
    bentSkin->copyTextureFrom(*quad);
    bentSkin->updateSizeFromTexture();
}

void BarrierBase::local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed)
{
    EnemyDamageStage::local_onDamageTaken(attacker, hitPosition, killed);
    playGroupSoundAt(u"impactIrons", hitPosition, impactPitch, impactPitch + 0.1f);
}

void BarrierBase::local_onDeath(GameObject* attacker)
{
    Enemy::local_onDeath(attacker);
    const V3 at = position;
    const float s = scale.x;
    // These sparks are an extra for higher detail; the family's burst and the sound come at any
    // setting.
    if (graphicsDetail() >= 1) {
        showEffect(&SessionScene::topEffectGroup, [&] {
            return new ExplosionPartEmitter(findFrame(u"sparkB:1"), 5, at.x, at.y, at.z, 0, kTwoPi, 50 * s, 300 * s,
                                            0.5f, 1.0f, 4.0);
        });
    }
    deathBurst(at, s);
    playNamedSoundAt(u"explosionMedium", at, 0, 0);
}

void BarrierBase::local_vanish()
{
    spoilCleanSweep();
    const V3 at = position;
    // The smoke spreads with the barrier's bounds, while its puffs grow with the barrier's scale.
    const float r = boundsRadius;
    const float s = scale.x;
    showEffect(&SessionScene::topEffectGroup, [&] {
        return new SmokeBurst(5, at.x, at.y, at.z, 0.5f * r, 1.5f * r, 0, kTwoPi, 0.5f * s, s, 0xFFFFFFFF, 2.0, 4.0);
    });
    whereShown([] { playSound(FIND_RESOURCE(Sound, u"vanish"), 1.0f); });
}
