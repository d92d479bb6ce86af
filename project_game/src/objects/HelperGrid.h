#pragma once
#include <cstdint>
#include <functional>

#include "base/ReplicatedArguments.h"
#include "core/ObjectLink.h"
#include "core/V3.h"
#include "objects/Enemy.h"
#include "objects/HelperGridSettings.h"

class MeshSkin;

// An invisible grid of knots that gives a formation its shape: a rectangle or a ring, bent along the
// path of the squeeze command that moves it, thickened, waved and rippled every frame. Enemies glued to
// its knots follow them, so the whole formation breathes, waves and snakes while the grid flies under its
// own navigator. Every peer rebuilds the knots from the replicated settings; the mesh is never drawn.
class HelperGrid : public Enemy {
    VYR_CLASS(HelperGrid)
public:
    using Corners = HelperGridSettings::Corners;

    HelperGrid();
    ~HelperGrid() override;

    void tick(double time, double dt) override;
    // Debug drawing: the lines between neighbouring knots.
    void render() override;
    void netReplicate(Packet& packet) override;
    void netPostReplicate() override;

    // A knot's position (indices clamped to the grid) in world space, or in the grid's own space when
    // `localOnly`; its heading along the rows (or columns) when asked for. Without built knots: the grid's
    // origin.
    V3 getKnotPosition(int32_t column, int32_t row, float* outHeading, bool localOnly) const;
    // Rebuilds the knots on this peer from the settings and the moving command.
    void local_rebuildMesh();
    // Lays a mesh out as the settings say: size, thickness shapes, then the shape `bend` makes (when it makes
    // one: true) or else the ring or rectangle, then the wave and the ripple at their phases. Fewer than two
    // knots either way leave the mesh as it was.
    static void shapeMesh(MeshSkin& mesh, const HelperGridSettings& s, const std::function<bool()>& bend);

    // Sends the whole record and rebuilds the knots with it on every peer.
    void applySettings(const HelperGridSettings& record);
    void local_applySettings(const HelperGridSettings& record);
    // The record as the grid's state and the one call carry it, but for the path alignment (which the state
    // leaves out): sizes as packed integers, switches as bits, every other value as a 16-bit float.
    static void carrySettings(Packet& packet, HelperGridSettings& record, ReplicatedArguments::Rounding rounding);

    // Replicated setters: they only store; the tick rebuilds every frame, `rebuildMesh` at once.
    void bindLifetimeTo(VyrBase* target);
    void local_bindLifetimeTo(VyrBase* target);
    void setGridSize(int32_t columns, int32_t rows, float width, float height);
    void local_setGridSize(int32_t columns, int32_t rows, float width, float height);
    void setHeadingOptions(bool columnMajor, bool invert);
    void local_setHeadingOptions(bool columnMajor, bool invert);
    void setRadialGrid(float inner, float outer);
    void local_setRadialGrid(float inner, float outer);
    void setPostEffectWave(double timeFactor, float phase, float amplitude, float cycles1, float cycles2,
                           const Corners& corners);
    void local_setPostEffectWave(double timeFactor, float phase, float amplitude, float cycles1, float cycles2,
                                 float tlx, float tly, float trx, float tr_y, float blx, float bly, float brx,
                                 float bry);
    void setPostEffectRipple(double timeFactor, const V3& centre, float phase, float amplitude, float waveLength,
                             float decayDistance, bool positiveOnly);
    void local_setPostEffectRipple(double timeFactor, const V3& centre, float phase, float amplitude,
                                   float waveLength, float decayDistance, bool positiveOnly);
    void setThicknessOffCenter(float factor);
    void local_setThicknessOffCenter(float factor);
    void setThicknessBulge(float left, float right, float sineAmplitude);
    void local_setThicknessBulge(float left, float right, float sineAmplitude);
    void setDeformBezierAlignment(float alignment);
    void local_setDeformBezierAlignment(float alignment);
    void rebuildMesh();

    ObjectLink lifetimeLink;
    bool bLifetimeBound = false;
    MeshSkin* mesh = nullptr;
    // Sizes come from peers and level files: larger grids are refused (copies) or cut (calls).
    static constexpr int32_t kMaxKnots = 256;
    HelperGridSettings settings;

private:
    // Bends the knots along the moving squeeze command's path; false when the grid is not moved by one.
    bool bendAlongCommand();
    void advancePhases(double dt);
    V3 knotAt(int32_t column, int32_t row) const;
};
