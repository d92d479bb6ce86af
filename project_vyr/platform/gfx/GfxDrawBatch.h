#pragma once
#include <cstdint>
#include <vector>

#include "core/Matrix4.h"
#include "platform/gfx/GfxTypes.h"

class GfxTexture;

enum class GfxBatchKind { Points, Lines, Triangles };

// What must be equal for two draws to share one submission.
struct GfxBatchKey {
    GfxRenderStates states;
    const GfxTexture* texture = nullptr;
    GfxBatchKind kind = GfxBatchKind::Triangles;

    bool operator==(const GfxBatchKey&) const = default;
};

// Consecutive draws with equal states, gathered into one indexed list of points, lines or triangles.
// Each draw's vertices are moved into world space here and coloured with its texture factor,
// so draws with different world transforms and colours still share a submission.
class GfxDrawBatch {
public:
    static GfxBatchKind kindOf(GfxPrimitive type);
    // Number of vertices that `primitives` primitives of the type read from a buffer.
    static int64_t verticesRead(GfxPrimitive type, int32_t primitives);

    bool empty() const { return vertices_.empty(); }
    const GfxBatchKey& key() const { return key_; }
    const std::vector<GfxVertex>& vertices() const { return vertices_; }
    // The points, lines or triangles as a list of indices into vertices().
    const std::vector<uint32_t>& indices() const { return indices_; }

    void start(const GfxBatchKey& key);
    // Appends the primitives as a list; `source` holds at least verticesRead(type, primitives) vertices.
    void add(GfxPrimitive type, const GfxVertex* source, int32_t primitives, const Matrix4& world, uint32_t factor);
    void clear();

private:
    // Moves vertices into world space (the fourth column is taken as (0, 0, 0, 1)) and colours them.
    static void transform(GfxVertex* begin, GfxVertex* end, const Matrix4& world, uint32_t factor);
    // Room for `count` more indices, to be written through the pointer: a batch gathers thousands of sprites a
    // frame, so the list grows once per draw, not once per index.
    uint32_t* appendIndices(size_t count);

    GfxBatchKey key_;
    std::vector<GfxVertex> vertices_;
    std::vector<uint32_t> indices_;
};
