#pragma once
#include <cstdint>

#include "core/ObjectLink.h"
#include "enemies/CrabSegment5.h"

// The claw at the end of a launching crab tentacle: it holds a cargo (an energy ball), aims it at a player and
// throws it when that player's ship comes into a narrow cone in front of it, or when its tentacle forces the
// throw. The aiming runs on the server; the throw reaches every peer.
class CrabSegment5Launch : public CrabSegment5 {
    VYR_CLASS(CrabSegment5Launch)
public:
    enum Cargo : int32_t { CARGO_NONE = 0, CARGO_ENERGY_BALL = 1 };

    CrabSegment5Launch();

    void tick(double time, double dt) override;
    void render() override;
    void netReplicate(Packet& packet) override;
    void netPostReplicate() override;
    void local_constructSegment(const V3& at, float segmentScale, float size, bool isFlipped) override;
    virtual void updateCargoSkin();

    // Replicated calls.
    void setCargoType(int32_t type);
    void local_setCargoType(int32_t type);
    void setCargoTarget(PlayerInfo* player);
    void local_setCargoTarget(PlayerInfo* player);
    void setLaunchRequest(bool flag);
    void local_setLaunchRequest(bool flag);
    void launchCargo(const V3& at, float angle);
    void local_launchCargo(const V3& at, float angle);

    float launchCone = 0.19634955f;
    Renderable cargoSprite;
    int32_t cargoType = CARGO_NONE;
    ObjectLink cargoTarget{this};
    bool launchRequested = false;

private:
    // Server: throws the cargo when asked to or when the target's ship is in the cone.
    void server_aim();
    // The cargo's world position and the launch direction (across the claw, towards its inside); `side` is -1 for a
    // mirrored claw, else 1.
    struct Aim {
        V3 from;
        float direction;
        float side;
    };
    Aim aim();
    // The aiming cone in the debug drawing: faint white, from the cargo 1024 units out.
    void drawAimingCone();
};
