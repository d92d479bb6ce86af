#pragma once
#include <cstdint>

#include "objects/NavGotoBezier.h"

// Moves exactly like NavGotoBezier and carries shaping values that a grid moved by it reads to widen,
// narrow or shift its mesh along the path.
class NavGotoBezierSqueeze : public NavGotoBezier {
    VYR_CLASS(NavGotoBezierSqueeze)
public:
    void setOffCenter(float start, float stop, int32_t interpolation);
    void local_setOffCenter(float start, float stop, int32_t interpolation);
    void setSqueeze(float start, float stop, int32_t interpolation);
    void local_setSqueeze(float start, float stop, int32_t interpolation);

    void netReplicate(Packet& packet) override;

    float offCenterStart = 0;
    float offCenterStop = 0;
    int32_t offCenterInterpolation = 0;
    float squeezeStart = 1.0f;
    float squeezeStop = 1.0f;
    int32_t squeezeInterpolation = 0;
};
