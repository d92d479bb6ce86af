#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "media/Skin.h"

class BezierPath;
class Quad;
class Texture;

// A deformable textured grid of knotsX x knotsY knots drawn as one triangle strip per pair of neighbouring
// rows. Columns run along the strip's length, rows across it; row 0 is the A side (+y in the flat layout).
// A shape is built from a per-column thickness profile and one shape function (flat, arc, ring or a bend
// along a curve); animated meshes freeze the shape once and add waves and ripples to the frozen copy every
// frame. Every peer builds the same mesh from the same parameters; the mesh itself is never sent.
class MeshSkin : public Skin {
public:
    MeshSkin();
    ~MeshSkin() override;

    // Allocates the grid; the same size keeps the knots and only resets the thickness profile and offsets.
    void init(int32_t _knotsX, int32_t _knotsY);
    // Texture, texture rectangle and size from a frame; knots get white and the rectangle's coordinates.
    void setFromQuad(const Quad* quad, bool mirrorU, bool mirrorV, bool rotate90);
    // An untextured layout of the given size.
    void setTextureRect(float w, float h);
    // Recomputes every knot's texture coordinates: a positive length tiles the whole texture
    // (length / size repeats), zero or a negative one keeps the reference rectangle shifted by the offset.
    void setTextureMapping(float offsetU, float offsetV, float lengthU, float lengthV, bool rotate90);

    // Thickness profile: each call multiplies or adds, so calls compose; the shape functions read it.
    void scaleThickness(float start, float end, float bulge);
    void setOffCenter(float x);
    void addCosineBumpA(float centre, float bumpWidth, float amount, float fadeInFrom, float fadeInTo,
                        float fadeOutFrom, float fadeOutTo);
    void addCosineBumpB(float centre, float bumpWidth, float amount, float fadeInFrom, float fadeInTo,
                        float fadeOutFrom, float fadeOutTo);

    // Shapes: each rewrites every knot position and sets the skin's centre, extents and origin.
    // A negative width or height takes the rectangle's.
    void resetGrid(float w, float h);
    void bendToArc(float angle);
    void wrapToRing(float innerRadius, float outerRadius);
    // Along the distances from..to of a path (each limited to min..max), column 0 on the origin.
    void bendAlongPath(const BezierPath& path, float fromDistance, float toDistance, float minDistance,
                       float maxDistance);
    void bendAlongWholePath(const BezierPath& path);
    // Along one cubic curve from the origin, with absolute positions.
    void bendAlongCurve(const V3& startHandle, const V3& endPoint, const V3& endHandle);
    void setColumnLine(int32_t column, const V3& from, const V3& to);
    void setColumnVertices(int32_t column, const Vertex& a, const Vertex& b);

    void freezeGrid();
    // Fatal when the mesh was not frozen since its last resizing init.
    void unfreezeGrid();
    // The eight factors are x and y amplitudes at the corners: first column and row, last column and
    // first row, first column and last row, last column and row.
    void applyWave(float phase, float amplitude, float columnPhase, float rowPhase, float ax00, float ay00,
                   float ax10, float ay10, float ax01, float ay01, float ax11, float ay11);
    // Pushes knots radially from the centre, measured on the undeformed rectangle; radius 0 means no falloff.
    void applyRipple(const V3& centre, float phase, float amplitude, float wavelength, float radius,
                     bool positiveOnly);
    // Copies the knots into the vertex buffer and uploads it.
    void updateVertexBuffer();
    // Origin on the deformed point of one of the rectangle's keypad anchors (0 to 9).
    void setAnchorOnMesh(int32_t anchor);
    // Origin on the spine of the last path or curve bend at t (0..1).
    void placeOnSpine(float t);

    // Whether the point lies on the mesh as it is deformed.
    bool isPointInside(const V3& p) override;
    void draw(Renderable* owner) override;
    // Rectangle point to mesh point; beyond the rectangle it extrapolates from the border cell.
    V3 deformPoint(const V3& p) override;
    // Mesh point to rectangle point; a point on no cell gives (width/2 + 1, height/2 + 1, 0).
    V3 undeformPoint(const V3& p) override;

    Vertex& knot(int32_t column, int32_t row) { return knots[static_cast<size_t>(row * knotsX + column)]; }

    std::vector<Vertex> knots;
    Texture* texture = nullptr;
    float texU0 = 0;
    float texV0 = 0;
    float texU1 = 1;
    float texV1 = 1;
    // The undeformed rectangle (the layout size), apart from the skin's extents.
    float rectWidth = 0;
    float rectHeight = 0;
    float frozenWidth = 0;
    float frozenHeight = 0;
    std::unique_ptr<Vertex[]> frozenGrid;
    std::vector<float> thicknessA;
    std::vector<float> thicknessB;
    std::vector<float> offsets;
    std::vector<V3> spine;
    int32_t knotsX = 0;
    int32_t knotsY = 0;
    int32_t cellsY = 0;
    int32_t cellsX = 0;

private:
    float columnFraction(int32_t column) const;
    float rowFraction(int32_t row) const;
    // Places column c across the point p with heading h and records the spine point.
    void placeColumnAcross(int32_t column, const V3& p, float heading);
    // Centre and extents after a bend along a curve.
    void recomputeBounds();
    // Weight of the cosine bump at t, with its fades; 0 outside the window.
    static float cosineBump(float t, float centre, float bumpWidth, float amount, float fadeInFrom, float fadeInTo,
                            float fadeOutFrom, float fadeOutTo);
    // Columns placed by a distance along a curve: `locate` gives the point and heading at a distance.
    template <class Locate>
    void bendByDistance(Locate locate, bool relative);
};
