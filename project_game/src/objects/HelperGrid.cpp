/*
 * Keeps an invisible mesh whose knots give places and headings for a formation. Setters send
 * replicated calls, the local_ bodies write into one settings record, and the mesh is rebuilt from
 * that record on every tick after the grid has moved and its wave and ripple phases have advanced.
 * The shape is flat, a ring, or bent along the curve that the navigator is following. Readers get
 * knots through getKnotPosition, which sees the mesh as last built and not settings changed since.
 */
#include "objects/HelperGrid.h"

#include <algorithm>
#include <cmath>

#include "base/DebugDrawing.h"
#include "base/SessionWorld.h"
#include "base/SkinDrawing.h"
#include "core/InterpolatedValue.h"
#include "core/Packet.h"
#include "effects/DebugLines.h"
#include "effects/MeshSkin.h"
#include "media/ImmediateDraw.h"
#include "objects/HelperCalls.h"
#include "objects/NavGotoBezierSqueeze.h"
#include "objects/Navigator.h"

VYR_REGISTER(HelperGrid, Enemy);

namespace {
constexpr UColor kKnotLineColour = 0x40ffffff;
constexpr UColor kKnotPointColour = 0xffffffff;
constexpr float kEndless = 999999.0f;

// The phase moved on and wrapped into [0, 2 pi).
float advancePhase(float phase, double dt, double timeFactor)
{
    // Wrapping keeps the phase small however long the grid lives. A phase of 6.2 with dt 0.1 and
    // factor 2 becomes 6.4 and wraps to about 0.117.
    return InterpolatedValue::wrapAngle(phase + static_cast<float>(dt * timeFactor));
}
}  // namespace

// The grid owns this mesh through a plain pointer and deletes it in the destructor.
HelperGrid::HelperGrid() : lifetimeLink(this), mesh(new MeshSkin)
{
    isPrimary = false;
    countsForStatistics = false;
}

HelperGrid::~HelperGrid() { delete mesh; }

void HelperGrid::tick(double time, double dt)
{
    Enemy::tick(time, dt);
    // Movement comes before the rebuild because the bend depends on how far the navigator has got
    // along its curve.
    moveByNavigator(time, dt, true);
    advancePhases(dt);
    local_rebuildMesh();
    // The flag is needed beside the link: an empty link alone could also mean that no target was
    // ever bound.
    if (bLifetimeBound && !lifetimeLink.get()) {
        server_remove();
    }
}

void HelperGrid::advancePhases(double dt)
{
    HelperGridSettings::Wave& w = settings.postEffectWaveLocal;
    // A disabled effect keeps its phase where it stopped.
    if (w.bEnable) {
        w.phase = advancePhase(w.phase, dt, w.timeFactor);
    }
    HelperGridSettings::Ripple& r = settings.postEffectRippleLocal;
    if (r.bEnable) {
        r.phase = advancePhase(r.phase, dt, r.timeFactor);
    }
}

void HelperGrid::local_rebuildMesh()
{
    // The bend is passed as a callback so that shapeMesh can call it at the right point, after the
    // thickness is reset and before any wave is applied.
    shapeMesh(*mesh, settings, [this] { return bendAlongCommand(); });
}

void HelperGrid::shapeMesh(MeshSkin& mesh, const HelperGridSettings& s, const std::function<bool()>& bend)
{
    // With fewer than two knots on a side the mesh keeps its previous shape. This also protects
    // the bend, which divides by knotsX - 1.
    if (s.knotsX < 2 || s.knotsY < 2) {
        return;
    }
    mesh.init(s.knotsX, s.knotsY);
    mesh.setTextureRect(s.gridWidth, s.gridHeight);
    // Both sides start again from 1 on each build, since the steps below scale these values and
    // would otherwise pile up from tick to tick.
    std::fill(mesh.thicknessA.begin(), mesh.thicknessA.end(), 1.0f);
    std::fill(mesh.thicknessB.begin(), mesh.thicknessB.end(), 1.0f);
    if (s.thicknessBulge_bEnable) {
        mesh.scaleThickness(s.thicknessBulge_leftValue, s.thicknessBulge_rightValue, s.thicknessBulge_sineAmplitude);
    }
    if (s.thicknessOffCenter_bEnable) {
        mesh.setOffCenter(s.thicknessOffCenter_factor);
    }
    // The bend returns true when it has placed the knots itself. Only otherwise is the ring or the
    // flat grid laid out.
    if (!bend()) {
        if (s.bRadialGrid) {
            mesh.wrapToRing(s.radialGridRadiusInner, s.radialGridRadiusOuter);
        } else {
            mesh.resetGrid(s.gridWidth, s.gridHeight);
        }
    }
    // Wave and ripple displace knots that are already placed, so they must come after the layout.
    const HelperGridSettings::Wave& w = s.postEffectWaveLocal;
    if (w.bEnable) {
        const Corners& k = w.corners;
        mesh.applyWave(w.phase, w.amplitude, w.cycles1, w.cycles2, k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7]);
    }
    const HelperGridSettings::Ripple& r = s.postEffectRippleLocal;
    if (r.bEnable) {
        mesh.applyRipple(r.center, r.phase, r.amplitude, r.waveLength, r.decayDistance, r.bPositiveOnly);
    }
}

bool HelperGrid::bendAlongCommand()
{
    NavCommand* moving = navigator ? navigator->activeCommand() : nullptr;
    // Falling back to the previous command lets the grid keep its bend after the curve command has
    // ended.
    if (!moving && navigator) {
        moving = navigator->previousCommand();
    }
    auto* squeeze = dynamic_cast<NavGotoBezierSqueeze*>(moving);
    // Covers a missing navigator, a command of another kind and a path without content; the caller
    // then lays the grid out unbent.
    if (!squeeze || squeeze->path.isEmpty()) {
        return false;
    }
    const float length = squeeze->path.totalLength;
    const NavGotoBezierSqueezeSettings& shape = squeeze->shape;
    constexpr auto hold = static_cast<int32_t>(InterpolationCurve::Hold);
    // The alignment says which part of the grid's width sits at the current curve position: 0 the
    // first column, 1 the last. On a path of length 1000 at position 0.5, a width of 200 and
    // alignment 0.5 cover the stretch from 400 to 600.
    const float from = squeeze->curvePosition() * length - settings.gridWidth * settings.deformBezierAlignment;
    const float to = from + settings.gridWidth;
    for (int32_t c = 0; c < settings.knotsX; ++c) {
        const float d = from + (to - from) * static_cast<float>(c) / static_cast<float>(settings.knotsX - 1);
        // The column's place as a fraction of the path: 400 of 1000 gives 0.4. Near the path's
        // ends it can fall below 0 or rise above 1.
        const float f = length != 0 ? d / length : 0.0f;
        const auto column = static_cast<size_t>(c);
        if (shape.offCenterInterpolation != hold) {
            const float o =
                InterpolatedValue::interpolate(static_cast<InterpolationCurve>(shape.offCenterInterpolation),
                                               shape.offCenterStart, shape.offCenterStop, f);
            // Takes from one side what it gives to the other: 0.25 makes the factors 0.75 and
            // 1.25, so equal sides keep their total width.
            mesh->thicknessA[column] *= 1 - o;
            mesh->thicknessB[column] *= 1 + o;
        }
        if (shape.squeezeInterpolation != hold) {
            const float q = InterpolatedValue::interpolate(static_cast<InterpolationCurve>(shape.squeezeInterpolation),
                                                           shape.squeezeStart, shape.squeezeStop, f);
            // Scales both sides alike, on top of the shift above.
            mesh->thicknessA[column] *= q;
            mesh->thicknessB[column] *= q;
        }
    }
    // The thickness of every column has to be final here, because the knots are now placed along
    // the path.
    mesh->bendAlongPath(squeeze->path, from, to, -kEndless, kEndless);
    mesh->placeOnSpine(settings.deformBezierAlignment);
    return true;
}

V3 HelperGrid::knotAt(int32_t column, int32_t row) const
{
    const Vertex& v = mesh->knot(column, row);
    // Knots are given relative to the mesh origin, the form that local2world is applied to below.
    return V3(v.x, v.y, v.z) - mesh->origin;
}

V3 HelperGrid::getKnotPosition(int32_t column, int32_t row, float* outHeading, bool localOnly) const
{
    // The knots as last built: their own size bounds the indices, so a size set since then cannot overread.
    const int32_t columns = mesh->knotsX;
    const int32_t rows = mesh->knotsY;
    // Before the first successful build there are no knots, so the grid's own position and angle
    // stand in for them.
    if (columns < 1 || rows < 1) {
        if (outHeading) {
            *outHeading = localOnly ? 0.0f : (navigator ? navigator->angle : 0.0f);
        }
        return localOnly ? V3() : position;
    }
    // Indices outside the mesh give the nearest edge knot; render relies on this when it asks for
    // column c + 1.
    const int32_t c = std::clamp(column, 0, columns - 1);
    const int32_t r = std::clamp(row, 0, rows - 1);
    V3 p = knotAt(c, r);
    float heading = 0;
    if (outHeading) {
        // The heading runs from the knot before to the knot after. At an edge the clamped index
        // gives the knot itself, so the difference covers one step only, and a single row or
        // column gives a zero vector and heading 0.
        V3 a;
        V3 b;
        if (settings.bColumnMajorHeadings) {
            a = knotAt(c, std::max(r - 1, 0));
            b = knotAt(c, std::min(r + 1, rows - 1));
        } else {
            a = knotAt(std::max(c - 1, 0), r);
            b = knotAt(std::min(c + 1, columns - 1), r);
        }
        V3 d = b - a;
        // Along a row the direction is turned round only when inversion is set; along a column it
        // is turned round unless inversion is set. A row running towards +x gives 0, and pi when
        // inverted.
        if (settings.bInvertHeadings != settings.bColumnMajorHeadings) {
            d = V3() - d;
        }
        heading = std::atan2(d.y, d.x);
    }
    if (!localOnly) {
        p = const_cast<HelperGrid*>(this)->local2world(p);
        // The knot's heading is local until the grid's own angle is added.
        heading += navigator ? navigator->angle : 0.0f;
    }
    if (outHeading) {
        *outHeading = heading;
    }
    return p;
}

void HelperGrid::render()
{
    // The grid shows itself only in debug drawing.
    if (!isDebugDrawing() || mesh->knotsX < 1) {
        return;
    }
    Enemy::render();
    const auto eachKnot = [this](const auto& draw) {
        for (int32_t r = 0; r < mesh->knotsY; ++r) {
            for (int32_t c = 0; c < mesh->knotsX; ++c) {
                draw(c, r, getKnotPosition(c, r, nullptr, false));
            }
        }
    };
    eachKnot([this](int32_t c, int32_t r, const V3& p) {
        // At the last column or row the neighbour is clamped to the knot itself, so the line has
        // no length.
        drawDebugLine(p, getKnotPosition(c + 1, r, nullptr, false), kKnotLineColour, kKnotLineColour);
        drawDebugLine(p, getKnotPosition(c, r + 1, nullptr, false), kKnotLineColour, kKnotLineColour);
    });
    // A second pass, so that the points lie over all the lines.
    eachKnot([](int32_t, int32_t, const V3& p) { drawPoint(p.x, p.y, kKnotPointColour); });
    if (mesh->knotsY > 0) {
        // Marks the knot where both indices are 0.
        drawSkinAt(u"editor_symbols:1", getKnotPosition(0, 0, nullptr, false));
    }
}

// Reads or writes the record through the same calls, so their order is the format and must stay
// equal on all peers. The path alignment is not part of it; each caller codes that separately.
void HelperGrid::carrySettings(Packet& packet, HelperGridSettings& record, ReplicatedArguments::Rounding rounding)
{
    const auto halves = [&packet, rounding](std::initializer_list<float*> values) {
        for (float* value : values) {
            ReplicatedArguments::carryHalf(packet, *value, rounding);
        }
    };
    HelperGridSettings::Wave& w = record.postEffectWaveLocal;
    HelperGridSettings::Ripple& r = record.postEffectRippleLocal;
    // The range given here keeps the knot counts within the same limits that the local_ setters
    // clamp to.
    packet.doPackedIntIn(record.knotsX, 0, kMaxKnots);
    packet.doPackedIntIn(record.knotsY, 0, kMaxKnots);
    halves({&record.gridWidth, &record.gridHeight});
    packet.doBool(record.bColumnMajorHeadings);
    packet.doBool(record.bInvertHeadings);
    packet.doBool(record.bRadialGrid);
    halves({&record.radialGridRadiusInner, &record.radialGridRadiusOuter});
    packet.doBool(w.bEnable);
    ReplicatedArguments::carryHalfDouble(packet, w.timeFactor, rounding);
    halves({&w.phase, &w.amplitude, &w.cycles1, &w.cycles2});
    for (float& corner : w.corners) {
        ReplicatedArguments::carryHalf(packet, corner, rounding);
    }
    packet.doBool(r.bEnable);
    ReplicatedArguments::carryHalfDouble(packet, r.timeFactor, rounding);
    ReplicatedArguments::carryPlanar(packet, r.center, rounding);
    halves({&r.phase, &r.amplitude, &r.waveLength, &r.decayDistance});
    packet.doBool(r.bPositiveOnly);
    packet.doBool(record.thicknessOffCenter_bEnable);
    halves({&record.thicknessOffCenter_factor});
    packet.doBool(record.thicknessBulge_bEnable);
    halves({&record.thicknessBulge_leftValue, &record.thicknessBulge_rightValue, &record.thicknessBulge_sineAmplitude});
}

void HelperGrid::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    carrySettings(packet, settings, ReplicatedArguments::Rounding::keep);
    // The two phases follow the record a second time, so this stream is laid out differently from
    // wire::GridSettings.
    ReplicatedArguments::carryHalf(packet, settings.postEffectWaveLocal.phase);
    ReplicatedArguments::carryHalf(packet, settings.postEffectRippleLocal.phase);
    // A peer that joins while the grid flies along a path bends it there as the others do.
    ReplicatedArguments::carryHalf(packet, settings.deformBezierAlignment);
}

void HelperGrid::netPostReplicate()
{
    Enemy::netPostReplicate();
    // Builds the mesh from the received settings, so knots can be read before the first tick.
    local_rebuildMesh();
}

void HelperGrid::applySettings(const HelperGridSettings& record) { RPCHelperGridApplySettings(this, record).invoke(); }

void HelperGrid::local_applySettings(const HelperGridSettings& record)
{
    settings = record;
    // The record is copied whole first, then the counts are clamped from the original values.
    settings.knotsX = std::clamp(record.knotsX, 0, kMaxKnots);
    settings.knotsY = std::clamp(record.knotsY, 0, kMaxKnots);
    // This setter rebuilds at once; the ones below leave it to the next tick or to rebuildMesh.
    local_rebuildMesh();
}

void HelperGrid::bindLifetimeTo(VyrBase* target) { RPCHelperGridBindLifetimeTo(this, target).invoke(); }

void HelperGrid::local_bindLifetimeTo(VyrBase* target)
{
    lifetimeLink.set(target);
    // Binding to a null target also sets the flag, so the next tick asks for removal.
    bLifetimeBound = true;
}

void HelperGrid::setGridSize(int32_t columns, int32_t rows, float width, float height)
{
    RPCHelperGridSetGridSize(this, columns, rows, width, height).invoke();
}

void HelperGrid::local_setGridSize(int32_t columns, int32_t rows, float width, float height)
{
    // Counts below 2 are stored but stop shapeMesh from building, which leaves the old knots in
    // place.
    settings.knotsX = std::clamp(columns, 0, kMaxKnots);
    settings.knotsY = std::clamp(rows, 0, kMaxKnots);
    settings.gridWidth = width;
    settings.gridHeight = height;
}

void HelperGrid::setHeadingOptions(bool columnMajor, bool invert)
{
    RPCHelperGridSetHeadingOptions(this, columnMajor, invert).invoke();
}

void HelperGrid::local_setHeadingOptions(bool columnMajor, bool invert)
{
    settings.bColumnMajorHeadings = columnMajor;
    settings.bInvertHeadings = invert;
}

void HelperGrid::setRadialGrid(float inner, float outer) { RPCHelperGridSetRadialGrid(this, inner, outer).invoke(); }

void HelperGrid::local_setRadialGrid(float inner, float outer)
{
    settings.radialGridRadiusInner = inner;
    settings.radialGridRadiusOuter = outer;
    // Setting the radii also switches the ring on. To go back to a flat grid, apply a record with
    // bRadialGrid off.
    settings.bRadialGrid = true;
}

void HelperGrid::setPostEffectWave(double timeFactor, float phase, float amplitude, float cycles1, float cycles2,
                                   const Corners& k)
{
    // The corners are sent as eight single numbers, x before y for each corner, and put together
    // again on arrival.
    RPCHelperGridSetPostEffectWave(this, timeFactor, phase, amplitude, cycles1, cycles2, k[0], k[1], k[2], k[3],
                                   k[4], k[5], k[6], k[7])
        .invoke();
}

void HelperGrid::local_setPostEffectWave(double timeFactor, float phase, float amplitude, float cycles1,
                                         float cycles2, float tlx, float tly, float trx, float tr_y, float blx,
                                         float bly, float brx, float bry)
{
    const Corners corners{tlx, tly, trx, tr_y, blx, bly, brx, bry};
    // Replaces the whole wave, phase included, so a repeated call restarts it at the given phase.
    settings.postEffectWaveLocal = {true, timeFactor, phase, amplitude, cycles1, cycles2, corners};
}

void HelperGrid::setPostEffectRipple(double timeFactor, const V3& centre, float phase, float amplitude,
                                     float waveLength, float decayDistance, bool positiveOnly)
{
    RPCHelperGridSetPostEffectRipple(this, timeFactor, centre, phase, amplitude, waveLength, decayDistance,
                                     positiveOnly)
        .invoke();
}

void HelperGrid::local_setPostEffectRipple(double timeFactor, const V3& centre, float phase, float amplitude,
                                           float waveLength, float decayDistance, bool positiveOnly)
{
    HelperGridSettings::Ripple& r = settings.postEffectRippleLocal;
    // The ripple lies in the plane of the grid, so the centre's z is dropped.
    r = {true, timeFactor, V3(centre.x, centre.y, 0), phase, amplitude, waveLength, decayDistance, positiveOnly};
}

void HelperGrid::setThicknessOffCenter(float factor) { RPCHelperGridSetThicknessOffCenter(this, factor).invoke(); }

void HelperGrid::local_setThicknessOffCenter(float factor)
{
    settings.thicknessOffCenter_factor = factor;
    // Stays on from here; a factor of another value changes the shift but does not clear the flag.
    settings.thicknessOffCenter_bEnable = true;
}

void HelperGrid::setThicknessBulge(float left, float right, float sineAmplitude)
{
    RPCHelperGridSetThicknessBulge(this, left, right, sineAmplitude).invoke();
}

void HelperGrid::local_setThicknessBulge(float left, float right, float sineAmplitude)
{
    settings.thicknessBulge_leftValue = left;
    settings.thicknessBulge_rightValue = right;
    settings.thicknessBulge_sineAmplitude = sineAmplitude;
    // The bulge is applied before the off-centre shift in shapeMesh, whatever order the two
    // setters were called in.
    settings.thicknessBulge_bEnable = true;
}

void HelperGrid::setDeformBezierAlignment(float alignment)
{
    RPCHelperGridSetDeformBezierAlignment(this, alignment).invoke();
}

// Has an effect only while the grid is bent along a curve.
void HelperGrid::local_setDeformBezierAlignment(float alignment) { settings.deformBezierAlignment = alignment; }

// Lets a caller read knots that match settings just changed, without waiting for the next tick.
void HelperGrid::rebuildMesh() { RPCHelperGridRebuildMesh(this).invoke(); }
