/*
 * Shows part of another quad by moving the edges of its own four vertices and their texture
 * coordinates together. setFromQuad must come first, and the reference must stay alive, because
 * every crop reads its vertices and size again. Crops therefore replace earlier ones on the same
 * axis instead of adding up, and a crop on one axis leaves the other as it was.
 */
#include "effects/CroppedQuad.h"

#include "core/LerpFunctions.h"

VYR_REGISTER(CroppedQuad, Quad);

void CroppedQuad::setFromQuad(const Quad* quad)
{
    reference = quad;
    pTexture = quad->pTexture;
    uvLeft = quad->uvLeft;
    uvTop = quad->uvTop;
    uvRight = quad->uvRight;
    uvBottom = quad->uvBottom;
    updateSizeFromTexture();
    Skin::setAnchor(6);
}

void CroppedQuad::cropX(float from, float to)
{
    crop(true, from, to);
}

void CroppedQuad::cropY(float from, float to)
{
    crop(false, from, to);
}

void CroppedQuad::crop(bool alongX, float from, float to)
{
    // Vertices 0 and 2 are the left edge, 1 and 3 the right; 0 and 1 the top, 2 and 3 the bottom.
    const int nearEdge[2] = {0, alongX ? 2 : 1};
    const int farEdge[2] = {alongX ? 1 : 2, 3};
    const Vertex* ref = reference->vertexBuffer.pVertices.get();
    // Vertex 0 lies on both near edges, so it supplies the near coordinate for either axis.
    const Vertex& nearRef = ref[0];
    const Vertex& farRef = ref[farEdge[0]];
    const float span = alongX ? reference->width : reference->height;
    auto move = [&](const int (&edge)[2], const Vertex& a, const Vertex& b, float amount) {
        for (int i : edge) {
            Vertex& v = vertexBuffer.pVertices[static_cast<size_t>(i)];
            if (alongX) {
                v.x = remapClamped(a.x, b.x, 0, span, amount);
                v.u = remapClamped(a.u, b.u, 0, span, amount);
            } else {
                v.y = remapClamped(a.y, b.y, 0, span, amount);
                v.v = remapClamped(a.v, b.v, 0, span, amount);
            }
        }
    };
    // With a reference from x = -50 to 50, a from of 25 puts the left edge at -25 and a to of 10
    // puts the right edge at 40. Amounts beyond the span stop at the opposite edge.
    move(nearEdge, nearRef, farRef, from);
    move(farEdge, farRef, nearRef, to);
    vertexBuffer.upload();
}
