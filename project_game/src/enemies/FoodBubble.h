#pragma once

#include "core/InterpolatedValue.h"
#include "media/Renderable.h"
#include "objects/Enemy.h"

// A soap bubble with a piece of food floating inside; hits only make it wobble, and when something else ends it
// it drops the food it shows.
class FoodBubble : public Enemy {
    VYR_CLASS(FoodBubble)
public:
    static constexpr int32_t kFoodKinds = 10;

    FoodBubble();

    void tick(double time, double dt) override;
    void render() override;
    void netReplicate(Packet& packet) override;
    void netPostReplicate() override;
    void local_onZeroDamageTaken(GameObject* attacker, const V3& hitPosition) override;

    // Replicated: the kind of food inside (0..9).
    void construct(int32_t kind);
    virtual void local_constructFood(int32_t kind);

    // No valid kind until the construct call has run.
    int32_t foodKind = kFoodKinds;
    InterpolatedValue wobble{InterpolationCurve::Linear, 1.0f, false};
    Renderable foodSprite;
    float baseScale = 1.0f;
    // Each peer bobs its food in its own phase.
    float floatPhase = 0;
};
