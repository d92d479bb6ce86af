/*
 * Circulates a tinted sprite around a plant by advancing two independent phases, one per axis, at
 * random rates. It follows the plant's position only, not its rotation or scale.
 */
#include "effects/CavePlantFruit.h"

#include <cmath>

#include "base/EffectSupport.h"
#include "core/MathConstants.h"

VYR_REGISTER_ABSTRACT(CavePlantFruit, Renderable);

CavePlantFruit::CavePlantFruit(const Renderable& plant, uint32_t colour) : plant(plant)
{
    setSkin(findFrame(u"cavePlant:5"));
    color = colour;
    setScaleXY(0.7f + 0.3f * randomFraction());
    rotation.z = randomFraction() * kTwoPi;
    orbitRadius = 10 + 35 * randomFraction();
    phaseX = randomFraction() * kTwoPi;
    phaseY = randomFraction() * kTwoPi;
    rateX = 0.5f + randomFraction();
    rateY = 0.5f + randomFraction();
    // A tick of no duration places the fruit at once without moving its phases.
    tick(0, 0);
}

void CavePlantFruit::tick(double, double dt)
{
    // Wrapping at a full turn keeps the phase small, so float precision does not wear away over
    // time.
    phaseX = std::fmod(phaseX + rateX * float(dt), kTwoPi);
    phaseY = std::fmod(phaseY + rateY * float(dt), kTwoPi);
    setPosition(plant.position + V3(std::cos(phaseX), std::sin(phaseY), 0) * orbitRadius);
}
