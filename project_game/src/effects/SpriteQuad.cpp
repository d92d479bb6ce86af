/*
 * Lays vertex pairs along a sprite and places them on a straight line or a circular arc. The
 * texture and segments are set first, then allocateStrip sizes the buffer and lays out the texture
 * coordinates; setBend later moves only the vertices. The point mappings share one pair of
 * formulas, fed with either the current bend and radius or the remembered ones.
 */
#include "effects/SpriteQuad.h"

#include <cmath>
#include <numbers>

#include "core/Vyr.h"
#include "media/Texture.h"
#include "core/MathConstants.h"

VYR_REGISTER(SpriteQuad, Quad);

namespace {
constexpr float kStraight = 0.001f;

bool isStraight(float bend)
{
    return std::fabs(bend) < kStraight;
}

} // namespace

SpriteQuad::SpriteQuad() = default;

void SpriteQuad::allocateStrip()
{
    vertexBuffer.resize(2 * segments);
    resetPairs(0, 0);
    if (pTexture != nullptr) {
        updateSizeFromTexture();
    }
}

void SpriteQuad::updateSizeFromTexture()
{
    if (pTexture == nullptr) {
        return;
    }
    layoutTexture();
    rebuildStrip();
}

void SpriteQuad::layoutTexture()
{
    const float along = (uvRight - uvLeft) * static_cast<float>(pTexture->width);
    const float across = std::fabs(uvTop - uvBottom) * static_cast<float>(pTexture->height);
    // width is the length along the chain. With vertical set the chain follows v, so a 32 x 128
    // texture used whole gives width 128 and height 32.
    width = vertical ? across : along;
    height = vertical ? along : across;
    const int32_t n = pairCount();
    for (int32_t i = 0; i < n; ++i) {
        const float t = chainFraction(i, n);
        if (vertical) {
            const float v = uvTop + (uvBottom - uvTop) * t;
            vertexA(i).v = vertexB(i).v = v;
            vertexA(i).u = uvLeft;
            vertexB(i).u = uvRight;
        } else {
            setPairU(i, uvRight + (uvLeft - uvRight) * t);
            vertexA(i).v = uvTop;
            vertexB(i).v = uvBottom;
        }
    }
    halfWidth = width / 2;
    halfHeight = height / 2;
}

void SpriteQuad::rebuildStrip()
{
    const int32_t n = pairCount();
    for (int32_t i = 0; i < n; ++i) {
        const float t = chainFraction(i, n);
        if (isStraight(bend)) {
            const float x = halfWidth - 2 * halfWidth * t;
            placePair(i, V3(x, halfHeight, 0), V3(x, -halfHeight, 0));
        } else {
            radius = width / bend;
            // At t = 1 theta is -pi/2, straight below the centre, which gives (-halfWidth, 0) for
            // any bend: that is the fixed end. A negative bend makes radius negative and puts the
            // centre below the strip.
            const float theta = bend * (1 - t) - kPi / 2;
            const V3 dir(std::cos(theta), std::sin(theta), 0);
            const V3 centre(-halfWidth, radius, 0);
            placePair(i, centre + dir * (radius - halfHeight), centre + dir * (radius + halfHeight));
        }
    }
    vertexBuffer.upload();
}

void SpriteQuad::setBend(float angle)
{
    if (isStraight(angle)) {
        angle = 0;
    }
    // Comes before the equality test so that a call with an unchanged angle still refreshes the
    // remembered shape. Otherwise the shape from before the last change would linger into later
    // frames.
    if (vyr->frameCounter > bendFrame) {
        bendFrame = vyr->frameCounter;
        previousBend = bend;
        previousRadius = radius;
    }
    if (angle == bend) {
        return;
    }
    bend = angle;
    rebuildStrip();
}

void SpriteQuad::setAnchor(int32_t code)
{
    Skin::setAnchor(code);
    // Uses the bend of this moment, so the anchor must be set again after the bend changes.
    origin = rectToSkin(origin);
}

V3 SpriteQuad::getBoundsCorner()
{
    // As a half circle the strip has radius width / pi and rises by twice that: width 100 and
    // halfHeight 10 give 73.7.
    return {-halfWidth, halfHeight + 2 * width / kPi, 0};
}

V3 SpriteQuad::rectToSkinWith(const V3& p, float withBend, float withRadius) const
{
    if (isStraight(withBend) || std::fabs(width) < 0.0001f) {
        return p;
    }
    const float g = (p.x + halfWidth) / width * withBend - kPi / 2;
    const float d = withRadius - p.y;
    return {std::cos(g) * d - halfWidth, withRadius + std::sin(g) * d, 0};
}

V3 SpriteQuad::skinToRectWith(const V3& p, float withBend, float withRadius) const
{
    if (isStraight(withBend)) {
        return p;
    }
    const float dy = p.y - withRadius;
    const float dx = p.x + halfWidth;
    const float d = std::sqrt(dy * dy + dx * dx);
    const float phi = std::atan2(dy, dx);
    // Undoes rectToSkinWith: the angle from the fixed end gives x and the distance from the centre
    // gives y. For a negative bend the centre is below, so the fixed end lies at +pi/2.
    const float start = withBend >= 0 ? -kPi / 2 : kPi / 2;
    const float x = -halfWidth + (phi - start) / withBend * width;
    return {x, withBend >= 0 ? withRadius - d : withRadius + d, p.z};
}

V3 SpriteQuad::skinToRectPrevious(const V3& p) const
{
    return bendFrame == vyr->frameCounter ? skinToRectWith(p, previousBend, previousRadius) : skinToRect(p);
}
