#pragma once
#include <cstdint>

#include "objects/Collectible.h"

// A pick-up that falls against the starfield's direction (at half the pull under water) and, on the server,
// bounces off the level's terrain (keeping three quarters of its speed) and the play-area edges (all but the
// open side, opposite the floor). A floor bounce halves the speed and removes the pick-up once it
// comes back slower than 50 units per second. Without bounces it falls away and leaves once out of view. Every
// bounce reaches the clients as `setMotion`.
class CollectibleGravityBounce : public Collectible {
    VYR_CLASS(CollectibleGravityBounce)
public:
    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;

    // Replicated: position and velocity on every peer (z is not sent: 0 everywhere).
    void setMotion(const V3& newPosition, const V3& newVelocity);
    void local_setMotion(const V3& newPosition, const V3& newVelocity);
    // The three-value setup of the falling pick-ups: the values become the velocity. The key replaces it with its own
    // setup; the others add setups of their own beside it.
    virtual void local_setup(const V3& values);

    // The side that acts as the floor for a fall along the angle a in [0, 2 pi).
    static int32_t floorSide(float a);
    // The lowest y of the floor: the play area's bottom raised by the margin the camera's distance gives.
    static float floorY();
    // Server side: a point moving into the level's terrain has the velocity reflected off it; true when it was.
    static bool checkTerrainBounces(const V3& at, V3& velocity);

    uint8_t bBounces = 1;
    float gravity = 256.0f;
    static constexpr float kTerrainBounceKeeps = 0.75f;
    V3 velocity;

protected:
    // Places the pick-up and launches it in a shared random direction at 100 to 300 units per second.
    void launch(const V3& at);

private:
    // Server side: reflects the velocity at every edge but the open side; true when something bounced.
    bool bounceOffEdges(int32_t floor);
};
