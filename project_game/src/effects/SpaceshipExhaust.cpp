/*
 * Animates an engine flame and recycles a fixed set of puffs behind it. setThrust turns length and
 * power into base scales and a puff distance, which tick pulses and resetParticle reads when a
 * puff starts over. The flames follow the exhaust's matrix, whereas puffs and bubbles start from
 * its position in scene coordinates and are left behind as it moves. The owner therefore has to
 * update position and rotation before each tick.
 */
#include "effects/SpaceshipExhaust.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/EffectSupport.h"
#include "base/SessionWorld.h"
#include "core/Color.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "effects/AirBubble.h"
#include "media/Quad.h"

namespace {

// Under water the flame is half as long and its power an eighth.
constexpr float kWaterLength = 0.5f;
constexpr float kWaterPower = 0.125f;
constexpr float kBubbleLeastLife = 0.5f;
constexpr float kBubbleSizeSpread = 3;

}  // namespace

SpaceshipExhaust::SpaceshipExhaust()
{
    flameA.setSkin(findFrame(u"exhaustSpaceship:0"));
    flameB.setSkin(findFrame(u"exhaustSpaceship:1"));
    Skin* puff = findFrame(u"particleExhaust:0");
    for (ExhaustParticle& particle : particles) {
        particle.setSkin(puff);
        particle.phase = randomFraction();
        resetParticle(particle);
    }
    setColors(0xFFFFFFFF, 0xFFFFFFFF);
    setThrust(16, 1.0f);
    // The resets above ran before any thrust was set, so the puffs are hidden again until each
    // one's phase passes 1 and it restarts with the real flame length and distance.
    randomizeParticles();
}

bool SpaceshipExhaust::underWater()
{
    const SessionWorld* world = SessionWorld::current();
    return world && world->backgroundLayer() == SessionWorld::kWaterLayer;
}

void SpaceshipExhaust::setThrust(float length, float newPower)
{
    // Water is tested only when thrust is set, so a change of background takes effect on the flame
    // at the next call. Length 32 at power 2 gives a flame of 64 and a reach of 200 in the open,
    // but 16 and 25 under water, where the power drops to 0.25 and no longer stretches the length.
    if (underWater()) {
        newPower *= kWaterPower;
        length *= kWaterLength;
    }
    flameLength = newPower > 1 ? length * newPower : length;
    power = newPower;
    baseScaleX = newPower;
    const auto* frame = dynamic_cast<const Quad*>(flameA.pSkin);
    // Without a quad frame of positive width the length itself becomes the scale, which avoids
    // dividing by zero.
    baseScaleY = frame != nullptr && frame->width > 0 ? flameLength / frame->width : flameLength;
    particleDistance = 100 * newPower;
}

void SpaceshipExhaust::setColors(uint32_t colourA, uint32_t colourB)
{
    flameA.color = colourA;
    flameB.color = colourB;
    const uint32_t puff = lerpColor(colourB, 0xFFFFFFFF, 0.25f);
    for (ExhaustParticle& particle : particles) {
        // Only the tint changes; each puff keeps the alpha it has at this moment.
        particle.color = withAlpha(puff, static_cast<int32_t>(particle.color >> 24));
    }
}

void SpaceshipExhaust::randomizeParticles()
{
    for (ExhaustParticle& particle : particles) {
        particle.bHidden = true;
        particle.phase = randomFraction();
    }
}

void SpaceshipExhaust::resetParticle(ExhaustParticle& particle)
{
    // Keeping the overshoot preserves the stagger between puffs: a phase of 1.2 restarts at 0.2.
    // At the rate below a full cycle lasts about 0.77 seconds.
    particle.phase = std::fmod(particle.phase, 1.0f);
    particle.rate = 1.3f;
    // One draw from -1 to 1 sets size, direction, offset and alpha together. The middle of the fan
    // gets size 0.5 and alpha 255, its edges size 0.25 and alpha 32.
    const float d = 2 * randomFraction() - 1;
    const float size = (std::cos(d * kPi / 2) * 0.5f + 0.5f) * 0.5f;
    particle.scale = V3(size, size, 1);
    // This is straight backwards plus d times a sixteenth of pi, at most 11.25 degrees to either
    // side. The start is shifted towards the same side, by up to a quarter of the flame length, so
    // the paths spread apart and do not cross.
    const float g = rotation.z + kPi + (d + 1) / 2 * kPi / 8 - kPi / 16;
    particle.start = position + V3::fromAngle(g + kPi / 2) * (flameLength * d / 4);
    particle.end = particle.start + V3::fromAngle(g) * particleDistance;
    particle.bHidden = false;
    particle.startAlpha = static_cast<uint8_t>(255 - 223 * std::fabs(d));
}

void SpaceshipExhaust::moveParticles(double dt)
{
    for (ExhaustParticle& particle : particles) {
        particle.phase += particle.rate * static_cast<float>(dt);
        if (particle.phase >= 1) {
            resetParticle(particle);
            if (underWater()) {
                const float life = kBubbleLeastLife + randomFraction();
                const float size = 1 + kBubbleSizeSpread * randomFraction();
                // One bubble leaves per restarted puff, drifting backwards up to twice the puff
                // distance, with a life from 0.5 to 1.5 and a size from 1 to 4.
                bubbleLayer.addChild(new AirBubble(position.x, position.y, position.z, 2 * particleDistance,
                                                   rotation.z + kPi, size, 0xFFFFFFFF, life));
            }
        }
        particle.place();
    }
}

void SpaceshipExhaust::tick(double time, double dt)
{
    // The pulse grows with the power and stops growing at power 2. At power 1 the x scale swings
    // by an eighth while the y scale moves the other way by about 3 percent.
    const float amplitude = std::min(0.125f * power, 0.25f);
    const float w = std::sin(64 * static_cast<float>(time)) * amplitude;
    setScale(V3((1 + w) * baseScaleX, baseScaleY / (1 + 0.25f * w), 1));
    if (graphicsDetail() >= 1) {
        moveParticles(dt);
    }
    // The layer is a plain member, so it is ticked and drawn by hand; bubbles already released go
    // on even when the puffs are not moved.
    bubbleLayer.tick(time, dt);
    Renderable::tick(time, dt);
}

void SpaceshipExhaust::render()
{
    if (bHidden) {
        return;
    }
    flameA.render();
    flameB.render();
    for (ExhaustParticle& particle : particles) {
        particle.render();
    }
    bubbleLayer.render();
}

void SpaceshipExhaust::onXformChanged()
{
    Renderable::onXformChanged();
    flameA.setParentMatrix(xform);
    flameB.setParentMatrix(xform);
}

void SpaceshipExhaust::netReplicate(Packet& packet)
{
    Renderable::netReplicate(packet);
    // Puff colours are not sent; the reader has to derive them with setColors afterwards.
    packet.doRaw32(flameA.color);
    packet.doRaw32(flameB.color);
}
