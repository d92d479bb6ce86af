/*
 * Adds a cargo, a target player and a firing test to the last joint of a tentacle. After the
 * segment's own tick has placed the claw, the cargo sprite follows its transform and the server
 * checks whether to throw. A throw goes out as a replicated call that creates the ball and then
 * empties the claw, which stops further aiming until it is loaded again. Cargo, target and request
 * are also part of the replicated state, and the sprite is rebuilt from them.
 */
#include "enemies/CrabSegment5Launch.h"

#include <cmath>

#include "base/CollisionCircle.h"
#include "base/EffectSupport.h"
#include "base/ObjectRegistration.h"
#include "base/PlayerInfo.h"
#include "base/PlayerShip.h"
#include "base/ReplicatedArguments.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/ErrorManager.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "core/Vyr.h"
#include "effects/DebugLines.h"
#include "enemies/BulletEnergyBall.h"
#include "enemies/CrabSegment5Calls.h"
#include "net/ServerOnlyScope.h"

VYR_REGISTER(CrabSegment5Launch, CrabSegment5);
GAME_REGISTER_OWN_CALL(RPCCrabSegment5LaunchConstruct, CrabSegment5Launch, RPCCrabSegment5Construct);

namespace {
constexpr float kCrabClawCircleX = -38;
constexpr float kCrabClawCircleY = -2;
constexpr float kCrabClawCircleRadius = 24;
constexpr float kCrabCargoX = 55;
// The cargo is drawn at the inverse of the claw's size, a little smaller than its own picture.
constexpr float kCrabCargoShrink = 1.25f;
constexpr float kCrabBallSpeed = 256;
constexpr float kCrabBallScale = 0.35f;
constexpr uint32_t kCrabBallColour = 0xFFFFFFFF;
constexpr uint32_t kCrabDebugDrawing = 0x100;
constexpr float kCrabConeLength = 1024;
constexpr uint32_t kCrabConeApex = 0x20FFFFFF;
constexpr uint32_t kCrabConeFar = 0x40FFFFFF;
}

CrabSegment5Launch::CrabSegment5Launch()
{
    setSkin(findFrame(u"bossCrab5Attachments:0"));
    cargoSprite.setPosition(V3(kCrabCargoX, 0, 0));
    // A quarter turn lines the picture up with the throw, which leaves across the claw and not
    // along it.
    cargoSprite.rotation.z = -kHalfPi;
    cargoSprite.bHidden = true;
}

void CrabSegment5Launch::local_constructSegment(const V3& at, float segmentScale, float size, bool isFlipped)
{
    CrabSegment5::local_constructSegment(at, segmentScale, size, isFlipped);
    // The radius follows the claw's size but the centre does not. The base call comes first
    // because it sets up the enemy and its transform.
    addCollisionCircle(V3(kCrabClawCircleX, kCrabClawCircleY, 0), kCrabClawCircleRadius * size);
}

void CrabSegment5Launch::netPostReplicate()
{
    CrabSegment5::netPostReplicate();
    // A claw of size 0.8 gives a sprite scale of 1, and one of size 1 gives 0.8. The size factor
    // must be known and non-zero by now, as it is a divisor.
    cargoSprite.setScaleXY(1.0f / (sizeFactor * kCrabCargoShrink));
    updateCargoSkin();
}

void CrabSegment5Launch::updateCargoSkin()
{
    switch (cargoType) {
    case CARGO_NONE: cargoSprite.bHidden = true; break;
    case CARGO_ENERGY_BALL:
        cargoSprite.setSkin(findFrame(u"energyBallLaunch:0"));
        cargoSprite.bHidden = false;
        break;
    // A new cargo kind needs its own case here, or the game stops with this error.
    default: VYR_FATAL(u"Unknown cargo type.");
    }
}

void CrabSegment5Launch::netReplicate(Packet& packet)
{
    CrabSegment5::netReplicate(packet);
    // The link can't be carried directly, so a plain pointer stands in and is stored back only
    // after a read that did not fail.
    PlayerInfo* target = static_cast<PlayerInfo*>(cargoTarget.get());
    ReplicatedArguments::carryReference(packet, target);
    wire::PackedIn<CARGO_NONE, CARGO_ENERGY_BALL>::carry(packet, cargoType);
    packet.doBool(launchRequested);
    if (!packet.bWriting && !packet.failed()) {
        cargoTarget.set(target);
    }
}

void CrabSegment5Launch::setCargoType(int32_t type) { RPCCrabSegment5LaunchSetCargoType(this, type).invoke(); }

void CrabSegment5Launch::local_setCargoType(int32_t type)
{
    cargoType = type;
    updateCargoSkin();
}

void CrabSegment5Launch::setCargoTarget(PlayerInfo* player) { RPCCrabSegment5LaunchSetCargoTarget(this, player).invoke(); }

// Null is allowed and means no target, which keeps the claw from throwing.
void CrabSegment5Launch::local_setCargoTarget(PlayerInfo* player) { cargoTarget.set(player); }

void CrabSegment5Launch::setLaunchRequest(bool flag) { RPCCrabSegment5LaunchSetLaunchRequest(this, flag).invoke(); }

void CrabSegment5Launch::local_setLaunchRequest(bool flag) { launchRequested = flag; }

void CrabSegment5Launch::launchCargo(const V3& at, float angle) { RPCCrabSegment5LaunchLaunchCargo(this, at, angle).invoke(); }

void CrabSegment5Launch::local_launchCargo(const V3& at, float angle)
{
    // A loaded claw lets its energy ball fly; in every case it is empty afterwards.
    if (cargoType == CARGO_ENERGY_BALL) {
        // The ball starts from the position and angle sent with the call, not from this peer's own
        // claw, whose pose may differ slightly.
        addRegistered(SessionWorld::currentGroup(&SessionScene::enemyBulletGroup), new BulletEnergyBall, [&](BulletEnergyBall& ball) {
            ball.launch(at, angle, kCrabBallSpeed, kCrabBallScale, kCrabBallColour);
        });
    }
    setCargoType(CARGO_NONE);
}

void CrabSegment5Launch::tick(double time, double dt)
{
    // The segment's tick runs the enemy's tick as well.
    CrabSegment5::tick(time, dt);
    // The sprite is not in the segment chain, so it gets the claw's transform here. This has to
    // precede the aiming, which reads the sprite's world position.
    cargoSprite.setParentMatrix(xform);
    {
        ServerOnlyScope scope;
        if (!scope.skip) {
            server_aim();
        }
    }
    // A request lasts for a single tick and is dropped even if the claw was empty or had no
    // target.
    launchRequested = false;
}

// The angle comes from two transformed points because rotation.z holds just this joint's bend,
// while the transform includes the joints before it. A claw pointing along +x throws at -π/2, and
// a mirrored one at π/2.
CrabSegment5Launch::Aim CrabSegment5Launch::aim()
{
    const float s = flipped ? -1.0f : 1.0f;
    const V3 a = local2world(V3());
    const V3 b = local2world(V3(1, 0, 0));
    return {cargoSprite.local2world(V3()), std::atan2(b.y - a.y, b.x - a.x) - s * kHalfPi, s};
}

void CrabSegment5Launch::server_aim()
{
    auto* target = static_cast<PlayerInfo*>(cargoTarget.get());
    // This comes before the request is looked at, so even a forced throw needs both a cargo and a
    // target.
    if (cargoType == CARGO_NONE || !target) {
        return;
    }
    const Aim shot = aim();
    const PlayerShip* ship = target->getShip();
    // A player without a ship gives no circle, which leaves the request as the one way to throw.
    const CollisionCircle* circle = ship ? ship->getPrimaryCircle() : nullptr;
    // The throw direction is one edge of the cone, not its middle: the axis lies half of
    // launchCone further to the claw's side. With 0.19634955 radians that is about 5.6 degrees, so
    // a claw throwing at -90 tests around -84.4.
    if (launchRequested ||
        (circle && circle->isInCone(shot.from, shot.direction + shot.side * launchCone / 2, launchCone, true))) {
        launchCargo(shot.from, shot.direction);
    }
}

void CrabSegment5Launch::render()
{
    CrabSegment5::render();
    // The sprite is a plain member, so nothing draws it unless this does.
    if (!cargoSprite.bHidden) {
        cargoSprite.render();
    }
    if (vyr->hasEngineFlag(kCrabDebugDrawing)) {
        drawAimingCone();
    }
}

void CrabSegment5Launch::drawAimingCone()
{
    const Aim shot = aim();
    // This repeats the axis used in server_aim; change both together or the drawing will no longer
    // show the tested cone.
    const float middle = shot.direction + shot.side * launchCone / 2;
    drawDebugCone(shot.from, middle, launchCone, kCrabConeLength, kCrabConeApex, kCrabConeFar);
}
