#pragma once
#include <cstdint>

#include "core/ObjectLink.h"
#include "objects/Enemy.h"

// A football that another object holds at a point of its own. When its kick delay has passed it is kicked in
// a straight line to a random point just below the screen, spinning, and removed there; shot down it pops
// and gives its points. A ball whose holder goes while it is still held pops without points.
class FootballFree : public Enemy {
    VYR_CLASS(FootballFree)
public:
    enum BallState : int32_t { BALL_HELD = 1, BALL_KICKED = 2 };

    FootballFree();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void onStateChange() override { local_onStateChange(); }
    void local_onStateChange() override;
    void local_onDeath(GameObject* attacker) override;
    void local_vanish() override;

    // Replicated call.
    void construct(VyrBase* newHolder, double kickDelay, const V3& offset);
    virtual void local_constructFootball(VyrBase* newHolder, double kickDelay, const V3& offset);

    ObjectLink holder{this};
    // Where on the holder the ball sits, in the holder's own frame.
    V3 holdingOffset;
    // Client-side decoration, radians per second.
    float spinRate = 0;

private:
    void kick();
    void pop();
};
