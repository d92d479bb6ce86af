#pragma once
#include <cstdint>

#include "core/InterpolationCurve.h"
#include "core/VyrBase.h"

// An angle between a start and a target, evaluated on demand for a progress the caller passes;
// used by navigators that turn objects towards a heading.
class InterpolatedAngle : public VyrBase {
public:
    InterpolatedAngle(InterpolationCurve type = InterpolationCurve::Linear, bool bClamp = true)
        : type(type), bClamp(bClamp)
    {
    }

    // With bFirst both angles are wrapped and the start moved a turn towards the target; otherwise
    // each is kept continuous with its previous value.
    void set(float newStart, float newTarget, bool bFirst);
    // The angle at progress t, wrapped into [0, 2 pi).
    float get(float t) const;

    void netReplicate(Packet& packet) override;
    void addPropertiesTo(PropertyContainer& container) override;

    InterpolationCurve type;
    bool bClamp;
    float start = 0;
    float target = 0;
};
