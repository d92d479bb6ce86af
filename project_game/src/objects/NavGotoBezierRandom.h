#pragma once
#include "objects/NavGotoBezier.h"

// Flies a new two-point path on every start: from the start pose to a target drawn from the shared
// random source inside bounds. Bounds within +-10 are fractions of the half-extent of the visible
// world; larger ones are world coordinates.
class NavGotoBezierRandom : public NavGotoBezier {
    VYR_CLASS(NavGotoBezierRandom)
public:
    static constexpr float kRelativeLimit = 10;

    void setParameters(float newSpeed, bool timeBased, float left, float top, float right, float bottom,
                       float newTangentLength);
    virtual void local_setParameters(float newSpeed, bool timeBased, float left, float top, float right,
                                     float bottom, float newTangentLength);

    void local_start(const V3& point, float startAngle, Renderable* formation) override;
    void netReplicate(Packet& packet) override;

    bool bAbsoluteBounds = false;
    float boundsLeft = 0;
    float boundsTop = 0;
    float boundsRight = 0;
    float boundsBottom = 0;
    float tangentLength = 0;

private:
    V3 drawTarget() const;
};
