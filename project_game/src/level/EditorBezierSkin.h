#pragma once
#include "level/EditorBezierPath.h"
#include "media/Quad.h"

class PathStripSkin;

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
    // The skin picker chooses the reference picture.
    SkinField getEditableSkin() override { return skinField(pRefQuad); }

    PathStripSkin* strip() const;
    // The editor's construct action: the object's own construction, then the picture as the reference and a
    // straight path of two vertices as wide as the picture, centred on the object. Without a picture the path
    // stays empty.
    void local_constructWithPicture(Quad* picture);

    int32_t deformSegments = 8;
    bool bSkinMap1to1 = false;
    Quad* pRefQuad = nullptr;
    float skinThicknessScale = 1.0f;
    float skinBulge = 0;
    float skinOffcenter = 0.5f;

private:
    void configureStrip();
};
