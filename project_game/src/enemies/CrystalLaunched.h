#pragma once
#include <cstdint>

#include "enemies/CrystalBase.h"

// A crystal thrust out of a point: after a delay it slides out along its angle to rest with its origin on the
// emerge point, holds, slides back in and goes. It neither counts for the wave nor scores beyond a point.
// States: 0 waiting, 1 extending, 2 out, 3 retracting, 4 gone.
class CrystalLaunched : public CrystalBase {
    VYR_CLASS(CrystalLaunched)
public:
    enum CrystalState : int32_t {
        CRYSTAL_WAIT = 0,
        CRYSTAL_EXTEND = 1,
        CRYSTAL_OUT = 2,
        CRYSTAL_RETRACT = 3,
        CRYSTAL_GONE = 4
    };

    CrystalLaunched();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void netPostReplicate() override;
    void onStateChange() override { local_onStateChange(); }
    void local_onStateChange() override;

    // Replicated call.
    void construct(const V3& at, float newAngle, float newScale, uint32_t colour, double delay, double extend,
                   double hold, double retract);
    virtual void local_constructLaunched(const V3& at, float newAngle, float newScale, uint32_t colour, double delay,
                                         double extend, double hold, double retract);

    // The fraction of a phase of `seconds` that has passed in the current state (0 for a phase of no time).
    float phaseFraction(double seconds) const;
    // Where the origin sits at the current state and time.
    V3 currentPlace() const;

    float length = 0;
    V3 emergePoint;
    float crystalScale = 1.0f;
    float angle = 0;
    double extendTime = 0;
    double holdTime = 0;
    double retractTime = 0;

private:
    void server_endPhase();
};
