#pragma once
#include "base/Weapon.h"
#include "core/InterpolatedValue.h"
#include "media/Renderable.h"

// The uzi: two to nine emitters that each fire one scattered instant shot at every shot, in a spread that
// narrows from a quarter turn at level 0 to pi/16 at level 10. Clients flash a muzzle sprite ahead of the ship
// at every shot that fades within 0.1 s.
class WeaponUzi : public Weapon {
    VYR_CLASS(WeaponUzi)
public:
    WeaponUzi();

    // The server's firing, then, on clients, the muzzle flash follows the ship and fades.
    void tick(double time, double dt) override;
    // Also the muzzle flash while it shows.
    void render() override;
    // Server: the fire call (sound and flash on every client), one shot per emitter, then the ship's recoil.
    void fireFromOwner() override;
    void local_fire(const V3& at, float angle) override;
    void local_setPowerLevel(int32_t level) override;

    // The number of emitters at the level.
    static int32_t outletsAt(int32_t level);
    // The full width of the spread at the level.
    static float spreadAt(int32_t level);

    Renderable muzzleFlash;
    InterpolatedValue flashFade{InterpolationCurve::QuadIn, 10.0f, false};
};
