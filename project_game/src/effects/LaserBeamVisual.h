#pragma once
#include <cstdint>

#include "media/Renderable.h"

// A laser shot: a beam of the weapon level's frame scrolling along its length with a flare at each end;
// it fades out and goes after 0.2 s.
class LaserBeamVisual : public Renderable {
public:
    LaserBeamVisual(float x, float y, float z, float length, float angle, int32_t level);

    void tick(double time, double dt) override;
    // The beam, then its flares.
    void render() override;

    static constexpr double kLife = 0.2;

    float scrollRate = 0;
    Renderable* startFlare = nullptr;
    Renderable* endFlare = nullptr;

private:
    Renderable* addFlare(const V3& at);
};
