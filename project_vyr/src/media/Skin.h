#pragma once
#include "core/Matrix4.h"
#include "core/V3.h"
#include "core/VyrBase.h"
#include "media/VertexBuffer.h"

class Renderable;

// The appearance a Renderable draws: a size, an origin (the point that lands on the object's position and
// pivots its scale and rotation), a centre for the bounding circle, and the geometry in a vertex buffer.
class Skin : public VyrBase {
    VYR_CLASS(Skin)
public:
    Skin();
    ~Skin() override;

    // Subtracts the origin from the matrix's translation row.
    virtual void applyOrigin(Matrix4& m);
    // -width/2 <= x < width/2 and -height/2 <= y < height/2, z ignored.
    virtual bool isPointInside(const V3& p);
    virtual void draw(Renderable* renderable);
    virtual V3 getBoundsCorner();
    virtual V3 deformPoint(const V3& p) { return p; }
    virtual V3 undeformPoint(const V3& p) { return p; }
    virtual V3 deformPoint2(const V3& p) { return p; }
    virtual V3 undeformPoint2(const V3& p) { return p; }

    // Puts the origin at one of nine points of the box (1 bottom-left .. 9 top-right, 0 and 5 the centre).
    void setAnchor(int32_t anchor);

    V3 origin;
    V3 center;
    VertexBuffer vertexBuffer;
    float width = 0;
    float height = 0;
};
