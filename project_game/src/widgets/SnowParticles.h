#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/V3.h"
#include "media/Renderable.h"

class Camera;
class Texture;

// The drifting snow of the menus: flakes spread over an area of a few screens around a camera, drifting
// left and upward, wrapping round the camera so the area always surrounds it, each turning through the
// frames of the "snowFlake" texture. The flakes are owned here and drawn by this object, not children.
class SnowParticles : public VyrBase {
public:
    struct Flake : Renderable {
        // 0..2 pi; picks the flake's frame.
        float phase = 0;
        // The flake's own position, moved by the snow and copied into the drawn position every tick.
        V3 home;
    };

    // 128 x density flakes over areaScale screens in each direction.
    SnowParticles(Camera* camera, float areaScale, float density);
    ~SnowParticles() override;

    void tick(double time, double dt) override;
    void render() override;

    Camera* camera;
    std::vector<std::unique_ptr<Flake>> flakes;
    int32_t count;
    float areaScale;
    Texture* texture;

private:
    float areaWidth() const;
    float areaHeight() const;
};
