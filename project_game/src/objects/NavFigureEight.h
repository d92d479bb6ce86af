#pragma once
#include "core/InterpolatedValue.h"
#include "objects/NavCommand.h"

// Traces a 3:2 Lissajous figure around the point where the previous command stopped: three swings in x
// while y makes two, starting and ending at the centre. The figure's size falls linearly to nothing at
// `fadeRate` per second, and the command ends when it has.
class NavFigureEight : public NavCommand {
    VYR_CLASS(NavFigureEight)
public:
    void setParameters(float newAmplitude, float newCycleRate, float fadeRate, float newPhaseOffset);
    virtual void local_setParameters(float newAmplitude, float newCycleRate, float fadeRate, float newPhaseOffset);
    void local_start(const V3& point, float startAngle, Renderable* formation) override;
    void apply(double time, double dt) override;
    void netReplicate(Packet& packet) override;

    V3 centre;
    float amplitude = 0;
    float cycleRate = 0;
    InterpolatedValue envelope{InterpolationCurve::Linear, 1.0f, false};
    float phaseOffset = 0;
    float phase = 0;
};
