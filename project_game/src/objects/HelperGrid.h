#pragma once
#include <array>
#include <cstdint>

#include "core/ObjectLink.h"
#include "core/V3.h"
#include "objects/Enemy.h"

class MeshSkin;

// An invisible grid of knots that gives a formation its shape: a rectangle or a ring, bent along the
// path of the squeeze command that moves it, thickened, waved and rippled every frame. Enemies glued to
// its knots follow them, so the whole formation breathes, waves and snakes while the grid flies under its
// own navigator. Every peer rebuilds the knots from the replicated settings; the mesh is never drawn.
class HelperGrid : public Enemy {
    VYR_CLASS(HelperGrid)
public:
    // Corner amplitude factors of the wave: first column and row, last column and first row, first column
    // and last row, last column and row, each as x and y.
    using Corners = std::array<float, 8>;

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

    struct Wave {
        bool bEnable = false;
        double timeFactor = 1.0;
        float phase = 0;
        float amplitude = 10;
        float cycles1 = 6.2831855f;
        float cycles2 = 6.2831855f;
        Corners corners{1, 1, 1, 1, 1, 1, 1, 1};
    };
    struct Ripple {
        bool bEnable = false;
        double timeFactor = 1.0;
        V3 center;
        float phase = 0;
        float amplitude = 10;
        float waveLength = 100;
        float decayDistance = -1;
        bool bPositiveOnly = true;
    };

    ObjectLink lifetimeLink;
    bool bLifetimeBound = false;
    MeshSkin* mesh = nullptr;
    // Sizes come from peers and level files: larger grids are refused (copies) or cut (calls).
    static constexpr int32_t kMaxKnots = 256;
    int32_t knotsX = 0;
    int32_t knotsY = 0;
    float gridWidth = 100;
    float gridHeight = 100;
    bool bColumnMajorHeadings = false;
    bool bInvertHeadings = false;
    bool bRadialGrid = false;
    float radialGridRadiusInner = 10;
    float radialGridRadiusOuter = 100;
    Wave postEffectWaveLocal;
    Ripple postEffectRippleLocal;
    bool thicknessOffCenter_bEnable = false;
    float thicknessOffCenter_factor = 0;
    bool thicknessBulge_bEnable = false;
    float thicknessBulge_leftValue = 1;
    float thicknessBulge_rightValue = 1;
    float thicknessBulge_sineAmplitude = 0.1f;
    float deformBezierAlignment = 0.5f;

private:
    // Bends the knots along the moving squeeze command's path; false when the grid is not moved by one.
    bool bendAlongCommand();
    void advancePhases(double dt);
    V3 knotAt(int32_t column, int32_t row) const;
};
