#pragma once
#include "effects/BezierPath.h"
#include "level/EditorBezierPath.h"

class PathStripSkin;
class Quad;

// A level path that draws a textured strip along itself and so serves as scenery: columns along the path,
// the reference picture's height across it, thickened in the middle by the bulge and shifted by the off-centre
// share.
class EditorBezierSkin : public EditorBezierPath {
    VYR_CLASS(EditorBezierSkin)
public:
    static constexpr int32_t kMaxColumns = 4096;

    EditorBezierSkin();

    void addPropertiesTo(PropertyContainer& container) override;
    // A new strip bound to this path.
    void netPostReplicate() override;
    // The path's pass, then the strip's settings.
    void netPostReplicateLate() override;
    void onEditorChanged() override;

    PathStripSkin* strip() const;

    int32_t deformSegments = 8;
    bool bSkinMap1to1 = false;
    Quad* pRefQuad = nullptr;
    float skinThicknessScale = 1.0f;
    float skinBulge = 0;
    float skinOffcenter = 0.5f;

private:
    void configureStrip();

    // The path in its own space, as the strip reads it.
    BezierPath stripPath;
    // The picture argument of the editor's construct action, stored with the values.
    Quad* constructQuad = nullptr;
};
