/*
 * Turns uniform random fractions into the angles, distances, speeds and scales of effect pieces,
 * and picks the sheet frames they show. drawBurst builds on drawFan, which takes the first two
 * draws, and adds two of its own.
 */
#include "base/EffectSupport.h"

#include <algorithm>
#include <cmath>

#include "appdata/Global.h"
#include "core/RandomSeed.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "media/Skin.h"
#include "media/Texture.h"
#include "core/MathConstants.h"

float randomFraction() { return static_cast<float>(localRandom()) / 65536.0f; }

float randomSign() { return (localRandom() & 1) != 0 ? 1.0f : -1.0f; }

BurstDraw drawFan(float dir, float spread, float distA, float distB, bool shortenEdges)
{
    BurstDraw d;
    const float v = 2 * randomFraction() - 1;
    d.angle = dir + spread / 2 * v;
    d.distance = distA + (distB - distA) * randomFraction();
    if (shortenEdges && spread < kTwoPi) {
        // The same v that set the angle shortens the distance: the middle (v = 0) keeps it, v =
        // 0.5 leaves about 0.71 of it, and the edges fall to 0.
        d.distance *= std::cos(v * kHalfPi);
    }
    return d;
}

BurstDraw drawBurst(float dir, float spread, float distA, float distB, double rateA, double rateB, float scaleA,
                    float scaleB, bool shortenEdges)
{
    BurstDraw d = drawFan(dir, spread, distA, distB, shortenEdges);
    d.rate = rateA + (rateB - rateA) * randomFraction();
    d.scale = scaleA + (scaleB - scaleA) * randomFraction();
    return d;
}

ThrowDraw drawThrow(float dir, float spread, float speedA, float speedB, float scaleA, float scaleB)
{
    const float u1 = randomFraction();
    const float u2 = randomFraction();
    return {dir + spread * (u2 - 0.5f), speedB + u1 * (speedA - speedB), scaleA + u1 * (scaleB - scaleA)};
}

Texture* findSheet(const std::u16string& name)
{
    return FIND_RESOURCE(Texture, name);
}

Skin* findFrame(const std::u16string& name)
{
    return FIND_RESOURCE(Skin, name);
}

int32_t sheetFrameCount(const Texture* sheet)
{
    return static_cast<int32_t>(sheet->skins.size());
}

Skin* sheetFrameAt(const Texture* sheet, float f)
{
    const int32_t count = sheetFrameCount(sheet);
    // An empty sheet has no frame to give, and the clamp below would get an upper limit of -1.
    if (count == 0) {
        return nullptr;
    }
    // With 8 frames f = 0.99 gives 7, and f = 1 gives 8, which is limited to 7.
    const int32_t index = std::clamp(static_cast<int32_t>(static_cast<float>(count) * f), 0, count - 1);
    return sheet->skins[static_cast<size_t>(index)];
}

float wrapPhase(float phase)
{
    phase = std::fmod(phase, 1.0f);
    // fmod keeps the sign of its argument: -1.25 leaves -0.25, which becomes 0.75.
    return phase < 0 ? phase + 1 : phase;
}

int32_t graphicsDetail()
{
    return global != nullptr ? global->gameConfiguration.get(GameConfiguration::Option::Detail) : 0;
}

uint32_t withAlpha(uint32_t colour, int32_t alpha)
{
    // Limiting alpha first keeps it within its byte: 300 becomes 255 rather than losing its high
    // bit in the shift.
    return (colour & 0x00FFFFFFu) | static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24;
}
