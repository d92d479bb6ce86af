#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "core/Matrix4.h"
#include "platform/gfx/GfxTypes.h"

class GfxTexture;

enum class GfxBatchKind : uint8_t { Points, Lines, Triangles };

// What must be equal for two draws to share one submission.
struct GfxBatchKey {
    const GfxTexture* texture = nullptr;
    GfxRenderStates states;
    GfxBatchKind kind = GfxBatchKind::Triangles;

    bool operator==(const GfxBatchKey&) const = default;
};

// Consecutive draws with equal states, gathered into one indexed list of points, lines or triangles.
// Each draw's vertices are moved into world space here and coloured with its texture factor (or keep their own
// colour when the stage takes the diffuse one), so draws with different world transforms and colours still share
// a submission.
class GfxDrawBatch {
public:
    // Both are asked at every draw: defined here, so that callers fold them.
    static GfxBatchKind kindOf(GfxPrimitive type)
    {
        switch (type) {
        case GfxPrimitive::PointList:
            return GfxBatchKind::Points;
        case GfxPrimitive::LineList:
        case GfxPrimitive::LineStrip:
            return GfxBatchKind::Lines;
        default:
            return GfxBatchKind::Triangles;
        }
    }
    // Number of vertices that `primitives` primitives of the type read from a buffer.
    static int64_t verticesRead(GfxPrimitive type, int32_t primitives)
    {
        const int64_t n = primitives;
        switch (type) {
        case GfxPrimitive::PointList:
            return n;
        case GfxPrimitive::LineList:
            return 2 * n;
        case GfxPrimitive::LineStrip:
            return n + 1;
        case GfxPrimitive::TriangleList:
            return 3 * n;
        default:
            return n + 2;
        }
    }

    // Whether draws with the states are coloured by their own vertices rather than by the texture factor.
    static bool takesDiffuse(const GfxRenderStates& states);

    bool empty() const { return vertexCount_ == 0; }
    const GfxBatchKey& key() const { return key_; }
    std::span<const GfxVertex> vertices() const { return {vertices_.data(), vertexCount_}; }
    // The points, lines or triangles as a list of indices into vertices().
    std::span<const uint32_t> indices() const { return {indices_.data(), indexCount_}; }

    void start(const GfxBatchKey& key);
    // Appends the primitives as a list; `source` holds at least verticesRead(type, primitives) vertices.
    void add(GfxPrimitive type, const GfxVertex* source, int32_t primitives, const Matrix4& world, uint32_t factor);
    void clear();

private:
    // The storage keeps its size between frames and only the first counts are in use: a batch gathers thousands
    // of sprites a frame, and every element appended is written once, never cleared first.
    GfxBatchKey key_;
    std::vector<GfxVertex> vertices_;
    std::vector<uint32_t> indices_;
    size_t vertexCount_ = 0;
    size_t indexCount_ = 0;
};
