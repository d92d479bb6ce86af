/*
 * Runs a drifting feather from its construction to its removal or death. Every peer integrates
 * velocity and spin in tick; a shot that does no damage makes the server drop the coin, work out
 * the new motion and send it through syncMotion, which overwrites the clients' state. Leaving the
 * view is judged on the server alone and bypasses death. The velocity and spin rate are thus
 * shared by the tick, the push, the coin drop and the replication, and must agree between peers
 * for the drift to match.
 */
#include "enemies/Feather.h"

#include <algorithm>
#include <cmath>

#include "base/EffectSupport.h"
#include "base/ObjectRegistration.h"
#include "base/RegistrationLabel.h"
#include "base/ReplicatedArguments.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "base/VisibilityRefresh.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "effects/FlareEffect.h"
#include "effects/ShowEffect.h"
#include "enemies/EnemyLook.h"
#include "enemies/FeatherCalls.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "objects/CollectibleFloatingCoin.h"
#include "objects/EnemyCalls.h"

VYR_REGISTER(Feather, Enemy);
// Gives the feather its own versions of the two enemy calls whose local_ methods it overrides.
GAME_REGISTER_OWN_CALL(RPCFeatherOnZeroDamageTaken, Feather, RPCEnemyOnZeroDamageTaken);
GAME_REGISTER_OWN_CALL(RPCFeatherOnDeath, Feather, RPCEnemyOnDeath);

namespace {
constexpr int32_t kFeatherHealth = 10;
constexpr float kFeatherPush = 150;
constexpr float kFeatherLeastSpeed = 75;

struct FeatherCircle {
    V3 offset;
    float radius;
};
// Three overlapping circles line the long body, from x = -65 to x = 90 before scaling.
constexpr FeatherCircle kCircles[] = {{V3(15, 10, 0), 30}, {V3(-35, 10, 0), 30}, {V3(65, 5, 0), 25}};
}

Feather::Feather()
{
    // The complement sets each bit but the blast's 32. A damage kind of 0 shares no bit with this
    // mask either.
    immuneMask = ~kBlastKind;
    points = 999;
    setSkin(findFrame(u"henterpriseCutscene:1"));
}

void Feather::construct(const V3& at, float speed, float angle, float featherScale, int32_t coin)
{
    RPCFeatherConstruct(this, at, speed, angle, featherScale, coin).invoke();
}

void Feather::local_constructFeather(const V3& at, float speed, float angle, float featherScale, int32_t coin)
{
    Enemy::local_construct();
    const RegistrationLabel label(u"Feather::local_construct");
    setHealth(kFeatherHealth, -1);
    heading = angle;
    direction = V3(std::cos(angle), std::sin(angle), 0);
    velocity = direction * speed;
    position = at;
    onXformChanged();
    // The rotation is drawn before the spin. Adding, removing or swapping draws changes what the
    // same random sequence gives.
    NetRandom& random = THEROLE->random;
    rotation.z = random.getF(kTwoPi);
    scale = V3(featherScale, featherScale, featherScale);
    onXformChanged();
    coinKind = coin;
    // Taking away half the drawn range centres the spin on zero, so feathers may turn either way.
    spinRate = random.getF(kPi / 4) - kPi / 8;
    for (const FeatherCircle& circle : kCircles) {
        addCollisionCircle(circle.offset, circle.radius);
    }
}

void Feather::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    // The same body writes and reads, so the order of these fields is the wire format.
    ReplicatedArguments::carryPlanar(packet, velocity);
    packet.doFloat16(spinRate);
    packet.doPackedIntIn(coinKind, 0, kLargestCoin);
}

void Feather::syncMotion(const V3& at, const V3& newVelocity, float angle, float rate)
{
    RPCFeatherSyncMotion(this, at, newVelocity, angle, rate).invoke();
}

void Feather::local_syncMotion(const V3& at, const V3& newVelocity, float angle, float rate)
{
    // The server's values replace the local ones outright, without easing, and the next tick
    // drifts on from them.
    position = at;
    onXformChanged();
    velocity = newVelocity;
    rotation = V3(0, 0, angle);
    onXformChanged();
    spinRate = rate;
}

void Feather::tick(double time, double dt)
{
    const auto step = static_cast<float>(dt);
    position += velocity * step;
    rotation = V3(0, 0, rotation.z + spinRate * step);
    onXformChanged();
    {
        // The test follows the move, so it judges this tick's position.
        ServerOnlyScope scope;
        if (!scope.skip) {
            server_removeWhenGone();
        }
    }
    Enemy::tick(time, dt);
}

void Feather::server_removeWhenGone()
{
    const SessionWorld* world = SessionWorld::current();
    if (world && isLeavingView(*this, velocity, world->visibleRect)) {
        // Setting the flag directly rather than calling a death keeps the flare of local_onDeath
        // out of a quiet exit.
        bPendingDelete = true;
    }
}

void Feather::local_onZeroDamageTaken(GameObject* attacker, const V3& hitPosition)
{
    {
        ServerOnlyScope scope;
        if (!scope.skip) {
            // The coin goes first because it takes the feather's velocity, which the push is about
            // to change.
            server_dropCoin();
            server_push(attacker, hitPosition);
        }
    }
    playNamedSoundAt(u"impactFeather", position, -0.25f, 0.25f);
}

void Feather::server_dropCoin()
{
    SessionWorld* world = SessionWorld::current();
    // Returning for want of a world leaves coinKind set, so a later hit can still release the
    // coin.
    if (coinKind == 0 || !world) {
        return;
    }
    const int32_t kind = coinKind;
    createRegistered<CollectibleFloatingCoin>(world->collectibleGroup, [&](CollectibleFloatingCoin& coin) {
        coin.setup(kind, position, velocity);
    });
    // Clearing the kind makes later hits find nothing to drop.
    coinKind = 0;
}

void Feather::server_push(GameObject* attacker, const V3& hitPosition)
{
    // Without an attacker the shot counts as travelling along +x.
    const float shot = attacker ? attacker->heading : 0.0f;
    const V3 n = unitTowards(position, hitPosition);
    const V3 d(std::cos(shot), std::sin(shot), 0);
    spinRate = spinFromHit(spinRate, position, hitPosition, shot);
    // The push acts along the line through the hit point and the centre, scaled by how squarely
    // the shot lands. For a shot going up that hits at n = (0.6, -0.8), the dot product is -0.8
    // and the push (-72, 96): upwards and away from the struck side.
    velocity += n * ((n.x * d.x + n.y * d.y + n.z * d.z) * kFeatherPush);
    const float speed = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z);
    // Keeps the feather drifting. If it came down at (0, -100), the push above leaves (-72, -4), a
    // speed of about 72, which is stretched to 75 in the same direction. The zero test also avoids
    // dividing by a speed of 0.
    if (speed < kFeatherLeastSpeed) {
        // A push that leaves the feather standing sends it along the shot instead.
        velocity = speed > 0 ? velocity * (kFeatherLeastSpeed / speed) : d * kFeatherLeastSpeed;
    }
    // Sent last, so that the clients get the final velocity and spin.
    syncMotion(position, velocity, rotation.z, spinRate);
}

void Feather::local_onDeath(GameObject* attacker)
{
    Enemy::local_onDeath(attacker);
    const V3 at = position;
    const float size = 4 * scale.x;
    showEffect(&SessionScene::topEffectGroup, [&] { return new FlareEffect(at.x, at.y, at.z, 0xFFCCCCCC, size, 3.0); });
}
