/*
 * Moves a plant along a path computed from its age instead of stepping a velocity. setup sends
 * start, angle, distance and colour; local_setup turns them into two end points and draws the
 * duration and sway. tick advances the age and place derives position and scale from these fields,
 * so netReplicate carries them with the age and a peer can continue in mid-flight.
 */
#include "objects/CollectiblePlant.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/GameSounds.h"
#include "base/ReplicatedArguments.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "core/RandomSeed.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "media/Skin.h"
#include "media/Sound.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "objects/CollectibleCalls.h"
#include "objects/CollectiblePlantCalls.h"

namespace {

// part / whole clamped to 0..1; 0 when the whole is 0.
double fraction(double part, double whole) { return whole == 0 ? 0.0 : std::clamp(part / whole, 0.0, 1.0); }

}  // namespace

VYR_REGISTER(CollectiblePlant, Collectible);
GAME_REGISTER_OWN_CALL(RPCCollectiblePlantCollect, CollectiblePlant, RPCCollectibleCollect);

CollectiblePlant::CollectiblePlant()
{
    points = 5000;
    collisionSensitivity = 0.25f;
    setSkin(FIND_RESOURCE(Skin, u"cavePlant:5"));
    rotation.z = static_cast<float>(localRandom()) / 65536.0f * 2 * kPi;
}

void CollectiblePlant::setup(const V3& at, float angle, float distance, uint32_t colour)
{
    RPCCollectiblePlantSetup(this, at, angle, distance, colour).invoke();
}

void CollectiblePlant::local_setup(const V3& at, float angle, float distance, uint32_t colour)
{
    startPoint = at;
    endPoint = startPoint + V3(std::cos(angle), std::sin(angle), 0) * distance;
    color = colour;
    NetRandom& random = THEROLE->random;
    // These three draws come from the role's generator, so their order has to stay the same on
    // each peer.
    duration = random.getF(2) + 1;
    swayRate = random.getF(2) + 2;
    swayPhase = random.getF(2 * kPi);
}

void CollectiblePlant::tick(double time, double dt)
{
    age += dt;
    {
        ServerOnlyScope scope;
        if (!scope.skip && age > duration) {
            remove();
            // Returns early, so a removed plant is neither placed nor given the base tick.
            return;
        }
    }
    // Placed first, so the base tick runs with the new position.
    place();
    Collectible::tick(time, dt);
}

void CollectiblePlant::place()
{
    // The age is clamped to 1, not divided by the duration, so the flight reaches its end point
    // after one second even if the plant lives for three.
    const V3 flight = V3::interpolate(startPoint, endPoint, static_cast<float>(std::clamp(age, 0.0, 1.0)),
                                      InterpolationCurve::QuadOut);
    const double f = fraction(age, duration);
    // The sway widens with age: at 1 second of a 2-second life it reaches at most 8 units, while
    // the plant has sunk by 64.
    const double sway = 16 * std::cos(swayRate * age + swayPhase) * f;
    position = flight + V3(static_cast<float>(sway), static_cast<float>(-64 * age), 0);
    // Full size lasts for 85% of the duration. With a duration of 2, shrinking starts at 1.7 and
    // the scale is 0.5 at 1.85.
    const auto shrink = static_cast<float>(1 - fraction(age - 0.85 * duration, 0.15 * duration));
    scale = V3(shrink, shrink, 1);
    onXformChanged();
}

void CollectiblePlant::onCollected(CollisionCircle* circle)
{
    Collectible::onCollected(circle);
    playSoundAt(FIND_RESOURCE(Sound, u"plantCollect"), position, 0.0f, 0.0f);
}

void CollectiblePlant::netReplicate(Packet& packet)
{
    Collectible::netReplicate(packet);
    ReplicatedArguments::carryPlanar(packet, startPoint, ReplicatedArguments::Rounding::toWire);
    ReplicatedArguments::carryPlanar(packet, endPoint, ReplicatedArguments::Rounding::toWire);
    for (double* value : {&duration, &swayRate, &swayPhase, &age}) {
        auto single = static_cast<float>(*value);
        packet.doFloat16(single);
        // Stored back only when reading, so the sender keeps its doubles and not the narrowed
        // copies.
        if (!packet.bWriting) {
            *value = single;
        }
    }
    packet.doRaw32(color);
}
