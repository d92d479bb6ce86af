/*
 * Gives the fire call its effect by putting either a mine or a missile into the player bullet
 * group, depending on an unlockable. The new object receives its owner and place through its own
 * construct call.
 */
#include "player/SuperWeaponDefault.h"

#include "appdata/GameIds.h"
#include "base/GameSounds.h"
#include "base/ObjectRegistration.h"
#include "base/PlayerInfo.h"
#include "base/SessionWorld.h"
#include "core/ResourceManager.h"
#include "media/Sound.h"
#include "player/SuperMine.h"
#include "player/SuperMissile.h"
#include "player/SuperWeaponCalls.h"

VYR_REGISTER(SuperWeaponDefault, SuperWeapon);
GAME_REGISTER_OWN_CALL(RPCSuperWeaponDefaultFire, SuperWeaponDefault, RPCSuperWeaponFire);

// The angle is ignored: the missile works out its heading from the launch point, and the mine
// stays put.
void SuperWeaponDefault::local_fire(const V3& at, float)
{
    SessionWorld* world = SessionWorld::current();
    auto* owner = static_cast<PlayerInfo*>(playerOwner.get());
    if (!world) {
        return;
    }
    if (world->isUnlocked(unlockables::kAlternativeSuper)) {
        // Returns before the launch sound, since the mine plays its own when constructed.
        createRegistered<SuperMine>(world->playerBulletGroup, [&](SuperMine& mine) { mine.construct(owner, at); });
        return;
    }
    createRegistered<SuperMissile>(world->playerBulletGroup,
                                   [&](SuperMissile& missile) { missile.construct(owner, at); });
    playSoundAt(FIND_RESOURCE(Sound, u"missileLaunch"), at, 0, 0.25f);
}
