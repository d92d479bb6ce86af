#pragma once
#include "base/Bullet.h"

class Texture;

// What a chick drops: falls straight at a constant speed, hits the first ship circle its swept test finds within
// 8 units whatever its scale, and cycles through its frames once a second on the clients.
class BulletDroppings : public Bullet {
    VYR_CLASS(BulletDroppings)
public:
    static constexpr float kHitMargin = 8.0f;

    BulletDroppings();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;

    void local_launch(const V3& at, float angle, float launchSpeed, float launchScale);
    // Replicated launch; x, y, angle, speed and scale travel as 16-bit floats, z arrives as 0.
    void launch(const V3& at, float angle, float launchSpeed, float launchScale);

    Texture* sheet = nullptr;
    float speed = 0;
    // The animation phase in 0..1, different on every peer.
    float phase = 0;
};
