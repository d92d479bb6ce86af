#include "platform/gfx/GfxDrawBatch.h"

#include <algorithm>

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

}  // namespace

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
    transform(source, count, appendTo(vertices_, vertexCount_, count), world, factor);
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

void GfxDrawBatch::transform(const GfxVertex* source, size_t count, GfxVertex* out, const Matrix4& world,
                             uint32_t factor)
{
    const auto& m = world.m;
    const bool affine2d = m[2] == 0 && m[6] == 0 && m[8] == 0 && m[9] == 0 && m[10] == 1 && m[14] == 0;
    if (affine2d) {
        // The common case of sprites in the plane: z passes through.
        for (const GfxVertex* v = source; v != source + count; ++v, ++out) {
            *out = {v->x * m[0] + v->y * m[4] + m[12], v->x * m[1] + v->y * m[5] + m[13], v->z, factor, v->u, v->v};
        }
        return;
    }
    for (const GfxVertex* v = source; v != source + count; ++v, ++out) {
        *out = {v->x * m[0] + v->y * m[4] + v->z * m[8] + m[12],
                v->x * m[1] + v->y * m[5] + v->z * m[9] + m[13],
                v->x * m[2] + v->y * m[6] + v->z * m[10] + m[14],
                factor,
                v->u,
                v->v};
    }
}
