#pragma once

#include "core/InterpolatedValue.h"
#include "core/ObjectLink.h"
#include "objects/Enemy.h"

// A soap bubble around another object that spends the shots meant for it: hits do it no harm and only make it
// wobble. It copies its object's intangibility, can blink (solid for a while, popped for a while) and pops for
// good once its object (or the second object it depends on) is gone.
class BubbleShield : public Enemy {
    VYR_CLASS(BubbleShield)
public:
    enum BubbleState : int32_t { BUBBLE_SOLID = 0, BUBBLE_POPPED = 1 };

    BubbleShield();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void netPostReplicate() override;
    void onStateChange() override { local_onStateChange(); }
    void local_onStateChange() override;
    void local_onZeroDamageTaken(GameObject* attacker, const V3& hitPosition) override;
    void local_onDeath(GameObject* attacker) override;

    // Replicated: the protected object, an optional second one, the radius and the blink times.
    void construct(VyrBase* newProtected, VyrBase* newSecond, float radius, double firstDelay, double newSolidTime,
                   double newPoppedTime);
    virtual void local_constructBubble(VyrBase* newProtected, VyrBase* newSecond, float radius, double firstDelay,
                                       double newSolidTime, double newPoppedTime);

    ObjectLink protectedObject{this};
    ObjectLink secondObject{this};
    bool needsSecond = false;
    InterpolatedValue wobble{InterpolationCurve::Linear, 1.0f, false};
    double solidTime = 0;
    double poppedTime = 0;
    float baseScale = 0;

private:
    // Server only: mirrors the protected object's intangibility, or pops once what the bubble depends on is gone.
    void server_follow();
};
