/*
 * Drops a mine that waits out its fuse and then ends in the shared super weapon blast. The
 * construct and explode calls carry the two events to the peers, while the countdown between them
 * runs under the server scope alone.
 */
#include "player/SuperMine.h"

#include "base/GameSounds.h"
#include "base/SessionWorld.h"
#include "core/ResourceManager.h"
#include "effects/EnergyPullEffect.h"
#include "media/Sound.h"
#include "net/ServerOnlyScope.h"
#include "player/SuperMineCalls.h"
#include "player/SuperWeapon.h"

VYR_REGISTER(SuperMine, GameObject);

void SuperMine::construct(PlayerInfo* owner, const V3& at) { RPCSuperMineConstruct(this, owner, at).invoke(); }
void SuperMine::explode() { RPCSuperMineExplode(this).invoke(); }

void SuperMine::local_construct(PlayerInfo* owner, const V3& at)
{
    local_setPlayerOwner(owner);
    position = at;
    onXformChanged();
    if (SessionWorld* world = SessionWorld::current()) {
        world->missileUsed();
    }
    whereShown([&] {
        addChild(new EnergyPullEffect(at.x, at.y, at.z, 2.0f, 0xC0FF0000, 0xC0FFFF00, 6.0, 1.0, -1.0));
        playSoundAt(FIND_RESOURCE(Sound, u"superMine"), at, 0, 0);
    });
}

void SuperMine::tick(double time, double dt)
{
    {
        ServerOnlyScope scope;
        // With steps of 0.25 the fuse of 1.0 runs out on the fourth tick.
        if (!scope.skip && !bPendingDelete) {
            fuse -= dt;
            if (fuse <= 0) {
                explode();
                // The fuse stays at or below zero from here on, so without this flag the next tick
                // would send a second blast.
                bPendingDelete = true;
            }
        }
    }
    GameObject::tick(time, dt);
}

void SuperMine::local_explode() { SuperWeapon::blast(*this, 0xFF00C0FF); }
