/*
 * Runs a drifting pick-up that raises the collecting ship's weapon by one level. The setup call
 * places it and sets its drift, tick moves it, and the look is advanced under a client scope. A
 * reserved collector switches the glow on and keeps the pick-up out of the session's spawned and
 * collected counts.
 */
#include "objects/CollectiblePowerup.h"

#include "base/GameSounds.h"
#include "base/PlayerInfo.h"
#include "base/PlayerShip.h"
#include "base/ReplicatedArguments.h"
#include "base/SessionWorld.h"
#include "base/Weapon.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "media/Skin.h"
#include "media/Sound.h"
#include "net/ClientOnlyScope.h"
#include "objects/CollectibleCalls.h"
#include "objects/CollectibleGift.h"
#include "objects/CollectiblePowerupCalls.h"

VYR_REGISTER(CollectiblePowerup, Collectible);
GAME_REGISTER_OWN_CALL(RPCCollectiblePowerupCollect, CollectiblePowerup, RPCCollectibleCollect);

CollectiblePowerup::CollectiblePowerup()
{
    animation.start(*this);
    glow.setSkin(FIND_RESOURCE(Skin, u"circleBlur:1"));
}

void CollectiblePowerup::setup(const V3& at, PlayerInfo* player)
{
    RPCCollectiblePowerupSetup(this, at, player).invoke();
}

void CollectiblePowerup::local_setup(const V3& at, PlayerInfo* player)
{
    position = at;
    onXformChanged();
    setReservedCollector(player);
    velocity = dropVelocity();
    if (!player) {
        SessionWorld::current()->powerupSpawned();
    }
}

void CollectiblePowerup::tick(double time, double dt)
{
    Collectible::tick(time, dt);
    drift(velocity, dt);
    // The movement above runs on a peer whatever this scope says; the part below is for display.
    ClientOnlyScope scope;
    if (scope.skip) {
        return;
    }
    animation.advance(*this, dt);
    if (PlayerInfo* player = getReservedCollector()) {
        glow.color = player->colour;
        glow.setPosition(position);
    }
}

void CollectiblePowerup::render()
{
    if (getReservedCollector()) {
        glow.render();
    }
    Collectible::render();
}

void CollectiblePowerup::onCollected(CollisionCircle* circle)
{
    Collectible::onCollected(circle);
    // Without an armed ship the upgrade is skipped, but the collected count below is still kept.
    if (PlayerShip* ship = armedShipOf(circle)) {
        PlayerInfo* player = playerOf(circle);
        // A weapon at level 3 is installed again as the same type at level 4, and the firepower
        // bonus is given for 4.
        const int32_t level = ship->getWeapon()->getPowerLevel() + 1;
        ship->installWeapon(ship->getWeapon()->type, level);
        player->giveBonus(PlayerInfo::BONUS_FIREPOWER, level);
        if (level == CollectibleGift::kMaxPowerLevel) {
            player->giveBonus(PlayerInfo::BONUS_MAX_POWER, 0);
        }
        playSoundAt(FIND_RESOURCE(Sound, u"powerupWeaponSound"), position, 0.0f, 0.0f);
    }
    if (!getReservedCollector()) {
        SessionWorld::current()->powerupCollected();
    }
}

void CollectiblePowerup::netReplicate(Packet& packet)
{
    Collectible::netReplicate(packet);
    // A peer that gets the object by replication instead of the setup call needs the velocity to
    // go on drifting.
    ReplicatedArguments::carryPlanar(packet, velocity, ReplicatedArguments::Rounding::toWire);
}
