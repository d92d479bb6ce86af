/*
 * Moves a pollen grain by computing its place from its age instead of adding up steps. Launch
 * fixes the path's ends and draws the wobble; tick eases along the path, adds sway and sinking,
 * and grows the grain. The server then removes it out of view or on a hit.
 */
#include "enemies/BulletPollen.h"

#include <algorithm>
#include <cmath>

#include "base/EffectSupport.h"
#include "base/ReplicatedArguments.h"
#include "base/SessionWorld.h"
#include "core/ErrorManager.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "enemies/BulletPollenCalls.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"

VYR_REGISTER(BulletPollen, Bullet);

namespace {
constexpr float kPollenSway = 16;
constexpr float kPollenSink = 64;
// The hit margin is this share of the bounds radius: a radius of 40 reaches 10 units.
constexpr float kPollenReach = 0.25f;
}  // namespace

BulletPollen::BulletPollen()
{
    setFrame(u"bulletPollen:0");
    // Up to a quarter turn per second either way.
    spin = randomFraction() * kPi - kHalfPi;
    rotation.z = randomFraction() * kTwoPi;
    collisionSensitivity = 0.25f;
}

void BulletPollen::launch(const V3& at, float angle, float distance)
{
    RPCBulletPollenLaunch(this, at, angle, distance).invoke();
}

void BulletPollen::local_launch(const V3& at, float angle, float distance)
{
    pathStart = at;
    pathEnd = at + V3(std::cos(angle), std::sin(angle), 0) * distance;
    flightTime = 1.0;
    NetRandom& random = THEROLE->random;
    // Rate first, then phase: peers that share the generator's state must draw in the same order.
    // The rate lies between 2 and 4 radians per second.
    wobbleRate = random.getF(2.0f) + 2.0;
    wobblePhase = random.getF(kTwoPi);
}

void BulletPollen::netReplicate(Packet& packet)
{
    Bullet::netReplicate(packet);
    for (float* value : {&pathStart.x, &pathStart.y, &pathEnd.x, &pathEnd.y}) {
        packet.doFloat16(*value);
    }
    // The age travels too, so a peer that receives the grain in mid-flight places it at the right
    // point of its path.
    for (double* value : {&flightTime, &wobbleRate, &wobblePhase, &age}) {
        ReplicatedArguments::carryHalfDouble(packet, *value);
    }
    if (!packet.bWriting && !packet.failed()) {
        pathStart.z = 0;
        pathEnd.z = 0;
    }
}

void BulletPollen::tick(double, double dt)
{
    age += dt;
    rotation.z += spin * static_cast<float>(dt);
    const float t = std::clamp(static_cast<float>(age), 0.0f, 1.0f);
    // Fast at first, then slowing: at half a second the grain has covered 1 - 0.5 * 0.5 = 0.75 of
    // the path.
    const V3 base = pathStart + (pathEnd - pathStart) * (1 - (1 - t) * (1 - t));
    // A flight time of 0, the value before launch, counts as fully grown and avoids a division by
    // zero.
    const float s = flightTime > 0 ? std::clamp(static_cast<float>(age / flightTime), 0.0f, 1.0f) : 1.0f;
    const auto a = static_cast<float>(age);
    // The sway widens with the growth up to 16 units, while the sinking starts at once and goes
    // on: 192 units after three seconds.
    position =
        base + V3(kPollenSway * std::cos(static_cast<float>(age * wobbleRate + wobblePhase)) * s, -kPollenSink * a, 0);
    scale = V3(s, s, 1);
    onXformChanged();
    ServerOnlyScope scope;
    SessionWorld* world = SessionWorld::current();
    if (scope.skip || !world) {
        return;
    }
    VYR_CHECK(THEROLE->isServer());
    server_removeWhenOutOfView();
    // The age test comes first, so a grain that is still growing makes no hit test.
    if (age > flightTime && server_hitFirst(world->playerCircles, boundsRadius * kPollenReach, true)) {
        bPendingDelete = true;
    }
}
