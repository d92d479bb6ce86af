/*
 * Turns the owner's missile button into replicated shots and supplies the blast that those shots
 * end in. The server's part of the tick checks the owner and the ship, spends a missile and sends
 * the fire call, whose body derived weapons override. The shots later call the static blast from
 * their own explosion bodies.
 */
#include "player/SuperWeapon.h"

#include "base/EffectSupport.h"
#include "base/GameSounds.h"
#include "base/PlayerInfo.h"
#include "base/PlayerShip.h"
#include "base/SessionWorld.h"
#include "core/ResourceManager.h"
#include "effects/BurstEffect.h"
#include "media/Quad.h"
#include "media/Sound.h"
#include "net/ServerOnlyScope.h"
#include "player/SuperWeaponCalls.h"

VYR_REGISTER(SuperWeapon, GameObject);

void SuperWeapon::fire(const V3& at, float angle) { RPCSuperWeaponFire(this, at, angle).invoke(); }

void SuperWeapon::local_fire(const V3&, float) {}

void SuperWeapon::setOwner(PlayerInfo* owner) { RPCSuperWeaponSetOwner(this, owner).invoke(); }

void SuperWeapon::tick(double time, double dt)
{
    GameObject::tick(time, dt);
    ServerOnlyScope scope;
    if (!scope.skip) {
        serverTick();
    }
}

void SuperWeapon::serverTick()
{
    auto* owner = static_cast<PlayerInfo*>(playerOwner.get());
    PlayerShip* ship = owner ? owner->getShip() : nullptr;
    // A weapon without an owner, or an owner without a living ship, does nothing and spends
    // nothing. With one missile left the press lowers the count to 0, and later presses stop here.
    if (!ship || !ship->isAlive() || !owner->buttons[PlayerInfo::BUTTON_MISSILE].pressed || owner->missiles <= 0) {
        return;
    }
    owner->setMissiles(owner->missiles - 1);
    fire(ship->position, ship->heading);
}

void SuperWeapon::blast(GameObject& source, uint32_t ringColour)
{
    SessionWorld* world = SessionWorld::current();
    if (!world) {
        return;
    }
    // A local deletion is enough because the blast already runs inside a replicated body, so each
    // peer clears its own bullets.
    world->enemyBulletGroup->local_deleteChildren();
    world->damageAllEnemies(&source, kBlastDamage, 0, source.position);
    const V3 at = source.position;
    whereShown([&] {
        // Low graphics detail drops only the ring; the background change and the sound remain.
        if (graphicsDetail() >= 1) {
            world->topEffectGroup->addChild(new BurstEffect(static_cast<const Quad*>(findFrame(u"ringB:0")), 6, at.x,
                                                            at.y, at.z, ringColour, 800.0f, 0.25, 1.25));
        }
        world->setBackgroundTransition(0.15f, 0.75f);
        playSoundAt(FIND_RESOURCE(Sound, u"explosionMissile"), at, 0, 0.25f);
    });
}
