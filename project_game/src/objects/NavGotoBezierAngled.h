#pragma once
#include "objects/NavGotoBezier.h"

// Follows its path after moving the path's first point to where the object arrives, with a start
// tangent along the arriving heading.
class NavGotoBezierAngled : public NavGotoBezier {
    VYR_CLASS(NavGotoBezierAngled)
public:
    void setParameters(float newSpeed, bool timeBased, float newTangentLength);
    virtual void local_setParameters(float newSpeed, bool timeBased, float newTangentLength);

    void local_start(const V3& point, float startAngle, Renderable* formation) override;
    void netReplicate(Packet& packet) override;

    float tangentLength = 0;
};
