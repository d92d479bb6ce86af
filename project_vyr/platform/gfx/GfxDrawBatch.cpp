#include "platform/gfx/GfxDrawBatch.h"

#include <algorithm>

GfxBatchKind GfxDrawBatch::kindOf(GfxPrimitive type)
{
    switch (type) {
    case GfxPrimitive::PointList: return GfxBatchKind::Points;
    case GfxPrimitive::LineList:
    case GfxPrimitive::LineStrip: return GfxBatchKind::Lines;
    default: return GfxBatchKind::Triangles;
    }
}

int64_t GfxDrawBatch::verticesRead(GfxPrimitive type, int32_t primitives)
{
    const int64_t n = primitives;
    switch (type) {
    case GfxPrimitive::PointList: return n;
    case GfxPrimitive::LineList: return 2 * n;
    case GfxPrimitive::LineStrip: return n + 1;
    case GfxPrimitive::TriangleList: return 3 * n;
    default: return n + 2;
    }
}

void GfxDrawBatch::start(const GfxBatchKey& key)
{
    key_ = key;
    clear();
}

void GfxDrawBatch::clear()
{
    vertices_.clear();
    indices_.clear();
}

void GfxDrawBatch::add(GfxPrimitive type, const GfxVertex* source, int32_t primitives, const Matrix4& world,
                       uint32_t factor)
{
    // The vertices are copied once; strips and fans become lists through the indices.
    const auto count = static_cast<uint32_t>(verticesRead(type, primitives));
    const auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), source, source + count);
    transform(vertices_.data() + base, vertices_.data() + vertices_.size(), world, factor);
    const auto n = static_cast<uint32_t>(primitives);
    switch (type) {
    case GfxPrimitive::PointList:
    case GfxPrimitive::LineList:
    case GfxPrimitive::TriangleList: {
        uint32_t* out = appendIndices(count);
        for (uint32_t i = 0; i < count; ++i) {
            out[i] = base + i;
        }
        break;
    }
    case GfxPrimitive::LineStrip: {
        uint32_t* out = appendIndices(2 * n);
        for (uint32_t i = 0; i < n; ++i) {
            out[2 * i] = base + i;
            out[2 * i + 1] = base + i + 1;
        }
        break;
    }
    case GfxPrimitive::TriangleStrip: {
        uint32_t* out = appendIndices(3 * n);
        for (uint32_t i = 0; i < n; ++i) {
            out[3 * i] = base + i;
            out[3 * i + 1] = base + i + 1;
            out[3 * i + 2] = base + i + 2;
        }
        break;
    }
    case GfxPrimitive::TriangleFan: {
        uint32_t* out = appendIndices(3 * n);
        for (uint32_t i = 0; i < n; ++i) {
            out[3 * i] = base;
            out[3 * i + 1] = base + i + 1;
            out[3 * i + 2] = base + i + 2;
        }
        break;
    }
    }
}

uint32_t* GfxDrawBatch::appendIndices(size_t count)
{
    const size_t at = indices_.size();
    indices_.resize(at + count);
    return indices_.data() + at;
}

void GfxDrawBatch::transform(GfxVertex* begin, GfxVertex* end, const Matrix4& world, uint32_t factor)
{
    const auto& m = world.m;
    const bool affine2d = m[2] == 0 && m[6] == 0 && m[8] == 0 && m[9] == 0 && m[10] == 1 && m[14] == 0;
    for (GfxVertex* v = begin; v != end; ++v) {
        const float x = v->x;
        const float y = v->y;
        if (affine2d) {
            // The common case of sprites in the plane: z passes through.
            v->x = x * m[0] + y * m[4] + m[12];
            v->y = x * m[1] + y * m[5] + m[13];
        } else {
            const float z = v->z;
            v->x = x * m[0] + y * m[4] + z * m[8] + m[12];
            v->y = x * m[1] + y * m[5] + z * m[9] + m[13];
            v->z = x * m[2] + y * m[6] + z * m[10] + m[14];
        }
        v->color = factor;
    }
}
