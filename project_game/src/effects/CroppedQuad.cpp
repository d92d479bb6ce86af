#include "effects/CroppedQuad.h"

#include "core/LerpFunctions.h"

VYR_REGISTER(CroppedQuad, Quad);

namespace {

// One edge moved in by `amount` of `span` from the reference's vertex `from` towards its vertex `to`:
// position and texture coordinate along one axis.
struct EdgeRemap {
    float position;
    float texture;
};

EdgeRemap moveEdge(const Vertex& from, const Vertex& to, float amount, float span, bool alongX)
{
    if (alongX) {
        return {remapClamped(from.x, to.x, 0, span, amount), remapClamped(from.u, to.u, 0, span, amount)};
    }
    return {remapClamped(from.y, to.y, 0, span, amount), remapClamped(from.v, to.v, 0, span, amount)};
}

} // namespace

void CroppedQuad::setFromQuad(const Quad* quad)
{
    reference = quad;
    copyTextureFrom(*quad);
    Skin::setAnchor(6);
}

void CroppedQuad::cropX(float from, float to)
{
    const Vertex* ref = reference->vertexBuffer.pVertices.get();
    Vertex* v = vertexBuffer.pVertices.get();
    const EdgeRemap left = moveEdge(ref[0], ref[1], from, reference->width, true);
    const EdgeRemap right = moveEdge(ref[1], ref[0], to, reference->width, true);
    for (int i : {0, 2}) {
        v[i].x = left.position;
        v[i].u = left.texture;
    }
    for (int i : {1, 3}) {
        v[i].x = right.position;
        v[i].u = right.texture;
    }
    vertexBuffer.upload();
}

void CroppedQuad::cropY(float from, float to)
{
    const Vertex* ref = reference->vertexBuffer.pVertices.get();
    Vertex* v = vertexBuffer.pVertices.get();
    const EdgeRemap top = moveEdge(ref[0], ref[2], from, reference->height, false);
    const EdgeRemap bottom = moveEdge(ref[2], ref[0], to, reference->height, false);
    for (int i : {0, 1}) {
        v[i].y = top.position;
        v[i].v = top.texture;
    }
    for (int i : {2, 3}) {
        v[i].y = bottom.position;
        v[i].v = bottom.texture;
    }
    vertexBuffer.upload();
}
