#pragma once
#include "objects/NavCommand.h"

// Stays on a point of the scrolling scenery: the point where the previous command stopped, moved against
// the level camera's movement since the start.
class NavGlueToScenery : public NavCommand {
    VYR_CLASS(NavGlueToScenery)
public:
    void setParameters(float holdAngle);
    virtual void local_setParameters(float holdAngle);
    void local_start(const V3& point, float startAngle, Renderable* formation) override;
    void apply(double time, double dt) override;
    void netReplicate(Packet& packet) override;

    V3 anchor;
    V3 cameraAtAnchor;

protected:
    // Fixes the anchor at the point as the level camera stands now.
    void anchorAt(const V3& point);
};
