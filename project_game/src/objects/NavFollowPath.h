#pragma once
#include "objects/NavCommand.h"

class HelperPath;

// Rides a shared HelperPath at a fixed distance (a fraction of the path) from the path's moving offset.
class NavFollowPath : public NavCommand {
    VYR_CLASS(NavFollowPath)
public:
    void setParameters(HelperPath* helper, float newOffset);
    virtual void local_setParameters(HelperPath* helper, float newOffset);
    void apply(double time, double dt) override;
    bool lacksItsPath() const override;
    // Debug drawing: the followed path from its offset on.
    void render() override;
    void netReplicate(Packet& packet) override;

    float offset = 0;
    ObjectRef<HelperPath> pathHelper{this};
};
