#pragma once
#include "objects/NavCommand.h"

// Holds the pose where the previous command stopped for a number of seconds.
class NavDelay : public NavCommand {
    VYR_CLASS(NavDelay)
public:
    void setParameters(double delay);
    virtual void local_setParameters(double delay);
    void local_start(const V3& point, float startAngle, Renderable* formation) override;
};
