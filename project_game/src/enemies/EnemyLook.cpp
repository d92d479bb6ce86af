/*
 * Computes the poses, pushes and spins that enemies share, and starts their sounds and effects.
 * The functions keep no state of their own: they work on their arguments and on the current
 * SessionWorld or SessionRoot. Sounds, bursts and background movement pass through whereShown or
 * showEffect, while the satellite drop sits under a ServerOnlyScope. Kick-backs and hit spins both
 * build on unitTowards, so a hit exactly on the centre gives neither push nor spin.
 */
#include "enemies/EnemyLook.h"

#include <algorithm>
#include <cmath>

#include "base/Bullet.h"
#include "base/EffectSupport.h"
#include "base/GameObject.h"
#include "base/GameSounds.h"
#include "base/PlayerInfo.h"
#include "base/PlayerShip.h"
#include "base/SessionRoot.h"
#include "base/SessionWorld.h"
#include "core/InterpolatedValue.h"
#include "core/InterpolatedVector.h"
#include "core/MathConstants.h"
#include "core/ResourceManager.h"
#include "effects/DebrisEmitter.h"
#include "effects/ExplosionPartEmitter.h"
#include "effects/ShowEffect.h"
#include "effects/SpriteQuad.h"
#include "media/Quad.h"
#include "media/Sound.h"
#include "media/SoundGroup.h"
#include "media/Texture.h"
#include "net/ServerOnlyScope.h"
#include "objects/Enemy.h"
#include "objects/Navigator.h"
#include "objects/Satellite.h"

namespace {

// A bullet's hits push by its push factor; anything else pushes by 1.
float bulletScaleOf(const GameObject* attacker)
{
    // The cast yields null for a null attacker as well, so a hit without an attacker pushes by 1.
    const auto* bullet = dynamic_cast<const Bullet*>(attacker);
    return bullet ? bullet->pushFactor : 1.0f;
}
}

CampaignPlace campaignPlace()
{
    const SessionWorld* world = SessionWorld::current();
    if (!world) {
        return {};
    }
    return {world->planet, world->waveProgress};
}

Skin* pingPongFrame(const Texture* sheet, float phase)
{
    const int32_t frames = sheet ? static_cast<int32_t>(sheet->skins.size()) : 0;
    if (frames == 0) {
        return nullptr;
    }
    // The phase folds into a triangle that peaks at 0.5. With 5 frames, phase 0.25 gives 4 * 2 *
    // 0.25 = frame 2, phase 0.5 gives frame 4, and 0.75 gives frame 2 again.
    const float tri = phase < 0.5f ? phase : 1.0f - phase;
    const auto index = static_cast<int32_t>(static_cast<float>(frames - 1) * 2.0f * tri);
    // The range test catches phases outside 0..1, whose index would fall below zero.
    return index >= 0 && index < frames ? sheet->skins[static_cast<size_t>(index)] : nullptr;
}

V3 squashAndStretch(float phase, float bodyScale)
{
    // One axis is multiplied by s and the other divided by it, so the area stays the same. At
    // phase 0, s is 33/32: slightly wide and flat; at phase 0.5 it is 31/32: slightly narrow and
    // tall.
    const float s = 1.0f + std::cos(kTwoPi * phase) / 32.0f;
    return V3(bodyScale * s, bodyScale / s, 1);
}

float drawnAngle(const Navigator& navigator)
{
    const bool turned = navigator.orientation == Navigator::ORIENT_HEADING ||
                        navigator.orientation == Navigator::ORIENT_BACKWARDS;
    // A navigator heading straight up (pi / 2) gives 0, the sprite's unturned pose.
    return navigator.angle - (turned ? kHalfPi : 0.0f);
}

V3 unitTowards(const V3& from, const V3& to)
{
    const V3 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return length > 0 ? d * (1.0f / length) : V3();
}

void kickBack(InterpolatedVector& offset, GameObject* attacker, const V3& hitPoint, const V3& centre, float strength)
{
    const V3 push = unitTowards(hitPoint, centre) * (strength * bulletScaleOf(attacker));
    // Value and start both take the push and the progress restarts, so the easing runs from the
    // full offset. A second hit replaces what is left of the first instead of adding to it.
    offset.value = push;
    offset.start = push;
    offset.target = V3();
    offset.progress = 0;
}

float spinFromHit(float spinRate, const V3& centre, const V3& hitPoint, float heading)
{
    const V3 n = unitTowards(centre, hitPoint);
    // The added term is the cross product of the unit vector to the hit point and the shot's
    // direction. For a shot going up (heading pi / 2), a hit on the right edge adds 1, one on the
    // left edge takes 1 away, and one straight below the centre changes nothing.
    const float spun = spinRate + std::sin(heading) * n.x - std::cos(heading) * n.y;
    return std::clamp(spun, -kTwoPi, kTwoPi);
}

void playNamedSoundAt(const std::u16string& name, const V3& at, float minPitch, float maxPitch)
{
    whereShown([&] { playSoundAt(FIND_RESOURCE(Sound, name), at, minPitch, maxPitch); });
}

void playGroupSoundAt(const std::u16string& group, const V3& at, float minPitch, float maxPitch)
{
    whereShown([&] { playSoundAt(FIND_RESOURCE(SoundGroup, group)->pick(), at, minPitch, maxPitch); });
}

void spoilCleanSweep()
{
    if (SessionWorld* world = SessionWorld::current()) {
        world->spoilCleanSweep();
    }
}

void shakeBackground(float amplitude, float seconds)
{
    whereShown([&] {
        if (SessionWorld* world = SessionWorld::current()) {
            world->local_setBackgroundTransition(amplitude, seconds);
        }
    });
}

float dropHeading()
{
    const SessionWorld* world = SessionWorld::current();
    // Without a world the fallback gives 3 pi / 2, straight down. The sum is not wrapped into one
    // turn.
    return (world ? world->starfieldDirection.value : kHalfPi) + kPi;
}

void rockBackground(float amplitude, float seconds)
{
    whereShown([&] {
        if (SessionWorld* world = SessionWorld::current()) {
            world->local_setBackgroundTransition(amplitude, seconds);
        }
    });
}

void stageBreakBurst(const V3& at, int32_t debrisKind)
{
    // Only the sparks depend on the graphics detail; the debris below is asked for at each level.
    if (graphicsDetail() >= 1) {
        showEffect(&SessionScene::topEffectGroup, [&] {
            return new ExplosionPartEmitter(findFrame(u"sparkB:0"), 10, at.x, at.y, at.z, 0, kTwoPi, 200, 400, 0.5f,
                                            1.0f, 3.0);
        });
    }
    showEffect(&SessionScene::topEffectGroup, [&] {
        return new DebrisEmitter(debrisKind, 6, at.x, at.y, at.z, kHalfPi, 3 * kPi / 2, 100, 300, 0.75f, 1.0f, true,
                                 1.0, 0.0);
    });
}

void wobbleBubble(InterpolatedValue& wobble, const V3& hitPoint)
{
    wobble.setValue(1.0f);
    wobble.setTarget(0.0f, 0.0f);
    playNamedSoundAt(u"bubbleGlop", hitPoint, 0.0f, 1.0f);
}

V3 wobbledScale(float baseScale, float w)
{
    // The sine runs through about five swings as w falls from 1 to 0, and the factor w shrinks
    // them. At w = 1, s is 1 + 0.1 * sin(32), about 1.055; at w = 0 it is exactly 1.
    const float s = 1 + 0.1f * w * std::sin(32 * w);
    return V3(baseScale * s, baseScale / s, 1);
}

GameObject* randomPlayersShip()
{
    const SessionRoot* root = SessionRoot::current();
    const PlayerInfo* player = root ? root->findRandomPlayerInfo_local() : nullptr;
    return player ? player->getShip() : nullptr;
}

SpriteQuad* giveBendableLimb(Renderable& part, const std::u16string& frame)
{
    constexpr int32_t kDetailedSegments = 16;
    constexpr int32_t kPlainSegments = 8;
    constexpr int32_t kLeftMiddle = 4;
    auto* strip = new SpriteQuad;
    strip->segments = graphicsDetail() != 0 ? kDetailedSegments : kPlainSegments;
    strip->copyTextureFrom(*static_cast<const Quad*>(findFrame(frame)));
    strip->allocateStrip();
    strip->setAnchor(kLeftMiddle);
    // The strip is allocated here and handed to the part, so the ownership flag must go with it.
    // The returned pointer is for bending the limb, not for deleting it.
    part.setSkin(strip);
    part.bOwnsSkin = true;
    return strip;
}

void clearBulletsAndDropSatellite(const V3& at)
{
    SessionWorld::current()->enemyBulletGroup->local_deleteChildren();
    // The bullets above go on whichever peer runs this; from here on only the server continues, so
    // that a single peer creates the satellite.
    ServerOnlyScope scope;
    if (!scope.skip) {
        Satellite::dropRandom(at);
    }
}

float breatheOnNavigator(Enemy& body, float& phase, float rate, float bob, float bodyScale, double time, double dt)
{
    Navigator* navigator = body.navigator;
    if (navigator) {
        // The navigator is ticked here, before its position is read, so the body follows without a
        // frame's lag. A caller that ticked it too would move it twice.
        navigator->tick(time, dt);
    }
    // The remainder keeps the phase below 1: 0.95 plus a step of 0.1 becomes 0.05. A body without
    // a navigator still breathes, but stays where it is.
    phase = std::fmod(phase + rate * float(dt), 1.0f);
    const float c = std::cos(kTwoPi * phase);
    if (navigator) {
        body.position = navigator->position + V3(0, -bob * c, 0);
        body.rotation = V3(0, 0, navigator->angle);
    }
    const float k = 1 + c / 32;
    body.scale = V3(bodyScale * k, bodyScale / k, 1);
    body.onXformChanged();
    return c;
}
