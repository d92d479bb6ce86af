/*
 * Keeps a set of child emitters sized by the power level and has the server fire each of them at
 * every shot. Setting the level throws the emitters away and makes new ones with that level's
 * spread. The shot call plays the sound and starts flashFade, which tick turns into the size and
 * opacity of the muzzle sprite and render draws while it is above 0.
 */
#include "player/WeaponUzi.h"

#include <algorithm>

#include "base/EffectSupport.h"
#include "base/GameSounds.h"
#include "base/ObjectRegistration.h"
#include "base/RegistrationLabel.h"
#include "base/WeaponCalls.h"
#include "core/ResourceManager.h"
#include "media/Sound.h"
#include "net/ClientOnlyScope.h"
#include "player/OutletUzi.h"
#include "player/PlayerObject.h"
#include "player/WeaponAngles.h"
#include "player/WeaponFan.h"

VYR_REGISTER(WeaponUzi, Weapon);
GAME_REGISTER_OWN_CALL(RPCWeaponUziFire, WeaponUzi, RPCWeaponFire);
GAME_REGISTER_OWN_CALL(RPCWeaponUziSetPowerLevel, WeaponUzi, RPCWeaponSetPowerLevel);

WeaponUzi::WeaponUzi()
{
    type = UZI;
    shotInterval = 0.095;
    pressGap = 0.0475;
    heatCost = 0.04f;
    muzzleFlash.setSkin(findFrame(u"bulletUzi:1"));
    muzzleFlash.position = V3(15, 0, 0);
    muzzleFlash.bSkipVisibility = true;
}

// Integer division adds one emitter every second level: levels 0 and 1 have 2, level 9 has 6,
// levels 10 to 19 have 7.
int32_t WeaponUzi::outletsAt(int32_t level) { return level < 20 ? std::min(level / 2 + 2, 7) : 9; }

float WeaponUzi::spreadAt(int32_t level)
{
    // A fraction of 0 gives pi/2, one half gives 9 pi/32 and 1 gives pi/16.
    return kHalfPi - WeaponFan::levelFraction(level) * (kHalfPi - WeaponAngles::kPiBy16);
}

void WeaponUzi::local_setPowerLevel(int32_t level)
{
    Weapon::local_setPowerLevel(level);
    const RegistrationLabel label(VYR_SITE);
    // The old emitters must go first, or each change of level would add to them.
    local_deleteChildren();
    PlayerInfo* owner = WeaponFan::ownerOf(*this);
    const float spread = spreadAt(powerLevel);
    for (int32_t i = 0; i < outletsAt(powerLevel); ++i) {
        addRegistered(this, new OutletUzi, [&](OutletUzi& outlet) { outlet.setup(owner, V3(0, 0, 0), 0, spread); });
    }
}

void WeaponUzi::fireFromOwner()
{
    Weapon::fireFromOwner();
    for (BasicLink* child = firstChild; child; child = child->next) {
        if (auto* outlet = dynamic_cast<OutletUzi*>(child)) {
            outlet->server_onFire();
        }
    }
    WeaponFan::kickShip(*this, -32.0f, 1.0f);
}

void WeaponUzi::local_fire(const V3& at, float)
{
    const float pitch = -0.5f + 0.5f * WeaponFan::levelFraction(powerLevel);
    whereShown([&] {
        playSoundAt(FIND_RESOURCE(Sound, u"uziWeaponSound"), at, pitch, pitch);
        // The fade jumps to full and then heads for 0, so a shot during a running flash restarts
        // it.
        flashFade.setValue(1);
        flashFade.setTarget(0, 0);
    });
}

void WeaponUzi::tick(double time, double dt)
{
    Weapon::tick(time, dt);
    ClientOnlyScope scope;
    const PlayerObject* ship = PlayerObject::shipOf(WeaponFan::ownerOf(*this));
    const float v = flashFade.value;
    if (scope.skip || !ship || v <= 0) {
        return;
    }
    // Clamped so the alpha stays within 0 to 255 even if the fade value leaves 0 to 1.
    muzzleFlash.color = withAlpha(muzzleFlash.color, static_cast<int32_t>(255 * std::clamp(v, 0.0f, 1.0f)));
    muzzleFlash.setScaleXY(v);
    // With the ship's matrix as parent, the sprite's position (15, 0, 0) is an offset in the
    // ship's own frame.
    muzzleFlash.setParentMatrix(ship->xform);
    // Advanced last, so the sprite is first set up with the full value of a new shot.
    flashFade.tick(time, dt);
}

void WeaponUzi::render()
{
    Weapon::render();
    if (flashFade.value > 0) {
        muzzleFlash.render();
    }
}
