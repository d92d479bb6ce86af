#pragma once
#include "objects/Addon.h"

// An add-on that circles its player's ship and breaks on the first enemy circle it touches (the enemy is not
// harmed): every peer moves it by itself, the server resends its orbit angle every 100 network frames and
// removes it after its crash. It shares its add-ons' code only: each stands in the class registry as an Addon of its
// own, and each has its own angle call, so that a call names the add-on's own class.
class OrbitingAddon : public Addon {
public:
    static constexpr int32_t kSyncFrames = 100;

    // Clients only: takes the server's orbit angle.
    virtual void setAngle(float angle) = 0;

    // The orbit, then on the server the angle's resend and the crash test.
    void tick(double time, double dt) override;
    // The angular speed, orbit angle, angle offset and orbit radius as 16-bit floats.
    void netReplicate(Packet& packet) override;
    // The circles join the player side.
    void netPostReplicate() override;
    void local_onCrash(CollisionCircle* own, CollisionCircle* other) override;

    float orbitRadius = 0;
    float angularSpeed = 0;
    float angleOffset = 0;
    float orbitAngle = 0;

protected:
    // The player's add-on on its orbit: its radius, angular speed and angle offset.
    void joinOrbit(PlayerInfo* owner, float radius, float speed, float offset);
    void takeAngle(float angle) { orbitAngle = angle; }

    // Where the add-on faces, relative to its place on the orbit.
    float facing = 0;
};
