#pragma once
#include <array>

#include "media/Renderable.h"
#include "objects/Enemy.h"

class SpriteQuad;

// The body of the ice boss: an invisible frame of five layers (a body, two wings that flap by bending, two
// parts that tilt) whose pictures say where its ice cubes sit. Every such point becomes a cube, an enemy of its
// own that rides on its layer; the cubes are what the players shoot. The body bobs and breathes, takes no damage
// and leaves when its last cube is gone.
class BossIce : public Enemy {
    VYR_CLASS(BossIce)
public:
    static constexpr int32_t kLayers = 5;

    BossIce();
    ~BossIce() override;

    void tick(double time, double dt) override;
    void render() override;
    void netReplicate(Packet& packet) override;
    void onXformChanged() override;
    void local_construct() override;

    // Run on every peer by a cube's death: when no cube is left standing, the boss is beaten.
    void onCubeFallen() const;

    float baseScale = 1.5f;
    int32_t bodyHealth = 0;
    Renderable bodyLayer;
    std::array<Renderable, 2> wingLayers;
    std::array<Renderable, 2> sideLayers;
    // The bob, breathe and flap cycle, 0..1.
    float phase = 0;
    // The plain node whose children are the cubes.
    ObjectLink cubeHolder{this};
    // The layers in cube-index order: the two wings, the two side layers, the body.
    std::array<Renderable*, kLayers> cubeLayers{};

private:
    void layOutCubes();
    void layOutLayer(int32_t index);
    // Bends the wings, tilts the side layers and moves every cube's anchor onto its layer.
    void animateLayers(float c);
    std::array<SpriteQuad*, 2> wings{};
};
