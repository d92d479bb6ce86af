/*
 * Holds the box arithmetic of the base skin around its origin and centre; its draw does nothing
 * and is left to subclasses.
 */
#include "media/Skin.h"

VYR_REGISTER(Skin, VyrBase);

Skin::Skin() = default;

Skin::~Skin() = default;

void Skin::applyOrigin(Matrix4& m)
{
    m.m[12] -= origin.x;
    m.m[13] -= origin.y;
    m.m[14] -= origin.z;
}

bool Skin::isPointInside(const V3& p)
{
    return -width / 2 <= p.x && p.x < width / 2 && -height / 2 <= p.y && p.y < height / 2;
}

void Skin::draw(Renderable*) {}

V3 Skin::getBoundsCorner()
{
    return {center.x + width / 2, center.y + height / 2, center.z};
}

void Skin::setAnchor(int32_t anchor)
{
    // Offsets in halves of the size; anchors outside 0..9 act as 0.
    static constexpr int kOffsets[10][2] = {{0, 0},  {-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                            {0, 0},  {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
    const int index = anchor >= 0 && anchor <= 9 ? anchor : 0;
    // Uses the size and centre of this moment, so set them before the anchor. With the centre at
    // (0, 0) and a size of 20 by 10, anchor 9 has offsets {1, 1} and gives the origin (10, 5).
    origin = V3(center.x + static_cast<float>(kOffsets[index][0]) * width / 2,
                center.y + static_cast<float>(kOffsets[index][1]) * height / 2, center.z);
}
