/*
 * Animates a textured strip in which each knot owns a pair of vertices. setFromQuad must come
 * first, because rebuild and tick read refQuad, which is kept as a plain pointer and has to stay
 * alive. rebuild then lays out the base line, amplitudes and texture coordinates, and each tick
 * offsets the knots from that base line and uploads the vertices.
 */
#include "effects/ElectricityArcSkin.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "base/EffectSupport.h"
#include "core/MathConstants.h"

VYR_REGISTER(ElectricityArcSkin, Quad);

ElectricityArcSkin::ElectricityArcSkin(int32_t _arcMode, int32_t _numKnots)
    : arcMode(_arcMode)
    , numKnots(_numKnots)
{
    // knots is a fixed array, so a larger count would index past its end.
    VYR_CHECK(numKnots <= MAXKNOTS);
    vertexBuffer.resize(2 * numKnots);
}

void ElectricityArcSkin::setFromQuad(const Quad* quad)
{
    refQuad = quad;
    // The knots are reset here and once more when the frame's rectangle is taken, each time with fresh draws.
    resetKnots();
    copyTextureFrom(*quad);
    height = quad->height;
}

void ElectricityArcSkin::updateSizeFromTexture()
{
    VertexPairQuad::updateSizeFromTexture();
    resetKnots();
}

// Leaves x at -1 for every pair. Outside jitter mode tick writes only y, so the arc needs a
// rebuild after a reset to get its place back.
void ElectricityArcSkin::resetKnots()
{
    for (int32_t i = 0; i < numKnots; ++i) {
        vertexA(i) = {-1, -1, 0, 0xFFFFFFFF, -1, uvTop};
        vertexB(i) = {-1, -1, 0, 0xFFFFFFFF, -1, uvBottom};
        Knot& k = knots[static_cast<size_t>(i)];
        if (arcMode == ARC_JITTER) {
            const float r1 = randomFraction();
            const float sign = randomSign();
            const float r3 = randomFraction();
            k.phase = r1 * 2 * kPi;
            k.speed = (r3 * 6 * kPi + 2 * kPi) * sign;
        } else if (arcMode == ARC_WAVE) {
            // Spreading one full turn of phase over the knots makes the sway travel along the
            // strip.
            k.phase = 2 * kPi * knotFraction(i);
            k.speed = 4 * kPi;
        } else {
            k.phase = 0;
            k.speed = 0;
        }
    }
}

void ElectricityArcSkin::rebuild(float length, float amplitudeScale, float bow)
{
    length = std::max(length, 0.0f);
    width = length;
    const float uSpan = (refQuad->uvRight - refQuad->uvLeft) * length / refQuad->width;
    for (int32_t i = 0; i < numKnots; ++i) {
        const float t = knotFraction(i);
        const float sine = std::sin(kPi * t);
        Knot& k = knots[static_cast<size_t>(i)];
        // The sine is zero at both ends, which pins them while the middle moves most.
        k.amplitude = amplitudeScale * (length / static_cast<float>(numKnots)) * sine;
        if (arcMode == ARC_JITTER) {
            k.amplitude *= randomFraction() * 0.125f + 0.125f;
        } else if (arcMode == ARC_STILL) {
            k.amplitude = 0;
        }
        k.baseX = length / 2 - length * t;
        k.baseY = -sine * length * bow / 8;
        k.texU = refQuad->uvLeft + uSpan * (1 - t);
        vertexA(i).x = vertexB(i).x = k.baseX;
        setPairU(i, k.texU);
    }
}

void ElectricityArcSkin::tick(double, double dt)
{
    for (int32_t i = 0; i < numKnots; ++i) {
        Knot& k = knots[static_cast<size_t>(i)];
        const float sine = std::sin(kPi * knotFraction(i));
        // Taper 0 gives an even width and 1 narrows the ends to a point; with widthScale 1, height
        // 16 and taper 0.5 the half width is 4 at the ends and 8 in the middle.
        const float hw = widthScale * refQuad->height / 2 * (sine * taper + 1 - taper);
        k.phase += k.speed * static_cast<float>(dt);
        if (arcMode == ARC_JITTER) {
            vertexA(i).x = vertexB(i).x = std::cos(k.phase) * k.amplitude + k.baseX;
        }
        const float y = std::sin(k.phase) * k.amplitude + k.baseY;
        vertexA(i).y = y + hw;
        vertexB(i).y = y - hw;
        setPairU(i, k.texU + uScroll);
    }
    vertexBuffer.upload();
}
