#pragma once
#include "objects/NavGoto.h"

// Moves in a straight line from where the previous command left the object to a target, facing the
// target throughout.
class NavGotoLine : public NavGoto {
    VYR_CLASS(NavGotoLine)
public:
    void setParameters(float newSpeed, bool timeBased, const V3& target);
    virtual void local_setParameters(float newSpeed, bool timeBased, const V3& target);

    void apply(double time, double dt) override;
    void local_start(const V3& point, float startAngle, Renderable* formation) override;
    void netReplicate(Packet& packet) override;
    void render() override;

    V3 from;
    V3 to;
};
