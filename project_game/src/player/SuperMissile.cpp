/*
 * Flies a missile from its launch point to the world's origin and ends it in the shared super
 * weapon blast. Each tick speeds it up and moves it, then the server scope tests the distance and
 * sends the explosion, and the client scope animates the skin and the exhaust. The current speed
 * travels with the object's replicated state.
 */
#include "player/SuperMissile.h"

#include <cmath>

#include "base/EffectSupport.h"
#include "base/GameSounds.h"
#include "base/ReplicatedArguments.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "effects/ExplosionEmitter.h"
#include "net/ClientOnlyScope.h"
#include "net/ServerOnlyScope.h"
#include "player/SuperMissileCalls.h"
#include "player/SuperWeapon.h"

VYR_REGISTER(SuperMissile, GameObject);

SuperMissile::SuperMissile() : sheet(findSheet(u"superMissile"))
{
    trail.width = 16.0f;
    setSkin(sheetFrameAt(sheet, 0));
}

void SuperMissile::construct(PlayerInfo* owner, const V3& at) { RPCSuperMissileConstruct(this, owner, at).invoke(); }
void SuperMissile::explode() { RPCSuperMissileExplode(this).invoke(); }

// The heading is fixed here from the launch point alone: from (0, 400) it is -pi/2, straight down
// the y axis.
void SuperMissile::local_construct(PlayerInfo* owner, const V3& at)
{
    local_setPlayerOwner(owner);
    position = at;
    // Towards the world's origin.
    setHeading(std::atan2(-at.y, -at.x));
    rotation.z = heading;
    onXformChanged();
    // The trail begins at the launch point until the first client tick moves it to the nozzle.
    trail.x = at.x;
    trail.y = at.y;
    if (SessionWorld* world = SessionWorld::current()) {
        world->missileUsed();
    }
}

void SuperMissile::tick(double time, double dt)
{
    const auto step = static_cast<float>(dt);
    // The speed grows before the move uses it: a first step of 0.1 raises it from 25 to 40, and
    // the move is scaled by 40 * 0.1 = 4.
    speed += acceleration * step;
    position += direction * (speed * step);
    onXformChanged();
    {
        // Tested after the move, and only here, so clients wait for the explode call. At (40, 40,
        // 0) the squared distance 3200 sets it off; at (50, 40, 0) 4100 does not yet.
        ServerOnlyScope scope;
        if (!scope.skip && !bPendingDelete &&
            position.x * position.x + position.y * position.y + position.z * position.z < kBlastReachSquared) {
            explode();
            // Keeps the following ticks from sending another blast while the missile is still
            // within reach.
            bPendingDelete = true;
        }
    }
    {
        ClientOnlyScope scope;
        if (!scope.skip) {
            clientTick(time, dt);
        }
    }
    GameObject::tick(time, dt);
}

void SuperMissile::clientTick(double time, double dt)
{
    // Three animation cycles a second over the sheet's frames but the last.
    phase = wrapPhase(phase + 3.0f * static_cast<float>(dt));
    const int32_t frames = sheetFrameCount(sheet);
    if (frames > 1) {
        const float frame = std::trunc(phase * static_cast<float>(frames - 1));
        // The added half aims at the middle of a frame's share of the sheet, away from its edges:
        // with 5 frames and phase 0.5, frame 2 is looked up at 2.5 / 5 = 0.5.
        setSkin(sheetFrameAt(sheet, (frame + 0.5f) / static_cast<float>(frames)));
    }
    // The nozzle lies 13 units behind the position, turned with the heading, and the exhaust
    // leaves it backwards.
    const V3 nozzle = position + V3(-13, 0, 0).rotateZ(heading);
    trail.x = nozzle.x;
    trail.y = nozzle.y;
    trail.direction = heading + kPi;
    trail.speed = speed;
    trail.tick(time, dt);
}

void SuperMissile::render()
{
    trail.render();
    GameObject::render();
}

void SuperMissile::local_explode()
{
    // Kept outside the block below because the blast also deletes bullets and deals damage, which
    // must not depend on whether the game is shown.
    SuperWeapon::blast(*this, 0xFFFF8000);
    whereShown([&] {
        if (SessionWorld* world = SessionWorld::current()) {
            world->topEffectGroup->addChild(
                ExplosionEmitter::createSmokeAndExplosion(graphicsDetail() >= 1 ? 40 : 10, position.x, position.y,
                                                          position.z, 50.0f, 500.0f, 0, kTwoPi, 3.0f, 9.0f, 0x80800000,
                                                          0xFFFF0000, 0x80FFFF00, nullptr, nullptr, nullptr, 1.0, 1.5));
        }
    });
}

void SuperMissile::netReplicate(Packet& packet)
{
    GameObject::netReplicate(packet);
    // The speed follows the base class's data, an order both ends must share.
    ReplicatedArguments::carryHalf(packet, speed);
}
