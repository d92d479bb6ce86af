/*
 * Moves a cob through a steady centre point, `anchor`, and draws it at a small offset that grows
 * with its heat. Each tick advances the anchor, heats or cools by the anchor's height, then lets
 * the server alone test for edges and a full charge. Bounces and shots change velocity and spin on
 * the server, which then sends the whole motion state out. The pop is ordinary damage of the one
 * kind the immunity mask lets through, so it runs through the enemy's damage and death handling
 * before the popcorn appears.
 */
#include "enemies/Corn.h"

#include <algorithm>
#include <cmath>

#include "base/CollisionCircle.h"
#include "base/EffectSupport.h"
#include "base/PlayerInfo.h"
#include "base/PlayerShip.h"
#include "base/RegistrationLabel.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/Color.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "enemies/CornCalls.h"
#include "enemies/CornCob.h"
#include "enemies/EnemyLook.h"
#include "media/Quad.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "objects/CollectiblePopcorn.h"
#include "objects/EnemyCalls.h"

VYR_REGISTER(Corn, Enemy);
GAME_REGISTER_OWN_CALL(RPCCornOnZeroDamageTaken, Corn, RPCEnemyOnZeroDamageTaken);
GAME_REGISTER_OWN_CALL(RPCCornOnDeath, Corn, RPCEnemyOnDeath);

namespace {
constexpr int32_t kCornPoints = 10000;
constexpr int32_t kCornHealth = 1000;
// Every kind of damage but the pop's.
constexpr int32_t kCornImmuneKinds = static_cast<int32_t>(0xFFFFFEFF);
constexpr float kCornShove = 150;
constexpr float kCornSlowest = 75;
constexpr float kCornFastest = 256;
// Below the cool line a corn drifting nearly level is given this vertical speed.
constexpr float kCornLeastRise = 10;

float lengthOf(const V3& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// The lines of the view above which a corn heats and below which it cools.
float hotLine(const WorldRect& view) { return view.bottom + 0.8f * (view.top - view.bottom); }
// In a view from -300 to 300 the hot line lies at 180 and this one at -180; between the two the
// heat stays as it is.
float coolLine(const WorldRect& view) { return view.bottom + 0.2f * (view.top - view.bottom); }

WorldRect currentView()
{
    const SessionWorld* world = SessionWorld::current();
    return world ? world->visibleRect : WorldRect{};
}
}  // namespace

Corn::Corn()
{
    setSkin(findFrame(u"corn:0"));
    points = kCornPoints;
    // The mask has every bit set but 0x100, which is kPopKind (256), so changing that kind means
    // changing the mask with it.
    immuneMask = kCornImmuneKinds;
}

void Corn::construct(const V3& at, float speed, float newHeading, float cornScale, float newHeatRate)
{
    RPCCornConstruct(this, at, speed, newHeading, cornScale, newHeatRate).invoke();
}

void Corn::local_constructCorn(const V3& at, float speed, float newHeading, float cornScale, float newHeatRate)
{
    Enemy::local_construct();
    const RegistrationLabel label(u"Corn::local_construct");
    setHealth(kCornHealth, -1);
    heading = newHeading;
    velocity = V3(std::cos(newHeading), std::sin(newHeading), 0) * speed;
    anchor = at;
    NetRandom& random = THEROLE->random;
    // This draw and the one for spin take from the same generator, so adding, dropping or swapping
    // one shifts the values that follow.
    rotation.z = random.getF(kTwoPi);
    onXformChanged();
    setScaleXY(cornScale);
    heatRate = newHeatRate;
    // Subtracting half the span centres the draw on zero, so cobs turn either way.
    spin = random.getF(kPi / 4) - kPi / 8;
    addCornCircles(*this);
}

void Corn::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    // The link is carried through a plain pointer, which a reading packet fills in; the link
    // itself is set below, once the read has succeeded.
    VyrBase* player = heater.get();
    packet.doPointer2(player, &PlayerInfo::classRecord);
    for (float* value : {&anchor.x, &anchor.y, &velocity.x, &velocity.y, &spin, &heatRate, &heat}) {
        packet.doFloat16(*value);
    }
    if (!packet.bWriting && !packet.failed()) {
        heater.set(player);
        // Only x and y travel, so a reader clears z itself.
        anchor.z = 0;
        velocity.z = 0;
    }
}

void Corn::setMotion(const V3& newAnchor, const V3& newVelocity, float angle, float newSpin)
{
    RPCCornSetMotion(this, newAnchor, newVelocity, angle, newSpin).invoke();
}

void Corn::local_setMotion(const V3& newAnchor, const V3& newVelocity, float angle, float newSpin)
{
    anchor = newAnchor;
    velocity = newVelocity;
    rotation.z = angle;
    onXformChanged();
    spin = newSpin;
    // A vertical speed of 3 becomes 10 here and -2 becomes -10; exactly zero counts as downward
    // and also gives -10.
    if (anchor.y < coolLine(currentView()) && std::fabs(velocity.y) < kCornLeastRise) {
        velocity.y = velocity.y > 0 ? kCornLeastRise : -kCornLeastRise;
    }
}

void Corn::tick(double time, double dt)
{
    const auto step = static_cast<float>(dt);
    anchor += velocity * step;
    // The angle is taken before rotation is rebuilt as a whole below, which drops x and y turns.
    const float angle = rotation.z + spin * step;
    const WorldRect view = currentView();
    if (anchor.y > hotLine(view)) {
        // Capping at exactly 1 is what lets the server's test for a full charge succeed. At a
        // heatRate of 0.1 a cold cob needs ten seconds above the line.
        heat = std::min(1.0f, heat + heatRate * step);
    } else if (anchor.y < coolLine(view)) {
        heat = std::max(0.0f, heat - heatRate * step);
    }
    // The phase runs through four cycles a second and stays small, so the sines below keep their
    // precision.
    wobblePhase = wrapPhase(std::fmod(wobblePhase + 4 * step, 1.0f));
    const float amplitude = 2 * heat;
    const float u = wobblePhase - 0.25f;
    // In one phase cycle x swings three times and y twice, by at most 2 units at full heat. Both
    // terms are zero at phase 0, so the loop closes on the anchor without a jump. The anchor never
    // takes in this offset, so the trembling can't add up to a drift.
    position = anchor + V3(amplitude * std::cos(6 * kPi * u), amplitude * std::sin(4 * kPi * u), 0);
    rotation = V3(0, 0, angle);
    onXformChanged();
    color = lerpColor(0xFFFFFFFF, 0xFFFF0000, heat);
    {
        ServerOnlyScope scope;
        if (!scope.skip) {
            server_bounce(view);
            if (heat >= 1.0f) {
                pop();
            }
        }
    }
    Enemy::tick(time, dt);
}

void Corn::server_bounce(const WorldRect& view)
{
    bool turned = false;
    // Turning needs the cob to be outside and still heading outwards. One past the left edge at
    // -100 is set to 100 and, if still outside on the next tick, is left alone rather than flipped
    // back.
    const auto turn = [&](float& v, bool away, float towards) {
        if (away) {
            v = towards * std::fabs(v);
            turned = true;
        }
    };
    turn(velocity.x, anchor.x < view.left && velocity.x < 0, 1);
    turn(velocity.x, anchor.x > view.right && velocity.x > 0, -1);
    turn(velocity.y, anchor.y > view.top && velocity.y > 0, -1);
    turn(velocity.y, anchor.y < view.bottom && velocity.y < 0, 1);
    // A cob leaving through a corner turns on both axes but sends one message.
    if (turned) {
        server_sendMotion();
    }
}

void Corn::server_sendMotion() { setMotion(anchor, velocity, rotation.z, spin); }

void Corn::pop() { RPCCornPop(this).invoke(); }

void Corn::local_pop()
{
    auto* player = static_cast<PlayerInfo*>(heater.get());
    GameObject* attacker = player ? player->getShip() : nullptr;
    // 2000 damage exceeds the cob's 1000 health, so one pop is enough. The last shooter's ship is
    // passed as the attacker, or null when no player has hit the cob.
    takeDamage(attacker, kPopDamage, kPopKind, false, V3(), static_cast<CollisionCircle*>(collisionCircles.firstChild));
}

void Corn::local_onZeroDamageTaken(GameObject* attacker, const V3& hitPosition)
{
    if (attacker && attacker->playerOwner.get()) {
        heater.set(attacker->getPlayerOwner());
    }
    {
        ServerOnlyScope scope;
        if (!scope.skip) {
            // For a shot heading along +x, a hit straight in line with the centre shoves by the
            // full 150 and adds no spin, while one at right angles to the flight adds 1 radian a
            // second and no shove. The shove uses `n` twice, so its sign cancels out there, but in
            // the spin it decides which way the cob turns.
            const V3 n = unitTowards(anchor, hitPosition);
            const float h = attacker ? attacker->heading : 0.0f;
            spin = std::clamp(spin + n.x * std::sin(h) - n.y * std::cos(h), -kPi, kPi);
            velocity += n * (kCornShove * (n.x * std::cos(h) + n.y * std::sin(h)));
            // The speed is held within 75 to 256 with its direction kept: 50 is scaled by 1.5 and
            // 512 is halved.
            const float speed = lengthOf(velocity);
            if (speed < kCornSlowest) {
                // A shove that leaves the cob standing sends it along the shot instead.
                velocity = speed > 0 ? velocity * (kCornSlowest / speed) : V3::fromAngle(h) * kCornSlowest;
            } else if (speed > kCornFastest) {
                velocity = velocity * (kCornFastest / speed);
            }
            server_sendMotion();
        }
    }
    playNamedSoundAt(u"impactFeather", anchor, -0.25f, 0.25f);
}

void Corn::local_onDeath(GameObject* attacker)
{
    Enemy::local_onDeath(attacker);
    const RegistrationLabel label(VYR_SITE);
    // The ring is as wide as the cob's scaled picture, or zero without a skin.
    const float ring = pSkin ? static_cast<const Quad*>(pSkin)->width * scale.x : 0.0f;
    burstIntoPopcorn(
        *this, [] { return new CollectiblePopcorn; }, anchor, ring);
}
