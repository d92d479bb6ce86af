/*
 * Derives both the hop height and the frame number from one looping phase, which starts at random
 * so that several puppets hop out of step.
 */
#include "cutscenes/ChickenPuppet.h"

#include <cmath>

#include "base/EffectSupport.h"
#include "media/Texture.h"

namespace {
constexpr float kHopHeight = 4;
}  // namespace

ChickenPuppet::ChickenPuppet(float x, float y, float z)
    : startPosition(x, y, z), basePosition(x, y, z), sheet(findSheet(u"chickenPuppet")), phase(randomFraction())
{
    setSkin(sheet->skins.front());
    setPosition(basePosition);
}

void ChickenPuppet::tick(double time, double dt)
{
    phase = std::fmod(phase + static_cast<float>(dt), 1.0f);
    // Rises from 0 to 0.5 and falls back, so the hop peaks at 4 * 0.5 = 2 units and the frames run
    // forwards, then backwards.
    const float b = phase < 0.5f ? phase : 1 - phase;
    const auto frame = static_cast<int32_t>(2 * b * static_cast<float>(sheetFrameCount(sheet) - 1));
    setSkin(sheet->skins[static_cast<size_t>(frame)]);
    setPosition(basePosition + V3(0, kHopHeight * b, 0));
    Renderable::tick(time, dt);
}
