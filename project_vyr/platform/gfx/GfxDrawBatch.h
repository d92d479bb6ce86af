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

// Consecutive draws with equal states, gathered into one list of points, lines or triangles.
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

    void start(const GfxBatchKey& key);
    // Appends the primitives as a list; `source` holds at least verticesRead(type, primitives) vertices.
    void add(GfxPrimitive type, const GfxVertex* source, int32_t primitives, const Matrix4& world, uint32_t factor);
    void clear() { vertices_.clear(); }

private:
    void push(const GfxVertex& v, const Matrix4& world, bool identity, uint32_t factor);

    GfxBatchKey key_;
    std::vector<GfxVertex> vertices_;
};
