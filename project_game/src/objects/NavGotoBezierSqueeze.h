#pragma once
#include <cstdint>

#include "core/InterpolationCurve.h"
#include "objects/NavGotoBezier.h"
#include "objects/NavGotoBezierSqueezeSettings.h"

// Moves exactly like NavGotoBezier and carries shaping values that a grid moved by it reads to widen,
// narrow or shift its mesh along the path.
class NavGotoBezierSqueeze : public NavGotoBezier {
    VYR_CLASS(NavGotoBezierSqueeze)
public:
    void setOffCenter(float start, float stop, InterpolationCurve interpolation);
    void local_setOffCenter(float start, float stop, int32_t interpolation);
    void setSqueeze(float start, float stop, InterpolationCurve interpolation);
    void local_setSqueeze(float start, float stop, int32_t interpolation);

    void netReplicate(Packet& packet) override;

    NavGotoBezierSqueezeSettings shape;
};
