#include "platform/gfx/GfxDrawBatch.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {

// Room for `count` more elements after the `used` ones, to be written through the pointer.
template <typename T>
T* appendTo(std::vector<T>& storage, size_t& used, size_t count)
{
    const size_t at = used;
    used += count;
    if (used > storage.size()) {
        storage.resize(std::max(used, 2 * storage.size()));
    }
    return storage.data() + at;
}

// Whether the matrix keeps z as it is and moves points within their plane: m[2], m[6], m[8], m[9] and m[14] are 0 and
// m[10] is 1. The bits are tested, all at once rather than with a branch per entry, as every draw asks; a -0
// counts as 0 and a NaN as no number, as when the floats are compared.
bool movesWithinPlane(const std::array<float, 16>& m)
{
    const auto bits = [&m](size_t i) { return std::bit_cast<uint32_t>(m[i]); };
    return ((bits(2) | bits(6) | bits(8) | bits(9) | bits(14)) & 0x7FFFFFFFu) == 0 && bits(10) == 0x3F800000u;
}

// Copies vertices into world space (the fourth column is taken as (0, 0, 0, 1)) and colours them, in one pass:
// with the factor, or with their own colour when `ownColours`.
void moveToWorld(const GfxVertex* source, size_t count, GfxVertex* out, const Matrix4& world, uint32_t factor,
                 bool ownColours)
{
    // A copy of the matrix, which the stores through `out` cannot change: its entries stay in registers.
    const std::array<float, 16> m = world.m;
    if (movesWithinPlane(m)) {
        // The common case of sprites in the plane: z passes through.
        for (const GfxVertex* v = source; v != source + count; ++v, ++out) {
            *out = {v->x * m[0] + v->y * m[4] + m[12],
                    v->x * m[1] + v->y * m[5] + m[13],
                    v->z,
                    ownColours ? v->color : factor,
                    v->u,
                    v->v};
        }
        return;
    }
    for (const GfxVertex* v = source; v != source + count; ++v, ++out) {
        *out = {v->x * m[0] + v->y * m[4] + v->z * m[8] + m[12],
                v->x * m[1] + v->y * m[5] + v->z * m[9] + m[13],
                v->x * m[2] + v->y * m[6] + v->z * m[10] + m[14],
                ownColours ? v->color : factor,
                v->u,
                v->v};
    }
}

}  // namespace

bool GfxDrawBatch::takesDiffuse(const GfxRenderStates& s)
{
    return s.colorArg1 == GfxTextureArg::Diffuse || s.colorArg2 == GfxTextureArg::Diffuse ||
           s.alphaArg1 == GfxTextureArg::Diffuse || s.alphaArg2 == GfxTextureArg::Diffuse;
}

void GfxDrawBatch::start(const GfxBatchKey& key)
{
    key_ = key;
    clear();
}

void GfxDrawBatch::clear()
{
    vertexCount_ = 0;
    indexCount_ = 0;
}

void GfxDrawBatch::add(GfxPrimitive type, const GfxVertex* source, int32_t primitives, const Matrix4& world,
                       uint32_t factor)
{
    // The vertices are copied once; strips and fans become lists through the indices.
    const auto count = static_cast<uint32_t>(verticesRead(type, primitives));
    const auto base = static_cast<uint32_t>(vertexCount_);
    moveToWorld(source, count, appendTo(vertices_, vertexCount_, count), world, factor, takesDiffuse(key_.states));
    const auto n = static_cast<uint32_t>(primitives);
    switch (type) {
    case GfxPrimitive::PointList:
    case GfxPrimitive::LineList:
    case GfxPrimitive::TriangleList: {
        uint32_t* out = appendTo(indices_, indexCount_, count);
        for (uint32_t i = 0; i < count; ++i) {
            out[i] = base + i;
        }
        break;
    }
    case GfxPrimitive::LineStrip: {
        uint32_t* out = appendTo(indices_, indexCount_, 2 * n);
        for (uint32_t i = 0; i < n; ++i) {
            out[2 * i] = base + i;
            out[2 * i + 1] = base + i + 1;
        }
        break;
    }
    case GfxPrimitive::TriangleStrip: {
        uint32_t* out = appendTo(indices_, indexCount_, 3 * n);
        for (uint32_t i = 0; i < n; ++i) {
            out[3 * i] = base + i;
            out[3 * i + 1] = base + i + 1;
            out[3 * i + 2] = base + i + 2;
        }
        break;
    }
    case GfxPrimitive::TriangleFan: {
        uint32_t* out = appendTo(indices_, indexCount_, 3 * n);
        for (uint32_t i = 0; i < n; ++i) {
            out[3 * i] = base;
            out[3 * i + 1] = base + i + 1;
            out[3 * i + 2] = base + i + 2;
        }
        break;
    }
    }
}
