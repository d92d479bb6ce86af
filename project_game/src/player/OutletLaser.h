#pragma once
#include <cstdint>

#include "player/Outlet.h"

// The laser's emitter: at every shot an instant ray of fixed width along its heading, as long as the view is
// high, that hits the nearest enemy circle it enters. Clients see the ray in the frame of its `style`.
class OutletLaser : public Outlet {
    VYR_CLASS(OutletLaser)
public:
    OutletLaser() : OutletLaser(100, 0, 4.0f) {}

    // Server: one ray; its hit deals the outlet's damage; the clients are shown the ray.
    virtual void server_onFire();
    virtual void local_setup(PlayerInfo* owner, const V3& at, float angle);
    void local_showBeam(bool hit, float length, float angle);

    // Replicated: the owner, the offset on the ship (x and y) and the angle offset.
    void setup(PlayerInfo* owner, const V3& at, float angle);
    // Clients only: a ray of the length along the outlet's heading from its muzzle.
    void showBeam(bool hit, float length, float angle);

    int32_t style = 0;
    float halfWidth = 4.0f;

protected:
    OutletLaser(int32_t power, int32_t frame, float half);
};
