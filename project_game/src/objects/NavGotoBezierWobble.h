#pragma once
#include "objects/NavGotoBezier.h"

// Follows its path while swinging sideways by a cosine and swaying its heading with the swing.
class NavGotoBezierWobble : public NavGotoBezier {
    VYR_CLASS(NavGotoBezierWobble)
public:
    void setParameters(float newSpeed, bool timeBased, float newAmplitude, double newWobbleRate, float phase,
                       float newTurnFactor);
    virtual void local_setParameters(float newSpeed, bool timeBased, float newAmplitude, double newWobbleRate,
                                     float phase, float newTurnFactor);

    void apply(double time, double dt) override;
    void netReplicate(Packet& packet) override;

    float amplitude = 0;
    double wobbleRate = 0;
    float turnFactor = 0;
    float wobblePhase = 0;
};
