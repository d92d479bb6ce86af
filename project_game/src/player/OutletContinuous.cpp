/*
 * Runs a sustained beam: the server picks the target and deals the damage, and clients draw the
 * target they were last told of. Each shot goes through `server_onFire`, which compares its choice
 * with `target` and sends `setTarget` when they differ. `setup`, `setFiring` and `setTarget` are
 * calls that end in their `local_` counterparts. Every tick `showBeam` reads `target`, `firing`
 * and `intensity` and places the visuals from them, without choosing anything itself.
 */
#include "player/OutletContinuous.h"

#include <cmath>

#include "base/CollisionCircle.h"
#include "base/DebugDrawing.h"
#include "base/EffectSupport.h"
#include "base/GlobalFunctions.h"
#include "base/SessionWorld.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "effects/BeamVisual.h"
#include "effects/DebugLines.h"
#include "effects/GlintEmitter.h"
#include "media/Sound.h"
#include "media/SoundChannel.h"
#include "net/ClientOnlyScope.h"
#include "net/NetRole.h"
#include "player/OutletContinuousCalls.h"
#include "player/PlayerObject.h"

VYR_REGISTER_ABSTRACT(OutletContinuous, Outlet);

namespace {

// The best distance a candidate must beat.
constexpr float kNoCandidate = 99999.0f;
constexpr double kLoopFade = 0.25;

// A flare drawn wherever it is, hidden until the beam shows it.
Renderable* makeFlare(const char16_t* frame)
{
    auto* flare = new Renderable;
    flare->setSkin(findFrame(frame));
    flare->bSkipVisibility = true;
    flare->bHidden = true;
    return flare;
}

// Whether the point lies in the rectangle: left and top edges in, right and bottom edges out.
bool inView(const WorldRect& r, const V3& p)
{
    // The y axis points up here, so `top` is the larger value. With top 300 and bottom -300, a
    // point at y = 300 is in view and one at y = -300 is not.
    return r.left <= p.x && p.x < r.right && r.bottom < p.y && p.y <= r.top;
}

}  // namespace

OutletContinuous::OutletContinuous(const Look& look)
    : missSound(FIND_RESOURCE(Sound, look.missSound)),
      hitSound(FIND_RESOURCE(Sound, look.hitSound)),
      flareScale(look.flareScale),
      thicknessFollowsIntensity(look.thicknessFollowsIntensity),
      glintColour(look.glintColour)
{
    damageKind = look.damageKind;
    ClientOnlyScope scope;
    // Where the scope says to skip, the three visuals stay null, so code that can run there must
    // test them first, as `render` does.
    if (scope.skip) {
        return;
    }
    beamVisual = look.makeVisual();
    beamVisual->bHidden = true;
    muzzleFlare = makeFlare(look.flare);
    hitFlare = makeFlare(look.flare);
    addChild(beamVisual);
    addChild(muzzleFlare);
    addChild(hitFlare);
}

void OutletContinuous::setup(PlayerInfo* owner, const V3& at, float angle, float cone, int32_t power, float strength)
{
    RPCOutletContinuousSetup(this, owner, at, angle, cone, power, strength).invoke();
}

void OutletContinuous::setFiring(bool on) { RPCOutletContinuousSetFiring(this, on).invoke(); }

void OutletContinuous::setTarget(CollisionCircle* circle) { RPCOutletContinuousSetTarget(this, circle).invoke(); }

void OutletContinuous::local_setup(PlayerInfo* owner, const V3& at, float angle, float cone, int32_t power,
                                   float strength)
{
    damage = power;
    placeOnShip(owner, at, angle);
    coneAngle = cone;
    intensity = strength;
}

void OutletContinuous::playLoop(Sound* sound)
{
    const PlayerObject* owner = ship();
    const V3 at = owner ? owner->position : position;
    // Intensity 0 gives a pitch of 0.85 and intensity 1 gives 1.15.
    loopSoundHolder.play(sound, at.x, at.y, at.z, 0.85f + 0.3f * intensity, 1.0f, 0);
}

void OutletContinuous::local_setFiring(bool on)
{
    firing = on ? 1 : 0;
    if (on) {
        playLoop(missSound);
        return;
    }
    // Dropping the target also makes the next burst announce its aim again: even if the same
    // circle is chosen, `server_onFire` compares it with none and sends `setTarget`.
    target.set(nullptr);
    loopSoundHolder.stop(kLoopFade);
}

// A new target lights the beam: also one that a power-up rebuilt during a burst, which starts unlit.
void OutletContinuous::local_setTarget(CollisionCircle* circle)
{
    target.set(circle);
    firing = 1;
    playLoop(circle ? hitSound : missSound);
}

// Keeps two running bests, one for circles that collect pick-ups and one for the rest, so that a
// collector does not win merely by being nearer. The two are weighed against each other after the
// loop.
CollisionCircle* OutletContinuous::server_choose(const V3& from) const
{
    CollisionCircle* collector = nullptr;
    CollisionCircle* other = nullptr;
    float collectorDistance = kNoCandidate;
    float otherDistance = kNoCandidate;
    for (BasicLink* entry = SessionWorld::current()->enemyCircles.firstChild; entry; entry = entry->next) {
        CollisionCircle* circle = hittable(entry);
        // A host that was just killed can still have its circle in the list. Passing over it is
        // what lets the re-aim after a kill find a different target.
        if (!circle || (circle->host && circle->host->bPendingDelete) ||
            !circle->isInCone(from, heading, coneAngle, false)) {
            continue;
        }
        // The distance runs to the rim, not the centre: a circle 200 away with radius 80 scores
        // 120 and beats one 150 away with radius 10, which scores 140.
        const float distance = (circle->centre - from).length() - circle->radius;
        // Both references pick the same pair, so the update below changes the circle and its
        // distance together.
        CollisionCircle*& best = circle->collectsPickups ? collector : other;
        float& bestDistance = circle->collectsPickups ? collectorDistance : otherDistance;
        if (distance < bestDistance) {
            best = circle;
            bestDistance = distance;
        }
    }
    // With one kind of candidate there is nothing to weigh, and with neither kind this returns
    // null.
    if (!collector || !other) {
        return collector ? collector : other;
    }
    // A pick-up collector is taken only when it stands in the way to the other.
    const V3 toOther = other->centre - from;
    // The test ray has no width and ends at the other circle's centre, so a collector standing
    // beyond that centre does not block.
    const bool blocks = collector->hitsBeam(from, std::atan2(toOther.y, toOther.x), toOther.length(), 0, false);
    return blocks ? collector : other;
}

void OutletContinuous::server_onFire(bool doDamage)
{
    if (!followShip()) {
        return;
    }
    // The role is checked after the ship test, so an outlet without a ship returns before reaching
    // it.
    VYR_CHECK(THEROLE->isServer());
    SessionWorld* world = SessionWorld::current();
    const V3 from = muzzle();
    CollisionCircle* chosen = server_choose(from);
    if (chosen) {
        const V3 d = chosen->centre - from;
        // The near point of the rim on the line to the centre: a centre 200 away with radius 30 is
        // hit at 170.
        const V3 hit = from + V3::fromAngle(std::atan2(d.y, d.x)) * (d.length() - chosen->radius);
        // A choice whose hit point lies outside the view takes no damage and counts as no target,
        // so the beam is shown as a miss.
        if (!inView(world->visibleRect, hit)) {
            chosen = nullptr;
        } else if (doDamage) {
            onCollideAt(chosen, hit);
        }
    }
    // Sent on a change alone, so holding one target over many shots costs no further calls.
    if (chosen != target.get()) {
        setTarget(chosen);
    }
    if (!doDamage) {
        return;
    }
    world->shotFired();
    // The hit above may have killed the host. The nested call passes false and returns before this
    // point, so it goes one level deep and neither damages nor counts a second shot.
    if (chosen && chosen->host && chosen->host->bPendingDelete) {
        server_onFire(false);
    }
}

void OutletContinuous::tick(double time, double dt)
{
    if (followShip()) {
        ClientOnlyScope scope;
        if (!scope.skip && SessionWorld::current()) {
            showBeam(time, dt);
        }
    }
    // Calls Bullet's tick rather than Outlet's because the heading was already refreshed above.
    // The base tick comes last, so the visuals have been placed for this frame before it runs.
    Bullet::tick(time, dt);
}

void OutletContinuous::showBeam(double time, double dt)
{
    wobble.tick(time, dt);
    // The flicker lies between 0.25 and 1. At intensity 1 and `flareScale` 2 the flares therefore
    // vary in scale from 1.5 to 6.
    const float flicker = 0.25f + 0.75f * randomFraction();
    const float s = intensity * 3.0f * flareScale * flicker;
    beamVisual->bHidden = firing == 0;
    muzzleFlare->bHidden = firing == 0;
    hitFlare->bHidden = true;
    const V3 from = muzzle();
    // The visuals take world positions, although the outlet's own `position` is an offset in the
    // ship's space.
    muzzleFlare->position = from;
    muzzleFlare->scale = V3(s, s, 1);
    muzzleFlare->onXformChanged();
    const float thickness = thicknessFollowsIntensity == 0 ? 1.0f : intensity;
    auto* circle = static_cast<CollisionCircle*>(target.get());
    float angle = heading;
    if (!circle) {
        const WorldRect& wide = SessionWorld::current()->wideRect;
        // Without a target the beam runs along the heading to the edge of `wideRect`, so its
        // length changes as the ship moves or turns.
        const V3 end = pointOnRectEdge(from.x, from.y, from.z, heading, wide.left, wide.top, wide.right, wide.bottom);
        beamVisual->setLength((end - from).length(), 0, false);
        const V3 at = ship()->position;
        loopSoundHolder.updatePan(at.x, at.y, at.z);
        // The link may be empty while the hit loop still plays. This switches to the miss loop
        // without waiting for a call, and the sound comparison keeps it from restarting every
        // tick.
        if (loopSoundHolder.channel && loopSoundHolder.channel->pSound == hitSound) {
            playLoop(missSound);
        }
    } else {
        const V3 d = circle->centre - from;
        const float distance = d.length() - circle->radius;
        angle = std::atan2(d.y, d.x);
        // A new bend is picked once the last is reached, and its sign depends on the side of the
        // ship. For u = 0.25 a centred outlet gets -0.5, one with positive y gets -0.75 and one
        // with negative y gets 0.25.
        if (wobble.progress >= 1) {
            const float u = randomFraction();
            wobble.setTarget(position.y == 0 ? 2 * u - 1 : (position.y > 0 ? u - 1 : u), 0);
        }
        beamVisual->setLength(distance, wobble.value, true);
        hitFlare->bHidden = false;
        hitFlare->position = from + V3::fromAngle(angle) * distance;
        hitFlare->scale = V3(s, s, 1);
        hitFlare->onXformChanged();
        loopSoundHolder.updatePan(circle->centre.x, circle->centre.y, circle->centre.z);
    }
    beamVisual->position = from;
    beamVisual->rotation = V3(0, 0, angle);
    // Thickness scales y alone, since the length was already given through `setLength`.
    beamVisual->scale = V3(1, thickness, 1);
    beamVisual->onXformChanged();
}

void OutletContinuous::render()
{
    Outlet::render();
    if (!beamVisual || !isDebugDrawing()) {
        return;
    }
    drawDebugCone(beamVisual->position, heading, coneAngle, 400, 0x2000FFFF, 0x40FFFFFF);
}

void OutletContinuous::local_onCollideAt(CollisionCircle* circle, const V3& at)
{
    Outlet::local_onCollideAt(circle, at);
    showHitEffect([&] { return new GlintEmitter(2, at.x, at.y, at.z, 50, 75, 0, kTwoPi, glintColour, 2.0); });
}

void OutletContinuous::netReplicate(Packet& packet)
{
    Outlet::netReplicate(packet);
    packet.doFloat16(coneAngle);
    // `doBool` works on a bool while `firing` is a byte, so the value is copied out and back. The
    // same lines then serve both writing and reading.
    bool on = firing != 0;
    packet.doBool(on);
    firing = on ? 1 : 0;
    packet.doPackedInt(damage);
    packet.doFloat16(intensity);
}
