/*
 * Launches one rocket per press and shows the remaining ones as a queue that moves up during the
 * reload. local_fire restarts the reload value at 0, tick advances it, and placeRockets turns it
 * into positions, sizes and colours, using the base's shotsLeft to hide used places. No sheets are
 * set, so the base's ammunition display stays off and the queue takes its role.
 */
#include "player/SatelliteRocket.h"

#include <algorithm>

#include "base/EffectSupport.h"
#include "base/GameSounds.h"
#include "base/PlayerInfo.h"
#include "core/Color.h"
#include "core/ResourceManager.h"
#include "media/Sound.h"
#include "net/ClientOnlyScope.h"
#include "player/BulletRocket.h"
#include "player/SatelliteWeaponCalls.h"

VYR_REGISTER(SatelliteRocket, SatelliteWeapon);
GAME_REGISTER_OWN_CALL(RPCSatelliteRocketFire, SatelliteRocket, RPCSatelliteWeaponFire);
GAME_REGISTER_OWN_CALL(RPCSatelliteRocketPressTrigger, SatelliteRocket, RPCSatelliteWeaponPressTrigger);
GAME_REGISTER_OWN_CALL(RPCSatelliteRocketReleaseTrigger, SatelliteRocket, RPCSatelliteWeaponReleaseTrigger);
GAME_REGISTER_OWN_CALL(RPCSatelliteRocketStartFiring, SatelliteRocket, RPCSatelliteWeaponStartFiring);
GAME_REGISTER_OWN_CALL(RPCSatelliteRocketStopFiring, SatelliteRocket, RPCSatelliteWeaponStopFiring);

namespace {

// One rocket's place in the queue: from where to where it slides, its scale and colour at both ends, and the
// rockets that must be left for it to show.
struct QueuePlace {
    V3 from;
    V3 to;
    float scaleFrom;
    float scaleTo;
    uint32_t colourFrom;
    uint32_t colourTo;
    int32_t shownFrom;
};
// Each place ends where the next one starts, in position, scale and colour. A shot hides the
// rearmost place in use and returns the others to their start, so the rockets left seem not to
// jump.
constexpr QueuePlace kQueue[SatelliteRocket::kRockets] = {
    {V3(-15, 10, 0), V3(-10, 10, 0), 0.0f, 0.5f, 0x00808080, 0xFF808080, 3},
    {V3(-10, 10, 0), V3(-5, -10, 0), 0.5f, 0.75f, 0xFF808080, 0xFFCCCCCC, 2},
    {V3(-5, -10, 0), V3(0, 0, 0), 0.75f, 1.0f, 0xFFCCCCCC, 0xFFFFFFFF, 1},
};

}  // namespace

SatelliteRocket::SatelliteRocket()
{
    type = ROCKET;
    ammo = 3;
    spinUpTime = 0;
    // Longer than a button is likely to be held, so a held button gives a single rocket and the
    // next needs a new press.
    fireInterval = 999.0;
    burstGap = 3.0;
    // Starts as fully reloaded, so a new satellite shows its queue at rest.
    reload.setValue(1.0f);
    for (Renderable& rocket : rockets) {
        rocket.setSkin(findFrame(u"satelliteRocket:0"));
    }
}

void SatelliteRocket::local_fire(const V3& at, float angle)
{
    SatelliteWeapon::local_fire(at, angle);
    PlayerInfo* owner = static_cast<PlayerInfo*>(playerOwner.get());
    shoot<BulletRocket>([&](BulletRocket& rocket) { rocket.launch(owner, at, angle, 100.0f); });
    reload.setValue(0);
    reload.setTarget(1.0f, 0);
    whereShown([&] { playSoundAt(FIND_RESOURCE(Sound, u"satelliteRocketFire"), at, 0, 0); });
}

void SatelliteRocket::tick(double time, double dt)
{
    SatelliteWeapon::tick(time, dt);
    reload.tick(time, dt);
    ClientOnlyScope scope;
    if (!scope.skip) {
        // The queue waits for the first half of the reload and slides in the second: 0.5 gives 0,
        // 0.75 gives 0.5 and 1 gives 1.
        placeRockets(std::clamp((reload.value - 0.5f) * 2, 0.0f, 1.0f));
    }
}

void SatelliteRocket::placeRockets(float t)
{
    for (size_t i = 0; i < kRockets; ++i) {
        const QueuePlace& place = kQueue[i];
        Renderable& rocket = rockets[i];
        placeSprite(rocket, place.from + (place.to - place.from) * t);
        const float size = place.scaleFrom + (place.scaleTo - place.scaleFrom) * t;
        rocket.scale = V3(size, size, 1);
        rocket.color = lerpColor(place.colourFrom, place.colourTo, t);
        rocket.bHidden = shotsLeft() < place.shownFrom;
        // Needed again although placeSprite calls it, because the scale was changed after that.
        rocket.onXformChanged();
    }
}

void SatelliteRocket::render()
{
    SatelliteWeapon::render();
    for (Renderable& rocket : rockets) {
        if (!rocket.bHidden) {
            rocket.render();
        }
    }
}
