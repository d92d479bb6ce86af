/*
 * Sizes a pair of vertex stores, fills one from the other and issues the draws. Callers resize,
 * write pVertices, upload and then draw; a write that is not uploaded never reaches the device,
 * except the colour of vertex 0, which draw reads from memory. A textured draw may call draw again
 * without a texture for the debug overlays. The engine-wide counters for vertices and buffer
 * writes are updated along the way.
 */
#include "media/VertexBuffer.h"

#include <algorithm>
#include <new>

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Vyr.h"
#include "media/Texture.h"
#include "media/VyrGraphics.h"

VYR_REGISTER(VertexBuffer, VyrBase);

namespace {

GfxDevice& device()
{
    return *vyr->pVyrGraphics->dxDevice;
}

} // namespace

VertexBuffer::VertexBuffer(int32_t count)
{
    resize(count);
}

VertexBuffer::~VertexBuffer() = default;

void VertexBuffer::resize(int32_t count)
{
    if (count == vertices) {
        return;
    }
    // Both stores go before the new count is set. A count of 0 or less leaves both null, which is
    // why upload, setColor and draw first test for vertices < 1.
    dxVBuffer.reset();
    pVertices.reset();
    vertices = count;
    if (count > 0) {
        pVertices = std::make_unique<Vertex[]>(static_cast<size_t>(count));
        createDXobject();
    }
}

void VertexBuffer::createDXobject()
{
    // The device keeps its vertices in the process's memory, whose lack is the one way to fail here.
    try {
        dxVBuffer = device().createVertexBuffer(vertices);
    } catch (const std::bad_alloc&) {
        failedCall(VyrGraphics::kResultOutOfMemory,
                   "vyr->pVyrGraphics->dxDevice->CreateVertexBuffer( vertices * sizeof(Vertex), D3DUSAGE_WRITEONLY, "
                   "D3DFVF_VYRVERTEX, D3DPOOL_MANAGED, &dxVBuffer, NULL)",
                   VYR_LABEL, __FILE__, __LINE__);
    }
}

void VertexBuffer::upload()
{
    if (vertices < 1 || !dxVBuffer) {
        return;
    }
    Vertex* target = dxVBuffer->lock();
    // The whole array is copied however little of it changed, and each call adds one to
    // vbufferWrites.
    std::copy(pVertices.get(), pVertices.get() + vertices, target);
    dxVBuffer->unlock();
    ++vyr->vbufferWrites;
}

void VertexBuffer::setColor(UColor color, bool all)
{
    if (vertices < 1) {
        return;
    }
    // Without `all` no upload is needed, because draw passes this colour from memory to the
    // device.
    pVertices[0].color = color;
    if (all) {
        for (int32_t i = 0; i < vertices; ++i) {
            pVertices[i].color = color;
        }
        upload();
    }
}

void VertexBuffer::drawRange(GfxDevice& dev, int32_t type, int32_t first, int32_t count)
{
    GfxPrimitive primitive = GfxPrimitive::PointList;
    int32_t primitives = 0;
    // Vertices become primitives here: 6 of them make 3 separate lines, 5 joined lines, 2 separate
    // triangles, or 4 triangles as a strip or fan. The divisions drop a remainder, so 7 vertices
    // in a triangle list still make 2.
    switch (type) {
    case POINTLIST: primitive = GfxPrimitive::PointList; primitives = count; break;
    case LINELIST: primitive = GfxPrimitive::LineList; primitives = count / 2; break;
    case LINESTRIP: primitive = GfxPrimitive::LineStrip; primitives = count - 1; break;
    case TRIANGLELIST: primitive = GfxPrimitive::TriangleList; primitives = count / 3; break;
    case TRIANGLESTRIP: primitive = GfxPrimitive::TriangleStrip; primitives = count - 2; break;
    case TRIANGLEFAN: primitive = GfxPrimitive::TriangleFan; primitives = count - 2; break;
    default: VYR_FATAL(u"Unknown primitive type %d", type);
    }
    dev.setStreamSource(dxVBuffer.get());
    dev.drawPrimitive(primitive, first, primitives);
}

void VertexBuffer::draw(Texture* texture, int32_t type, int32_t first, int32_t count)
{
    if (vertices < 1) {
        return;
    }
    if (count < 0) {
        // With 10 vertices and first = 4, this draws the last 6.
        count = vertices - first;
    }
    vyr->vertices += count;
    GfxDevice& dev = device();
    bool blendSwitchedOff = false;
    if (texture == nullptr) {
        dev.setTexture(nullptr);
    } else {
        texture->bind();
        // Blending is switched off only if it was on, so the restore after the draw never turns on
        // a state that was off before.
        if (!texture->bHasAlpha && dev.renderStates().alphaBlend) {
            dev.renderStates().alphaBlend = false;
            blendSwitchedOff = true;
        }
    }
    // In a mask pass the white factor set by VyrGraphics::setGlobalRenderState must stay, so the
    // vertex colour is not applied.
    if (!vyr->pVyrGraphics->bMaskPass) {
        dev.setTextureFactor(pVertices[0].color);
    }
    drawRange(dev, type, first, count);
    // This return also ends the recursion: the overlays below draw with a null texture and so
    // never start overlays of their own.
    if (texture == nullptr) {
        return;
    }
    if (blendSwitchedOff) {
        dev.renderStates().alphaBlend = true;
    }
    // The overlays are ordinary untextured draws of the same range, counted, under the object's own stage: an
    // operation that selects the texture selects the device's white instead, one that modulates takes vertex 0.
    if ((vyr->debugLevel & 0x40) != 0) {
        // Overdraw: the same range again in the colour 0x40FFFFFF; its two uploads are not counted.
        const UColor remembered = pVertices[0].color;
        setColor(0x40FFFFFF, true);
        draw(nullptr, type, first, count);
        setColor(remembered, true);
        vyr->vbufferWrites -= 2;
    }
    if ((vyr->debugLevel & 0x8) != 0) {
        draw(nullptr, LINESTRIP, first, count);
    }
}
