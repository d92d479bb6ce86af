/*
 * Keeps a grid of knots, shapes it into strips, arcs, rings or curves, and draws it as triangle
 * strips. Call init first, then set the texture and rectangle, then adjust the thickness and
 * offset profiles, because the shaping methods read all of these. Waves and ripples are added to
 * the shaped knots, and updateVertexBuffer copies the result into the buffer that draw uses.
 * Points can be carried from the flat rectangle onto the bent mesh and back, which serves anchors
 * and hit tests.
 */
#include "effects/MeshSkin.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "effects/BezierPath.h"
#include "media/Quad.h"
#include "media/Renderable.h"
#include "core/MathConstants.h"

namespace {

// Not clamped: a t outside 0 to 1 extrapolates, which happens when column offsets push a fraction
// past an end.
float lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

// The value at (s, t) of the bilinear patch with v00 at (0, 0), v10 at (1, 0), v01 at (0, 1), v11 at (1, 1).
float bilinear(float v00, float v10, float v01, float v11, float s, float t)
{
    return lerp(lerp(v00, v10, s), lerp(v01, v11, s), t);
}

// One texture axis of a mapping: the span and offset, negated when the reference rectangle runs backwards;
// a positive span tiles from the offset, otherwise the reference range is kept and shifted.
std::pair<float, float> mappedRange(float span, float offset, float ref0, float ref1)
{
    // For a reference running from 1 to 0, a span of 2 and an offset of 0.25 give -0.25 to -2.25,
    // so a mirrored texture stays mirrored.
    const float sign = ref0 > ref1 ? -1.0f : 1.0f;
    const float s = span * sign;
    const float o = offset * sign;
    if (span > 0) {
        return {o, o + s};
    }
    return {ref0 + o, ref1 + o};
}

// Solves p = o + a (e1 - o) + b (e2 - o) in the triangle's plane; false for a degenerate triangle.
bool barycentric(const V3& p, const V3& o, const V3& e1, const V3& e2, float& a, float& b)
{
    const V3 u = e1 - o;
    const V3 v = e2 - o;
    const V3 d = p - o;
    const float uu = u.dot(u);
    const float uv = u.dot(v);
    const float vv = v.dot(v);
    // The determinant is the squared area of the parallelogram spanned by u and v, so it nears 0
    // when the corners lie on one line and the divisions below would fail.
    const float det = uu * vv - uv * uv;
    if (std::fabs(det) <= 0.00001f) {
        return false;
    }
    const float du = d.dot(u);
    const float dv = d.dot(v);
    a = (vv * du - uv * dv) / det;
    b = (uu * dv - uv * du) / det;
    // Points on an edge count as inside. a and b are filled in for outside points too, so use them
    // only after true.
    return a >= 0 && b >= 0 && a + b <= 1;
}

V3 positionOf(const Vertex& v)
{
    return {v.x, v.y, v.z};
}

void setPosition(Vertex& v, const V3& p)
{
    v.x = p.x;
    v.y = p.y;
    v.z = p.z;
}

} // namespace

MeshSkin::MeshSkin() = default;

MeshSkin::~MeshSkin() = default;

// Runs from 0 at the first column to 1 at the last: with 5 knots, column 2 is at 0.5. The minimum
// of 2 knots checked in init keeps the divisor above 0.
float MeshSkin::columnFraction(int32_t column) const
{
    return static_cast<float>(column) / static_cast<float>(knotsX - 1);
}

float MeshSkin::rowFraction(int32_t row) const
{
    return static_cast<float>(row) / static_cast<float>(knotsY - 1);
}

// Calling this again with the same size keeps the knots, spine and frozen grid, and only resets
// the thickness and offset profiles to neutral. A new size rebuilds everything.
void MeshSkin::init(int32_t _knotsX, int32_t _knotsY)
{
    if (_knotsX != knotsX || _knotsY != knotsY) {
        knots.clear();
        // The frozen copy has the old knot count, so unfreezeGrid would read past its end if it
        // were kept.
        frozenGrid.reset();
        VYR_CHECK(_knotsX >= 2 && _knotsY >= 2);
        knotsX = _knotsX;
        knotsY = _knotsY;
        cellsY = knotsY - 1;
        cellsX = knotsX - 1;
        // Each row of cells is a strip with two vertices per column: 4 by 3 knots need 4 * 2 * 2 =
        // 16 vertices.
        vertexBuffer.resize(knotsX * cellsY * 2);
        knots.resize(static_cast<size_t>(knotsX * knotsY));
        spine.assign(static_cast<size_t>(knotsX), V3());
    }
    thicknessA.assign(static_cast<size_t>(knotsX), 1.0f);
    thicknessB.assign(static_cast<size_t>(knotsX), 1.0f);
    offsets.assign(static_cast<size_t>(knotsX), 0.0f);
}

// Takes the quad's texture, size and texture corners and spreads them over the knots; positions
// stay as they are. The grid must have its size from init already.
void MeshSkin::setFromQuad(const Quad* quad, bool mirrorU, bool mirrorV, bool rotate90)
{
    texture = quad->pTexture;
    texU0 = quad->uvLeft;
    texV0 = quad->uvTop;
    texU1 = quad->uvRight;
    texV1 = quad->uvBottom;
    // With a quarter turn the image's height runs along the columns, so the two sizes trade
    // places.
    rectWidth = rotate90 ? quad->height : quad->width;
    rectHeight = rotate90 ? quad->width : quad->height;
    // The swapped corners are stored, so setTextureMapping later sees the reversed range and keeps
    // the mirroring.
    if (mirrorU) {
        std::swap(texU0, texU1);
    }
    if (mirrorV) {
        std::swap(texV0, texV1);
    }
    for (int32_t r = 0; r < knotsY; ++r) {
        for (int32_t c = 0; c < knotsX; ++c) {
            Vertex& k = knot(c, r);
            const float tc = columnFraction(c);
            const float tr = rowFraction(r);
            k.color = 0xFFFFFFFF;
            k.u = rotate90 ? lerp(texU1, texU0, tr) : lerp(texU0, texU1, tc);
            k.v = lerp(texV0, texV1, rotate90 ? tc : tr);
        }
    }
}

// Gives the mesh a size without an image: no texture, and coordinates from 0 to 1 over the whole
// grid. The shaping methods need this rectangle even when nothing is textured.
void MeshSkin::setTextureRect(float w, float h)
{
    texture = nullptr;
    texU0 = 0;
    texV0 = 0;
    texU1 = 1;
    texV1 = 1;
    rectWidth = w;
    rectHeight = h;
    for (int32_t r = 0; r < knotsY; ++r) {
        for (int32_t c = 0; c < knotsX; ++c) {
            Vertex& k = knot(c, r);
            k.color = 0xFFFFFFFF;
            k.u = columnFraction(c);
            k.v = rowFraction(r);
        }
    }
}

// Rewrites only the texture coordinates, using the corners and rectangle set before. The lengths
// are in rectangle units: a lengthU of 300 on a width of 100 spans 3 units of u. A length of 0
// keeps the stored range and shifts it by the offset. The rectangle's sides must not be 0.
void MeshSkin::setTextureMapping(float offsetU, float offsetV, float lengthU, float lengthV, bool rotate90)
{
    float su = lengthU / rectWidth;
    float ou = offsetU;
    float sv = lengthV / rectHeight;
    float ov = offsetV;
    // After a quarter turn u follows the rows and v the columns, so spans and offsets change
    // places before the ranges are built.
    if (rotate90) {
        std::swap(su, sv);
        std::swap(ou, ov);
    }
    const auto [uStart, uEnd] = mappedRange(su, ou, texU0, texU1);
    const auto [vStart, vEnd] = mappedRange(sv, ov, texV0, texV1);
    for (int32_t r = 0; r < knotsY; ++r) {
        for (int32_t c = 0; c < knotsX; ++c) {
            Vertex& k = knot(c, r);
            const float tc = columnFraction(c);
            const float tr = rowFraction(r);
            k.u = rotate90 ? lerp(uEnd, uStart, tr) : lerp(uStart, uEnd, tc);
            k.v = lerp(vStart, vEnd, rotate90 ? tc : tr);
        }
    }
}

// Multiplies into the existing profile, so repeated calls compound until init resets it.
void MeshSkin::scaleThickness(float start, float end, float bulge)
{
    for (int32_t c = 0; c < knotsX; ++c) {
        const float t = columnFraction(c);
        // The sine is 0 at both ends, so bulge leaves them alone: start 1, end 0 and bulge 1 give
        // 0.5 * 2 = 1 in the middle.
        const float f = lerp(start, end, t) * (bulge * std::sin(kPi * t) + 1);
        thicknessA[static_cast<size_t>(c)] *= f;
        thicknessB[static_cast<size_t>(c)] *= f;
    }
}

// Moves thickness from one side to the other: on a neutral profile x = 0.25 gives 0.75 and 1.25,
// so the total stays 2.
void MeshSkin::setOffCenter(float x)
{
    for (int32_t c = 0; c < knotsX; ++c) {
        thicknessA[static_cast<size_t>(c)] *= 1 - x;
        thicknessB[static_cast<size_t>(c)] *= 1 + x;
    }
}

// A smooth hump that is 0 at both edges and reaches amount at the centre. With centre 0.5, width
// 0.4 and amount 1, t = 0.4 gives 0.5.
float MeshSkin::cosineBump(float t, float centre, float bumpWidth, float amount, float fadeInFrom, float fadeInTo,
                           float fadeOutFrom, float fadeOutTo)
{
    const float lo = centre - bumpWidth / 2;
    const float hi = centre + bumpWidth / 2;
    // A width of 0 or less also ends here, before the division by hi - lo.
    if (!(lo < t && t < hi)) {
        return 0;
    }
    float w = amount * (1 - std::cos(kTwoPi * (t - lo) / (hi - lo))) * 0.5f;
    // A fadeInTo of 0 or less switches this fade off, as a fadeOutFrom of 1 or more does for the
    // other.
    if (fadeInTo > 0 && fadeInTo > t) {
        w *= std::clamp((t - fadeInFrom) / (fadeInTo - fadeInFrom), 0.0f, 1.0f);
    }
    if (fadeOutFrom < 1 && fadeOutFrom < t) {
        w *= std::clamp(1 - (t - fadeOutFrom) / (fadeOutTo - fadeOutFrom), 0.0f, 1.0f);
    }
    return w;
}

// Scales both sides by 1 + w, so a positive amount thickens the mesh and an amount of -1 pinches
// it to nothing at the centre.
void MeshSkin::addCosineBumpA(float centre, float bumpWidth, float amount, float fadeInFrom, float fadeInTo,
                              float fadeOutFrom, float fadeOutTo)
{
    for (int32_t c = 0; c < knotsX; ++c) {
        const float w = cosineBump(columnFraction(c), centre, bumpWidth, amount, fadeInFrom, fadeInTo, fadeOutFrom,
                                   fadeOutTo);
        thicknessA[static_cast<size_t>(c)] *= 1 + w;
        thicknessB[static_cast<size_t>(c)] *= 1 + w;
    }
}

// Slides columns along the mesh instead of thickening it. The offsets add up over calls; they
// count as fractions of the length in resetGrid and the bends, but as radians in wrapToRing.
void MeshSkin::addCosineBumpB(float centre, float bumpWidth, float amount, float fadeInFrom, float fadeInTo,
                              float fadeOutFrom, float fadeOutTo)
{
    for (int32_t c = 0; c < knotsX; ++c) {
        offsets[static_cast<size_t>(c)] += cosineBump(columnFraction(c), centre, bumpWidth, amount, fadeInFrom,
                                                      fadeInTo, fadeOutFrom, fadeOutTo);
    }
}

// Spreads a column's knots evenly on a straight line, row 0 at from and the last row at to.
// Texture coordinates and colours are kept.
void MeshSkin::setColumnLine(int32_t column, const V3& from, const V3& to)
{
    for (int32_t r = 0; r < knotsY; ++r) {
        setPosition(knot(column, r), V3::interpolate(from, to, rowFraction(r), InterpolationCurve::Linear));
    }
}

// Blends texture coordinates and colours along with the positions, replacing what the texture
// setters stored for this column.
void MeshSkin::setColumnVertices(int32_t column, const Vertex& a, const Vertex& b)
{
    setColumnLine(column, positionOf(a), positionOf(b));
    for (int32_t r = 0; r < knotsY; ++r) {
        Vertex& k = knot(column, r);
        const float tr = rowFraction(r);
        k.u = lerp(a.u, b.u, tr);
        k.v = lerp(a.v, b.v, tr);
        k.color = lerpColor(a.color, b.color, tr);
    }
}

// Lays the mesh out flat from x = 0 to w, with row 0 on the positive y side. A negative size
// stands for the rectangle's own. The spine is not updated here.
void MeshSkin::resetGrid(float w, float h)
{
    if (w < 0) {
        w = rectWidth;
    }
    if (h < 0) {
        h = rectHeight;
    }
    for (int32_t c = 0; c < knotsX; ++c) {
        const size_t i = static_cast<size_t>(c);
        // With w = 100, the middle column and an offset of 0.1 land at x = 60.
        const float x = w * (columnFraction(c) + offsets[i]);
        setColumnLine(c, V3(x, h * thicknessA[i] / 2, 0), V3(x, -h * thicknessB[i] / 2, 0));
    }
    width = w;
    height = h;
    // The grid starts at x = 0 rather than being centred, so its middle is at w / 2.
    center = V3(w / 2, 0, 0);
    setAnchor(5);
}

// Bends the centre line into a circular arc that keeps the rectangle's width as its length: a
// width of 100 over pi / 2 has a radius of about 63.7. The sign of the angle picks the side it
// bends to.
void MeshSkin::bendToArc(float angle)
{
    // Near 0 the radius would grow without bound, so the flat layout is used.
    if (std::fabs(angle) < 0.001f) {
        resetGrid(-1, -1);
    } else {
        const float radius = rectWidth / angle;
        const float half = rectHeight / 2;
        for (int32_t c = 0; c < knotsX; ++c) {
            const size_t i = static_cast<size_t>(c);
            // Starting at -pi / 2 puts the first column at the origin, with the arc setting out
            // along positive x.
            const float theta = angle * (columnFraction(c) + offsets[i]) - kPi / 2;
            const V3 d(std::cos(theta), std::sin(theta), 0);
            const V3 s = V3(radius * d.x, radius + radius * d.y, 0);
            setColumnLine(c, s - d * (half * thicknessA[i]), s + d * (half * thicknessB[i]));
        }
    }
    center = V3();
    width = 2 * rectWidth + rectHeight / 2;
    height = rectHeight;
    setAnchorOnMesh(4);
}

// Lays the columns around a full turn, with the A side outwards. Radii of 40 and 60 give a middle
// of 50 and a half thickness of 10. The first and last columns coincide, and close the ring, when
// their offsets and thicknesses match.
void MeshSkin::wrapToRing(float innerRadius, float outerRadius)
{
    const float mid = (innerRadius + outerRadius) / 2;
    const float half = (outerRadius - innerRadius) / 2;
    for (int32_t c = 0; c < knotsX; ++c) {
        const size_t i = static_cast<size_t>(c);
        const float theta = offsets[i] + kTwoPi * columnFraction(c);
        const V3 d(std::cos(theta), std::sin(theta), 0);
        setColumnLine(c, d * (mid + half * thicknessA[i]), d * (mid - half * thicknessB[i]));
    }
    center = V3();
    width = 2 * outerRadius;
    height = 2 * outerRadius;
    setAnchor(5);
}

void MeshSkin::placeColumnAcross(int32_t column, const V3& p, float heading)
{
    const size_t i = static_cast<size_t>(column);
    const float half = rectHeight / 2;
    // The normal is a quarter turn ahead of the heading, so at heading 0 row 0 lies on the
    // positive y side, as in resetGrid.
    const V3 n(std::cos(heading + kPi / 2), std::sin(heading + kPi / 2), 0);
    setColumnLine(column, p + n * (half * thicknessA[i]), p - n * (half * thicknessB[i]));
    // The spine entry is read later by recomputeBounds and placeOnSpine.
    spine[i] = p;
}

// Shared core of the bends: locate maps a column's fraction, offset included, to a point and a
// heading. With relative set, the first column's point is subtracted from each column, so the mesh
// starts at the origin. The bounds and the anchor come last because they read the placed knots.
template <class Locate>
void MeshSkin::bendByDistance(Locate locate, bool relative)
{
    V3 first;
    for (int32_t c = 0; c < knotsX; ++c) {
        float heading = 0;
        const V3 q = locate(columnFraction(c) + offsets[static_cast<size_t>(c)], heading);
        if (c == 0 && relative) {
            first = q;
        }
        placeColumnAcross(c, q - first, heading);
    }
    recomputeBounds();
    setAnchorOnMesh(4);
}

void MeshSkin::bendAlongPath(const BezierPath& path, float fromDistance, float toDistance, float minDistance,
                             float maxDistance)
{
    bendByDistance(
        [&](float s, float& heading) {
            // Columns past a limit gather there: from 0 to 200 with a maximum of 150, those beyond
            // fraction 0.75 share one point, which makes the mesh appear cut off.
            const float d = std::min(std::max(lerp(fromDistance, toDistance, s), minDistance), maxDistance);
            return path.evaluate(d, &heading, true, true);
        },
        true);
}

void MeshSkin::bendAlongWholePath(const BezierPath& path)
{
    bendByDistance([&](float s, float& heading) { return path.evaluate(s * path.totalLength, &heading, true, true); },
                   true);
}

// The curve already starts at the origin, so no first point is subtracted.
void MeshSkin::bendAlongCurve(const V3& startHandle, const V3& endPoint, const V3& endHandle)
{
    constexpr float kStep = 0.0078125f;
    bendByDistance(
        [&](float s, float& heading) {
            const V3 p = V3::cubicBezier(V3(), startHandle, endPoint, endHandle, s);
            // The heading comes from a short step ahead on the curve. Near the end that step would
            // leave the curve, so endHandle itself serves as the direction.
            const V3 d = s + kStep >= 1 ? endHandle
                                        : V3::cubicBezier(V3(), startHandle, endPoint, endHandle, s + kStep) - p;
            heading = std::atan2(d.y, d.x);
            return p;
        },
        false);
}

// Centres on the average of the spine points, so the columns must have been placed by
// placeColumnAcross before.
void MeshSkin::recomputeBounds()
{
    V3 sum;
    for (const V3& p : spine) {
        sum += p;
    }
    center = sum * (1.0f / static_cast<float>(knotsX));
    float dx = 0;
    float dy = 0;
    // The outer rows suffice: a column's inner knots lie on the straight line between its ends and
    // cannot reach further.
    for (int32_t r : {0, knotsY - 1}) {
        for (int32_t c = 0; c < knotsX; ++c) {
            const Vertex& k = knot(c, r);
            dx = std::max(dx, std::fabs(k.x - center.x));
            dy = std::max(dy, std::fabs(k.y - center.y));
        }
    }
    // The box is symmetric about the centre, so twice the largest distance covers both sides, even
    // if one has room to spare.
    width = 2 * dx;
    height = 2 * dy;
}

// Saves the knots and bounds as a base to which unfreezeGrid can return before a wave or ripple is
// applied anew. The spine, centre and origin are not saved. The buffer is reused, since init drops
// it when the size changes.
void MeshSkin::freezeGrid()
{
    if (!frozenGrid) {
        frozenGrid = std::make_unique<Vertex[]>(knots.size());
    }
    std::copy(knots.begin(), knots.end(), frozenGrid.get());
    frozenWidth = width;
    frozenHeight = height;
}

void MeshSkin::unfreezeGrid()
{
    VYR_CHECK(frozenGrid != NULL);
    std::copy(frozenGrid.get(), frozenGrid.get() + knots.size(), knots.begin());
    width = frozenWidth;
    height = frozenHeight;
}

// Adds to the current positions, so repeated calls pile up unless the grid is restored or reshaped
// in between. The eight factors weight the motion at the four corners and are blended across the
// mesh; a corner with factors of 0 stays still.
void MeshSkin::applyWave(float phase, float amplitude, float columnPhase, float rowPhase, float ax00, float ay00,
                         float ax10, float ay10, float ax01, float ay01, float ax11, float ay11)
{
    for (int32_t r = 0; r < knotsY; ++r) {
        for (int32_t c = 0; c < knotsX; ++c) {
            const float tc = columnFraction(c);
            const float tr = rowFraction(r);
            // A columnPhase of 2 pi puts one whole wave across the columns. Cosine on x and sine
            // on y make a knot trace an ellipse as phase advances.
            const float theta = phase + columnPhase * tc + rowPhase * tr;
            Vertex& k = knot(c, r);
            k.x += amplitude * bilinear(ax00, ax10, ax01, ax11, tc, tr) * std::cos(theta);
            k.y += amplitude * bilinear(ay00, ay10, ay01, ay11, tc, tr) * std::sin(theta);
        }
    }
    // The extra room covers corner factors of up to 1 in size.
    width += 2 * amplitude;
    height += 2 * amplitude;
}

// Pushes knots towards or away from centre, which is given on the undeformed rectangle around the
// origin. Distance and direction come from that flat layout, while the push is added to the
// current position.
void MeshSkin::applyRipple(const V3& centre, float phase, float amplitude, float wavelength, float radius,
                           bool positiveOnly)
{
    // Lifts the cosine from -1..1 to 0..2, so a positive amplitude only pushes outwards; the
    // bounds below grow twice as much for it.
    const float lift = positiveOnly ? 1.0f : 0.0f;
    for (int32_t r = 0; r < knotsY; ++r) {
        for (int32_t c = 0; c < knotsX; ++c) {
            const V3 rest(-rectWidth / 2 + rectWidth * columnFraction(c), rectHeight / 2 - rectHeight * rowFraction(r),
                          0);
            const V3 dv = rest - centre;
            const float dist = dv.length();
            // A radius of 0 means no fall-off. With a radius of 100, a knot 25 away keeps 0.75 of
            // the push, and from 100 on nothing is left.
            const float fall = radius == 0 ? 0.0f : std::clamp(dist / radius, 0.0f, 1.0f);
            const float s = (std::cos(dist / wavelength + phase) + lift) * amplitude * (1 - fall);
            // A ripple without a wavelength (a level's grid may be given 0) has no shape: its knots stay put
            // rather than lying nowhere.
            if (!std::isfinite(s)) {
                continue;
            }
            Vertex& k = knot(c, r);
            setPosition(k, positionOf(k) + dv.normalized() * s);
        }
    }
    const float grow = 2 * amplitude * (positiveOnly ? 2.0f : 1.0f);
    width += grow;
    height += grow;
}

// Changes to the knots reach the drawn mesh only through this copy. Each row of cells pairs its
// upper and lower knots, so inner rows are stored twice; with 4 columns, the second strip starts
// at vertex 8.
void MeshSkin::updateVertexBuffer()
{
    Vertex* v = vertexBuffer.pVertices.get();
    for (int32_t r = 0; r < cellsY; ++r) {
        for (int32_t c = 0; c < knotsX; ++c) {
            const size_t i = static_cast<size_t>(2 * (r * knotsX + c));
            v[i] = knot(c, r);
            v[i + 1] = knot(c, r + 1);
        }
    }
    vertexBuffer.upload();
}

// The table is laid out like a numeric keypad: 1 is the lower left corner, 9 the upper right, and
// 0 and 5 the middle. The point is carried onto the current shape, so set the anchor after
// shaping.
void MeshSkin::setAnchorOnMesh(int32_t anchor)
{
    static constexpr int kOffsets[10][2] = {{0, 0},  {-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                            {0, 0},  {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
    VYR_CHECK(anchor >= 0 && anchor <= 9);
    origin = deformPoint(V3(static_cast<float>(kOffsets[anchor][0]) * rectWidth / 2,
                            static_cast<float>(kOffsets[anchor][1]) * rectHeight / 2, 0));
}

// Moves the origin to a fraction of the way along the spine, as the last bend left it. With 5
// columns, t = 0.6 falls into segment 2 at 0.4 of its length.
void MeshSkin::placeOnSpine(float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    const float step = 1.0f / static_cast<float>(cellsX);
    // The upper limit makes t = 1 the end of the last segment instead of reading past the spine.
    const int32_t k = std::clamp(static_cast<int32_t>(t / step), 0, knotsX - 2);
    const size_t i = static_cast<size_t>(k);
    origin = V3::interpolate(spine[i], spine[i + 1], (t - step * static_cast<float>(k)) / step,
                             InterpolationCurve::Linear);
}

bool MeshSkin::isPointInside(const V3& p)
{
    // The point goes back onto the undeformed rectangle first, so that the hit area follows the mesh's bends
    // wherever they take it (a point on no cell lands outside the rectangle).
    const V3 r = undeformPoint(p);
    return -rectWidth / 2 <= r.x && r.x <= rectWidth / 2 && -rectHeight / 2 <= r.y && r.y <= rectHeight / 2;
}

void MeshSkin::draw(Renderable* owner)
{
    if (vertexBuffer.vertices < 1) {
        return;
    }
    vertexBuffer.pVertices[0].color = owner->color;
    // One strip per row of cells; the start and count must match the layout written by
    // updateVertexBuffer.
    for (int32_t r = 0; r < cellsY; ++r) {
        vertexBuffer.draw(texture, VertexBuffer::TRIANGLESTRIP, 2 * knotsX * r, 2 * knotsX);
    }
}

// Carries a point of the flat rectangle, centred on the origin with y upwards, to where the knots
// now put it. Rows count downwards, hence the reversed y below.
V3 MeshSkin::deformPoint(const V3& p)
{
    // The cell and the fractions inside it; beyond the grid the border cell extrapolates.
    auto locate = [](float f, int32_t cells, int32_t& cell, float& frac) {
        // With 4 cells, 2.3 becomes cell 2 and 0.3, 4.5 becomes cell 3 and 1.5, and -0.5 becomes
        // cell 0 and -0.5.
        cell = static_cast<int32_t>(std::floor(f));
        frac = f - static_cast<float>(cell);
        if (cell < 0) {
            cell = 0;
            frac = f;
        }
        if (cell > cells - 1) {
            frac += static_cast<float>(cell - (cells - 1));
            cell = cells - 1;
        }
    };
    int32_t c = 0;
    int32_t r = 0;
    float a = 0;
    float b = 0;
    locate((p.x + rectWidth / 2) / rectWidth * static_cast<float>(cellsX), cellsX, c, a);
    locate((rectHeight / 2 - p.y) / rectHeight * static_cast<float>(cellsY), cellsY, r, b);
    const V3 p00 = positionOf(knot(c, r));
    const V3 p10 = positionOf(knot(c + 1, r));
    const V3 p01 = positionOf(knot(c, r + 1));
    const V3 p11 = positionOf(knot(c + 1, r + 1));
    // The cell is split along the diagonal from p10 to p01, the same one the drawn strip uses, so
    // the result lies on the drawn triangles.
    if (a + b <= 1) {
        return p00 + (p10 - p00) * a + (p01 - p00) * b;
    }
    return p11 + (p10 - p11) * (1 - b) + (p01 - p11) * (1 - a);
}

// Reverses deformPoint for points on the mesh by testing both triangles of each cell in turn.
// Where the mesh overlaps itself, the first cell in row order wins. Collapsed triangles are passed
// over, because barycentric rejects them.
V3 MeshSkin::undeformPoint(const V3& p)
{
    for (int32_t r = 0; r < cellsY; ++r) {
        for (int32_t c = 0; c < cellsX; ++c) {
            const V3 p00 = positionOf(knot(c, r));
            const V3 p10 = positionOf(knot(c + 1, r));
            const V3 p01 = positionOf(knot(c, r + 1));
            const V3 p11 = positionOf(knot(c + 1, r + 1));
            float a = 0;
            float b = 0;
            float column = 0;
            float row = 0;
            if (barycentric(p, p00, p10, p01, a, b)) {
                column = static_cast<float>(c) + a;
                row = static_cast<float>(r) + b;
            } else if (barycentric(p, p11, p01, p10, a, b)) {
                // This triangle is measured from the opposite corner p11, so its fractions count
                // backwards.
                column = static_cast<float>(c + 1) - a;
                row = static_cast<float>(r + 1) - b;
            } else {
                continue;
            }
            return {-rectWidth / 2 + rectWidth * column / static_cast<float>(cellsX),
                    rectHeight / 2 - rectHeight * row / static_cast<float>(cellsY), 0};
        }
    }
    // One unit beyond the corner on both axes, so isPointInside answers false for a point that
    // hits no cell.
    return {rectWidth / 2 + 1, rectHeight / 2 + 1, 0};
}
