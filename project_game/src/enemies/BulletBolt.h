#pragma once
#include <cstdint>
#include <string>

#include "base/Bullet.h"
#include "enemies/BoltFlight.h"

class Texture;

// An enemy's energy bolt: flies straight at a constant speed, hits the first ship circle that its swept test
// finds within 8 units times its scale, and cycles through the frames of its sheet on the clients. Until its
// first animated frame it shows a placeholder.
class BulletBolt : public Bullet {
    VYR_CLASS(BulletBolt)
public:
    static constexpr float kHitMargin = 8.0f;

    BulletBolt();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    // The x and y scale become the bolt's scale.
    void netPostReplicate() override;

    void local_launch(const V3& at, float angle, float launchSpeed, float launchScale, uint32_t colour);
    // Replicated launch; x, y, angle, speed and scale travel as 16-bit floats, z arrives as 0.
    void launch(const V3& at, float angle, float launchSpeed, float launchScale, uint32_t colour);

    Texture* sheet = nullptr;
    float cyclesPerSecond = 1.0f;
    // The animation phase in 0..1, different on every peer.
    float phase = 0;
    BoltFlight flight;

protected:
    // The bolt sheets cycle four times a second.
    void setSheet(const std::u16string& name);
};
