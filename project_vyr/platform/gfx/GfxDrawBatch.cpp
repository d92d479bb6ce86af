#include "platform/gfx/GfxDrawBatch.h"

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
    vertices_.clear();
}

void GfxDrawBatch::push(const GfxVertex& v, const Matrix4& world, bool identity, uint32_t factor)
{
    GfxVertex out = v;
    if (!identity) {
        const auto& m = world.m;
        out.x = v.x * m[0] + v.y * m[4] + v.z * m[8] + m[12];
        out.y = v.x * m[1] + v.y * m[5] + v.z * m[9] + m[13];
        out.z = v.x * m[2] + v.y * m[6] + v.z * m[10] + m[14];
    }
    out.color = factor;
    vertices_.push_back(out);
}

void GfxDrawBatch::add(GfxPrimitive type, const GfxVertex* source, int32_t primitives, const Matrix4& world,
                       uint32_t factor)
{
    const bool identity = world == Matrix4{};
    auto put = [&](int32_t i) { push(source[i], world, identity, factor); };
    switch (type) {
    case GfxPrimitive::PointList:
    case GfxPrimitive::LineList:
    case GfxPrimitive::TriangleList:
        for (int64_t i = 0; i < verticesRead(type, primitives); ++i) {
            put(static_cast<int32_t>(i));
        }
        break;
    case GfxPrimitive::LineStrip:
        for (int32_t i = 0; i < primitives; ++i) {
            put(i);
            put(i + 1);
        }
        break;
    case GfxPrimitive::TriangleStrip:
        for (int32_t i = 0; i < primitives; ++i) {
            put(i);
            put(i + 1);
            put(i + 2);
        }
        break;
    case GfxPrimitive::TriangleFan:
        for (int32_t i = 0; i < primitives; ++i) {
            put(0);
            put(i + 1);
            put(i + 2);
        }
        break;
    }
}
