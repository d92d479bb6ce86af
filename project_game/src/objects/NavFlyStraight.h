#pragma once
#include "objects/NavCommand.h"

// Flies on from the start point at a constant velocity, facing along it. With `bRemoveOutside` the server
// removes the object once it is off screen and has left the play area moving outwards.
class NavFlyStraight : public NavCommand {
    VYR_CLASS(NavFlyStraight)
public:
    void setParameters(const V3& newVelocity, bool removeOutside);
    virtual void local_setParameters(const V3& newVelocity, bool removeOutside);
    void local_start(const V3& point, float startAngle, Renderable* formation) override;
    void apply(double time, double dt) override;
    void netReplicate(Packet& packet) override;

    bool bRemoveOutside = false;
    V3 velocity;

private:
    bool isLeavingPlayArea() const;
};
