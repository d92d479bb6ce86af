#pragma once
#include "enemies/BulletBolt.h"
#include "media/Renderable.h"

// A bolt of two layers: the front layer, in its own colour, is drawn over the bolt and shows the frame of its
// own sheet at the bolt's phase.
class BulletBoltLayered : public BulletBolt {
    VYR_CLASS(BulletBoltLayered)
public:
    BulletBoltLayered();

    void tick(double time, double dt) override;
    void render() override;
    void netReplicate(Packet& packet) override;

    void local_launchLayered(const V3& at, float angle, float launchSpeed, float launchScale, uint32_t colour,
                             uint32_t frontColour);
    // Replicated launch of both layers; x, y and the floats travel as 16-bit floats, z arrives as 0.
    void launchLayered(const V3& at, float angle, float launchSpeed, float launchScale, uint32_t colour,
                       uint32_t frontColour);

    Texture* frontSheet = nullptr;
    Renderable front;

protected:
    void setSheets(const std::u16string& back, const std::u16string& frontName);
};
