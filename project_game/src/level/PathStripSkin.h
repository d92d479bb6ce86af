#pragma once
#include <cstdint>

#include "effects/VertexPairQuad.h"

class EditorBezierPath;

// A strip laid along a whole level path, with a thickness scale, a bulge in the middle and an off-centre
// share; the owner sets the fields and calls `applySettings` after each change. Without a reference quad
// it builds nothing. The columns stand where the level path's own evaluation puts them, by its stored length.
class PathStripSkin : public VertexPairQuad {
    VYR_CLASS(PathStripSkin)
public:
    explicit PathStripSkin(const EditorBezierPath* _path = nullptr);

    // Texture, rectangle and the knots' texture coordinates from the frame (the array sized to the knot count), then
    // `build`.
    void setFromQuad(const Quad* quad);
    // The vertex array resized to the knot count, the texture coordinates redone, then `build`.
    void applySettings();
    void build();
    // Inside the skin's rectangle and closer than half the thickness to the middle of a knot pair.
    bool isPointInside(const V3& p) override;

    const EditorBezierPath* path = nullptr;
    const Quad* pRefQuad = nullptr;
    int32_t deformSegments = 8;
    bool bSkinMap1to1 = false;
    float skinThicknessScale = 1;
    float skinBulge = 0;
    float skinOffcenter = 0.5f;

private:
    void mapTexture();
};
