/*
 * Adds a key's looks and reward to the falling, bouncing motion of the base class. local_setup
 * launches the key and reports it spawned, tick and render add the animation and ring, and
 * onCollected rewards the player and reports the key collected even when the circle has no player.
 */
#include "objects/CollectibleKey.h"

#include "appdata/Global.h"
#include "base/GameSounds.h"
#include "base/PlayerInfo.h"
#include "base/SessionWorld.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "media/Sound.h"
#include "net/ClientOnlyScope.h"
#include "net/NetRole.h"
#include "objects/CollectibleCalls.h"
#include "objects/CollectibleKeyCalls.h"

VYR_REGISTER(CollectibleKey, CollectibleGravityBounce);
GAME_REGISTER_OWN_CALL(RPCCollectibleKeyCollect, CollectibleKey, RPCCollectibleCollect);

CollectibleKey::CollectibleKey()
{
    points = 11111;
    animation.start(*this);
}

void CollectibleKey::setup(const V3& at) { RPCCollectibleKeySetup(this, at).invoke(); }

// The vector is a launch point here, while the base class's version takes it as a velocity.
void CollectibleKey::local_setup(const V3& at)
{
    launch(at);
    SessionWorld::current()->keySpawned();
}

void CollectibleKey::tick(double time, double dt)
{
    CollectibleGravityBounce::tick(time, dt);
    ClientOnlyScope scope;
    if (!scope.skip) {
        glow.tick(time, dt);
        animation.advance(*this, dt);
    }
}

void CollectibleKey::render()
{
    // Drawn first, so the ring lies under the key.
    glow.renderAt(position);
    CollectibleGravityBounce::render();
}

void CollectibleKey::onCollected(CollisionCircle* circle)
{
    CollectibleGravityBounce::onCollected(circle);
    if (PlayerInfo* player = playerOf(circle)) {
        ProfileData& profile = global->profileManager.getCurrentProfile();
        {
            ClientOnlyScope scope;
            // The client of the collecting player counts the key in its profile.
            if (!scope.skip && THEROLE->hostUID == player->connectionId && !player->outOfGame) {
                ++profile.keyBalance;
            }
        }
        // Comes after the count, so the collecting client passes the raised balance: 4 keys before
        // gives 5.
        player->giveBonus(kKeyBonus, profile.keyBalance);
        playSound(FIND_RESOURCE(Sound, u"keyCollect"), 1.0f);
    }
    SessionWorld::current()->keyCollected();
}
