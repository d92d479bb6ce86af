#pragma once
#include <cstdint>
#include <vector>

#include "platform/gfx/GfxTypes.h"

// A write-only vertex buffer: callers lock it whole, write every vertex and unlock. Draws read it
// when they are issued, so rewriting it after a draw never changes what that draw shows.
class GfxVertexBuffer {
public:
    explicit GfxVertexBuffer(int32_t count);

    int32_t count() const { return static_cast<int32_t>(vertices_.size()); }
    // The whole buffer for writing; its previous contents are discarded.
    GfxVertex* lock() { return vertices_.data(); }
    void unlock() {}
    const GfxVertex* data() const { return vertices_.data(); }

private:
    std::vector<GfxVertex> vertices_;
};
