#pragma once
#include <cstdint>

#include "base/GameObject.h"
#include "core/InterpolatedValue.h"
#include "core/InterpolatedVector.h"
#include "core/ObjectLink.h"
#include "effects/GlowRing.h"

class PlayerDock;

// The base of the four satellites. Launched free, a satellite flies in a shared random direction, bounces off
// the play area on the server and vanishes after 15 seconds; a player's dock takes it (it glides onto the dock
// over a second and rides there, pushed back by its recoil when it fires) and may release it again with a
// fresh 15 seconds and a kick away from the ship. A free satellite glows orange; it vanishes in a burst of rings
// and a flare.
class Satellite : public GameObject {
    VYR_CLASS(Satellite)
public:
    enum SatelliteType : int32_t { MICROGUN = 0, FLAMETHROWER, FLUGUN, ROCKET, NONE };
    static constexpr double kLifeTime = 15.0;
    static constexpr UColor kGlowColour = 0xFFFF4000;

    // A new, unregistered satellite of the type's class; fatal for a number outside 0..3.
    static Satellite* createByType(int32_t type);
    // As bosses and safes drop satellites: a satellite of the type launched loose at the point into the satellite
    // group, where a player's dock can take it. Inside a body that runs on every peer (each registers it under the
    // same id) or in a server-only block (the clients are told).
    static Satellite* drop(int32_t type, const V3& at);
    // The same with a type drawn from the local generator: in server-only blocks only.
    static Satellite* dropRandom(const V3& at);

    void tick(double time, double dt) override;
    void render() override;
    void netReplicate(Packet& packet) override;

    // Bodies of the replicated calls below.
    virtual void local_launch(const V3& at);
    void local_install(PlayerDock* newDock);
    void local_kick(float offset, float rate);
    void local_setMotion(const V3& newPosition, const V3& newVelocity);
    void local_vanish();

    // Replicated: set free at the position (z is not sent) in a shared random direction.
    void launch(const V3& at);
    // Replicated: docked with the dock, or released with none.
    void install(PlayerDock* newDock);
    // Replicated: the recoil jumps to the offset and returns to 0 at the rate.
    void kick(float offset, float rate);
    // Replicated: position and velocity (no z sent).
    void setMotion(const V3& newPosition, const V3& newVelocity);
    // Replicated: the vanishing signal on clients.
    void vanish();

    PlayerDock* getDock() const;

    int32_t kind = 0;
    int32_t type = NONE;
    ObjectLink dock{this};
    InterpolatedVector follow{InterpolationCurve::QuadOut, 1.0f};
    InterpolatedValue recoil{InterpolationCurve::QuadOut, 1.0f, false};
    V3 velocity;
    double lifeTime = kLifeTime;
    GlowRing glow{u"godcorona1:0", 2.0, kGlowColour, 0.4f};

private:
    // Rides on the dock at the followed position plus the recoil along the ship's direction.
    void ride(double time, double dt);
    // Server side of free flight: bounces and the life time.
    void serverFly(double dt);
    // Release from a dock: a kick away from the ship at 100 to 200 units per second.
    void pushAway();
};
