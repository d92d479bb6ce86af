/*
 * Drifts a coloured box with a bow and arms the ship that collects it. The weapon type sent by
 * setup decides the rest: netPostReplicate picks both colours from it and onCollected installs it.
 * The bow is a Renderable of its own, so tick and render have to carry it along with the box.
 * local_setup reports a power-up as spawned, and onCollected reports it as collected whether or
 * not a ship was armed.
 */
#include "objects/CollectibleGift.h"

#include "base/GameSounds.h"
#include "base/PlayerInfo.h"
#include "base/PlayerShip.h"
#include "base/ReplicatedArguments.h"
#include "base/SessionWorld.h"
#include "base/Weapon.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "media/Sound.h"
#include "media/Texture.h"
#include "net/ClientOnlyScope.h"
#include "objects/CollectibleCalls.h"
#include "objects/CollectibleGiftCalls.h"

namespace {

// Box and bow colours of each weapon type.
constexpr UColor kBoxColours[weapons::kCount] = {
    0xFFC00000, 0xFF00C000, 0xFFE57300, 0xFF0000FF, 0xFFCCFFFF, 0xFFC000C0, 0xFF808080,
    0xFFFFFF00, 0xFF0080FF, 0xFFFF00FF, 0xFF404040, 0xFFFF80FF, 0xFF806000,
};
// Same order as kBoxColours: weaponType indexes both, so a new weapon type needs an entry in each.
constexpr UColor kBowColours[weapons::kCount] = {
    0xFFFF4000, 0xFF80FF00, 0xFFFF8000, 0xFF0040FF, 0xFFFFFFFF, 0xFF800080, 0xFF404040,
    0xFFFFFF80, 0xFF80C0FF, 0xFFFF80FF, 0xFF00FFFF, 0xFF80FFFF, 0xFFFFC000,
};

}  // namespace

VYR_REGISTER(CollectibleGift, Collectible);
GAME_REGISTER_OWN_CALL(RPCCollectibleGiftCollect, CollectibleGift, RPCCollectibleCollect);

CollectibleGift::CollectibleGift()
{
    boxAnimation.start(*this);
    bowAnimation.start(bow);
}

void CollectibleGift::setup(int32_t type, const V3& at) { RPCCollectibleGiftSetup(this, type, at).invoke(); }

void CollectibleGift::local_setup(int32_t type, const V3& at)
{
    weaponType = type;
    position = at;
    onXformChanged();
    velocity = dropVelocity();
    SessionWorld::current()->powerupSpawned();
}

void CollectibleGift::netPostReplicate()
{
    if (sentWithoutSetup(weaponType == kNoType)) {
        return;
    }
    // Both colour tables hold weapons::kCount entries, so a type outside them must be caught
    // before it is used as an index.
    if (weaponType < 0 || weaponType >= weapons::kCount) {
        VYR_FATAL(u"Unknown type.");
    }
    color = kBoxColours[weaponType];
    bow.color = kBowColours[weaponType];
}

void CollectibleGift::tick(double time, double dt)
{
    Collectible::tick(time, dt);
    drift(velocity, dt);
    ClientOnlyScope scope;
    if (scope.skip) {
        return;
    }
    // The bow shows the box's frame; a bow sheet with fewer frames repeats its own.
    const std::vector<Skin*>& bowFrames = bowAnimation.sheet->skins;
    // The bow changes skin only when advance returns true. With 8 bow frames, box frame 10 shows
    // bow frame 2; the empty test keeps the modulo from dividing by zero.
    if (boxAnimation.advance(*this, dt) && !bowFrames.empty()) {
        bow.setSkin(bowFrames[static_cast<size_t>(boxAnimation.getFrame()) % bowFrames.size()]);
    }
    // Copied after drift, so the bow does not trail a step behind the box.
    bow.setPosition(position);
}

void CollectibleGift::render()
{
    Collectible::render();
    // Drawn second, so the bow lies over the box.
    bow.render();
}

void CollectibleGift::onCollected(CollisionCircle* circle)
{
    Collectible::onCollected(circle);
    // A gift never set up (a peer's bare spawn) holds no weapon to give.
    if (PlayerShip* ship = weaponType != kNoType ? armedShipOf(circle) : nullptr) {
        PlayerInfo* player = playerOf(circle);
        int32_t level = ship->getWeapon()->getPowerLevel();
        // The increment runs only when the types match, because && skips it otherwise. Level 19 of
        // the same weapon becomes 20 and earns the bonus; a different weapon is installed at 19
        // without it, and going from 20 to 21 does not earn it again.
        if (ship->getWeapon()->type == weaponType && ++level == kMaxPowerLevel) {
            player->giveBonus(PlayerInfo::BONUS_MAX_POWER, 0);
        }
        // Replaces the ship's weapon, so the old type and level have to be read before this.
        ship->installWeapon(weaponType, level);
        player->giveBonus(PlayerInfo::BONUS_WEAPON_SWITCH, weaponType);
        playSoundAt(FIND_RESOURCE(Sound, u"switchWeaponSound"), position, 0.0f, 0.0f);
    }
    SessionWorld::current()->powerupCollected();
}

void CollectibleGift::netReplicate(Packet& packet)
{
    Collectible::netReplicate(packet);
    packet.doPackedIntIn(weaponType, 0, weapons::kCount - 1);
    ReplicatedArguments::carryPlanar(packet, velocity, ReplicatedArguments::Rounding::toWire);
}
