/*
 * Runs a satellite either loose in the play area or riding in a dock; the dock link decides which
 * in each tick. drop creates and launches one, which then drifts by its velocity while the server
 * bounces it off the edges and counts down its life. install puts it into a dock, where it glides
 * after the dock's position and does not age, or releases it with a push and a fresh lifetime.
 * launch, install, kick, setMotion and vanish are replicated calls, while the local_ methods hold
 * the effects on one peer.
 */
#include "objects/Satellite.h"

#include <cmath>
#include <numbers>

#include "base/ClassFactory.h"
#include "base/EffectSupport.h"
#include "base/FieldReplication.h"
#include "base/GameSounds.h"
#include "base/ObjectRegistration.h"
#include "base/PlayerInfo.h"
#include "base/PlayerShip.h"
#include "base/ReplicatedArguments.h"
#include "base/SessionWorld.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "core/RandomSeed.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "effects/BurstEffect.h"
#include "effects/FlareEffect.h"
#include "media/Quad.h"
#include "media/Sound.h"
#include "net/ClientOnlyScope.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "objects/PlayerDock.h"
#include "objects/SatelliteCalls.h"

namespace {

// Indexed by satellite type, so the order must follow the type values and the count must equal
// NONE.
constexpr const char16_t* kSatelliteClasses[Satellite::NONE] = {
    u"SatelliteMicrogun", u"SatelliteFlamethrower", u"SatelliteFluGun", u"SatelliteRocket"};

float localFraction() { return static_cast<float>(localRandom()) / 65536.0f; }

}  // namespace

VYR_REGISTER(Satellite, GameObject);

Satellite* Satellite::createByType(int32_t type)
{
    // The range is tested before the table is read: -1 or NONE gives null and ends in the fatal
    // error, as does a class that cannot be created.
    Satellite* satellite =
        type >= 0 && type < NONE ? createRegisteredKindOf<Satellite>(kSatelliteClasses[type]) : nullptr;
    if (!satellite) {
        VYR_FATAL(u"Unknown Satellite type.");
    }
    return satellite;
}

Satellite* Satellite::drop(int32_t type, const V3& at)
{
    return addRegistered(SessionWorld::current()->satelliteGroup, createByType(type),
                         [&](Satellite& satellite) { satellite.launch(at); });
}

Satellite* Satellite::dropRandom(const V3& at) { return drop(static_cast<int32_t>(localRandom() % NONE), at); }

PlayerDock* Satellite::getDock() const { return static_cast<PlayerDock*>(dock.get()); }

void Satellite::tick(double time, double dt)
{
    GameObject::tick(time, dt);
    setHeading(SessionWorld::current()->starfieldDirection.value);
    rotation.z = heading;
    onXformChanged();
    // A docked satellite leaves here, so it neither drifts, bounces, ages nor ticks its glow.
    if (getDock()) {
        ride(time, dt);
        return;
    }
    position += velocity * static_cast<float>(dt);
    onXformChanged();
    {
        // The inner block ends the server scope before the client scope opens, so neither is
        // active inside the other.
        ServerOnlyScope scope;
        if (!scope.skip) {
            serverFly(dt);
        }
    }
    ClientOnlyScope scope;
    if (!scope.skip) {
        glow.tick(time, dt);
    }
}

void Satellite::render()
{
    if (!getDock()) {
        glow.renderAt(position);
    }
    GameObject::render();
}

// Needs a player owner with a ship, which local_install takes from the dock. The recoil is added
// to the followed position afterwards and never enters follow, so a kick does not disturb the
// glide; a negative recoil value shifts the satellite against the ship's direction.
void Satellite::ride(double time, double dt)
{
    recoil.tick(time, dt);
    follow.target = getDock()->position;
    follow.tick(time, dt);
    position = follow.value + getPlayerOwner()->getShip()->direction * recoil.value;
    onXformChanged();
}

// Each edge is tested together with the outward direction. A satellite left of the area at x
// velocity -80 is turned to +80; if it is still outside on the next tick, the test fails, so it is
// not turned or sent again. In a corner both axes change in one setMotion call.
void Satellite::serverFly(double dt)
{
    const auto& area = SessionWorld::current()->playRect;
    V3 bounced = velocity;
    if (position.x < area.left && bounced.x < 0) {
        bounced.x = std::fabs(bounced.x);
    }
    if (position.x > area.right && bounced.x > 0) {
        bounced.x = -std::fabs(bounced.x);
    }
    if (position.y > area.top && bounced.y > 0) {
        bounced.y = -std::fabs(bounced.y);
    }
    if (position.y < area.bottom && bounced.y < 0) {
        bounced.y = std::fabs(bounced.y);
    }
    if (!(bounced == velocity)) {
        setMotion(position, bounced);
    }
    lifeTime -= dt;
    if (lifeTime < 0) {
        // vanish only plays the effects; the flag set after it marks the satellite for removal.
        vanish();
        bPendingDelete = true;
    }
}

void Satellite::local_launch(const V3& at)
{
    position = at;
    onXformChanged();
    NetRandom& random = THEROLE->random;
    const float a = random.getF(kPi / 8);
    // A k from 0 to 3 picks the quadrant, and the added sixteenth of pi keeps the path off the
    // axis: k = 1 and a = 0 give 90 + 11.25 = 101.25 degrees. With s = 50 the speed is 150. The
    // order of the draws matters, since each advances the role's generator.
    const auto k = static_cast<float>(random.getI(4));
    const float s = random.getF(100);
    const float angle = k * kPi / 2 + kPi / 16 + a;
    velocity = V3(std::cos(angle), std::sin(angle), 0) * (100 + s);
}

void Satellite::local_install(PlayerDock* newDock)
{
    dock.set(newDock);
    if (newDock) {
        setPlayerOwner(newDock->getOwner());
        // The glide starts from where the satellite floats, so it does not jump into the dock. The
        // zero target is a placeholder that ride replaces before follow is ticked.
        follow.value = follow.start = position;
        follow.target = V3();
        follow.progress = 0;
        playSoundAt(FIND_RESOURCE(Sound, u"satelliteInstall"), position, 0.0f, 0.0f);
        return;
    }
    {
        // The push comes before the owner is cleared, because pushAway finds the ship through the
        // owner. Only the server draws the random push; setMotion passes the result on.
        ServerOnlyScope scope;
        if (!scope.skip) {
            pushAway();
        }
    }
    lifeTime = kLifeTime;
    setPlayerOwner(nullptr);
}

void Satellite::pushAway()
{
    const V3 away = position - getPlayerOwner()->getShip()->position;
    const float first = localFraction();
    const float second = localFraction();
    // The direction leads away from the ship, spread by up to 11.25 degrees to either side. Draws
    // of 0.5 and 0.5 give exactly the outward direction at speed 150.
    const float angle = std::atan2(away.y, away.x) + first * kPi / 8 - kPi / 16;
    const float speed = second * 100 + 100;
    setMotion(position, V3(std::cos(angle), std::sin(angle), 0) * speed);
}

void Satellite::local_kick(float offset, float rate)
{
    // The recoil jumps to the offset at once and then returns towards 0 at the given rate.
    recoil.setValue(offset);
    recoil.setTarget(0, rate);
}

void Satellite::local_setMotion(const V3& newPosition, const V3& newVelocity)
{
    // Position travels with velocity, so peers that moved the satellite by their own time steps
    // meet again at each change of course.
    position = newPosition;
    onXformChanged();
    velocity = newVelocity;
}

void Satellite::local_vanish()
{
    ClientOnlyScope scope;
    SessionWorld* world = SessionWorld::current();
    if (scope.skip || !world) {
        return;
    }
    // Low graphics detail drops only the burst; the flare and the sound remain.
    if (graphicsDetail() >= 1) {
        world->effectGroup->addChild(new BurstEffect(static_cast<const Quad*>(findFrame(u"ringC:0")), 6, position.x,
                                                     position.y, position.z, kGlowColour, 100.0f, 0.5f, 2.0));
    }
    world->effectGroup->addChild(new FlareEffect(position.x, position.y, position.z, kGlowColour, 2.0f, 2.0));
    playSoundAt(FIND_RESOURCE(Sound, u"negativeBeep"), position, 0.0f, 0.0f);
}

void Satellite::launch(const V3& at) { RPCSatelliteLaunch(this, at).invoke(); }
void Satellite::install(PlayerDock* newDock) { RPCSatelliteInstall(this, newDock).invoke(); }
void Satellite::kick(float offset, float rate) { RPCSatelliteKick(this, offset, rate).invoke(); }
void Satellite::setMotion(const V3& newPosition, const V3& newVelocity)
{
    RPCSatelliteSetMotion(this, newPosition, newVelocity).invoke();
}
void Satellite::vanish() { RPCSatelliteVanish(this).invoke(); }

void Satellite::netReplicate(Packet& packet)
{
    GameObject::netReplicate(packet);
    carryState(packet, *this);
    // tick chooses between riding and free flight by this link, and follow carries the glide's
    // progress, so a receiving peer can continue a ride already under way.
    carryLink(packet, dock, &PlayerDock::classRecord);
    follow.netReplicate(packet);
    ReplicatedArguments::carryPlanar(packet, velocity, ReplicatedArguments::Rounding::toWire);
}
