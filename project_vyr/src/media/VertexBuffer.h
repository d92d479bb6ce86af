#pragma once
#include <cstdint>
#include <memory>

#include "core/Color.h"
#include "core/VyrBase.h"
#include "platform/gfx/GfxVertexBuffer.h"

class GfxDevice;
class Texture;

// 24 bytes: position, colour, texture coordinates.
using Vertex = GfxVertex;

// Vertices in memory that callers write, and a write-only device buffer of the same size that receives
// them on upload. Draws take their colour from vertex 0 of the memory copy, as the texture factor.
class VertexBuffer : public VyrBase {
    VYR_CLASS(VertexBuffer)
public:
    enum PrimitiveType { POINTLIST, LINELIST, LINESTRIP, TRIANGLELIST, TRIANGLESTRIP, TRIANGLEFAN };

    VertexBuffer() = default;
    explicit VertexBuffer(int32_t count);
    ~VertexBuffer() override;

    // A new count discards the contents; the same count keeps them.
    void resize(int32_t count);
    void createDXobject();
    // Copies the memory vertices into the device buffer.
    void upload();
    // The colour of vertex 0 (what draws use); with `all` every vertex, uploaded.
    void setColor(UColor color, bool all);
    // Draws `count` vertices from `first` (a negative count: to the end) with the texture or none.
    void draw(Texture* texture, int32_t type, int32_t first, int32_t count);

    std::unique_ptr<Vertex[]> pVertices;
    int32_t vertices = 0;
    std::unique_ptr<GfxVertexBuffer> dxVBuffer;

private:
    void drawRange(GfxDevice& dev, int32_t type, int32_t first, int32_t count);
};
