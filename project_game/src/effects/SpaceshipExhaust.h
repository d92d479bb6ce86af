#pragma once
#include <array>
#include <cstdint>

#include "effects/ExhaustParticle.h"
#include "media/Renderable.h"

// The flame behind a ship: two flame sprites drawn on the exhaust's own transform, pulsing about ten times a
// second, and (with a graphics detail of 1 or more) a stream of puffs that leave the nozzle straight
// backwards within a narrow fan and fade out. Its owner places it at the nozzle, turns it with the ship and
// ticks and draws it; the thrust sets the flame's length and the stream's reach. Under water (a game whose
// background shows the water layer) the flame burns shorter and thinner and every puff lets an air bubble go.
class SpaceshipExhaust : public Renderable {
public:
    static constexpr int32_t kParticles = 10;

    SpaceshipExhaust();

    // Flame length, and the power that stretches it (above 1) and sets how far the puffs fly (100 x power).
    void setThrust(float length, float power);
    // Flame colours; the puffs take the second one a quarter of the way to white.
    void setColors(uint32_t colourA, uint32_t colourB);
    // Every puff hidden with a random phase, so the stream starts staggered.
    void randomizeParticles();

    void tick(double time, double dt) override;
    // The flames, then the puffs and the air bubbles (in scene coordinates).
    void render() override;
    // The base fields, then both flame colours as raw words.
    void netReplicate(Packet& packet) override;
    void onXformChanged() override;

    std::array<ExhaustParticle, kParticles> particles;
    float baseScaleX = 1;
    float baseScaleY = 1;
    float flameLength = 0;
    float particleDistance = 0;
    float power = 0;
    Renderable flameA;
    Renderable flameB;
    // The air bubbles made under water.
    VyrBase bubbleLayer;

private:
    // A puff back at the nozzle with a new direction, size and alpha.
    void resetParticle(ExhaustParticle& particle);
    void moveParticles(double dt);
    // Whether a game is running whose background shows the water layer.
    static bool underWater();
};
