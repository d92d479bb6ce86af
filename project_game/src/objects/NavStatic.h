#pragma once
#include "objects/NavCommand.h"

// Holds a pose until its duration has passed (when one is set) or the queue is cleared.
class NavStatic : public NavCommand {
    VYR_CLASS(NavStatic)
public:
    void setParameters(const V3& point, float holdAngle);
    virtual void local_setParameters(const V3& point, float holdAngle);
};
