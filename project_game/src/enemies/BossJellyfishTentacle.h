#pragma once
#include "core/InterpolatedValue.h"
#include "core/InterpolatedVector.h"
#include "objects/Enemy.h"

class MeshSkin;
class Skin;

// One of the jellyfish boss's tentacles: a mesh bent along a curve from its root to an end point that the boss
// moves it towards, swaying as it goes. It has no hit circle (shots pass through it) and fires bolts from its tip.
// It sits in the boss's frame.
class BossJellyfishTentacle : public Enemy {
    VYR_CLASS(BossJellyfishTentacle)
public:
    BossJellyfishTentacle();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;

    // Replicated: placed at the point of the boss's frame, leaving its root at the angle.
    void construct(const V3& at, float rootAngle);
    void local_constructTentacle(const V3& at, float rootAngle);
    // Replicated: the end moves to the point (in the tentacle's frame), arriving at the angle with a tangent of the
    // length, in 1 / rate seconds.
    void reachTo(const V3& end, float newEndAngle, float newEndLength, float rate);
    void local_reachTo(const V3& end, float newEndAngle, float newEndLength, float rate);
    // Replicated: a red bolt from the point along the heading, turned by up to pi / 8 either way when `spread` is 1.
    void attackTentacle(const V3& from, float heading, int32_t spread);
    void local_attackTentacle(const V3& from, float heading, int32_t spread);

    // Where the tentacle's tip is in the world.
    V3 getTipPosition();
    // The sprite's width: the tentacle's length when straight.
    float spriteWidth() const;

    Skin* sprite = nullptr;
    InterpolatedVector reach;
    InterpolatedValue endAngle;
    InterpolatedValue endLength;
    float baseAngle = 0;
    float swayPhase = 0;

private:
    void bend();
    MeshSkin* mesh = nullptr;
};
