#pragma once
#include <array>
#include <cstdint>

#include "core/V3.h"
#include "level/EditorEnemy.h"

// The level's formation grid: the size, rectangular or radial layout, knot headings, the animated wave and
// ripple, the thickness shapes and the alignment along a bending path of an in-game grid, which every peer
// builds with these settings when the grid is spawned. Grids of consecutive spawn sequences may share a
// record (the divider), so that the enemies of a batch glue to one grid.
class EditorHelperGrid : public EditorEnemy {
    VYR_CLASS(EditorHelperGrid)
public:
    // Both axes of intensity at the four corners: top left, top right, bottom left, bottom right.
    using Corners = std::array<float, 8>;

    void addPropertiesTo(PropertyContainer& container) override;
    // A grid has at least two knots each way.
    void netPostReplicate() override;
    // The controller's rear object layer.
    VyrBase* getSpawnedObjectList() override;
    Enemy* spawnInGameEnemyPartial(int32_t& spawnSequence) override;

    int32_t knotsX = 4;
    int32_t knotsY = 4;
    float gridWidth = 100;
    float gridHeight = 100;
    bool bColumnMajorHeadings = false;
    bool bInvertHeadings = false;
    bool bRadialGrid = false;
    float radialGridRadiusInner = 10;
    float radialGridRadiusOuter = 100;
    bool postEffectWaveLocal_bEnable = false;
    double postEffectWaveLocal_timeFactor = 1.0;
    float postEffectWaveLocal_phase = 0;
    float postEffectWaveLocal_amplitude = 10;
    float postEffectWaveLocal_cycles1 = 6.2831855f;
    float postEffectWaveLocal_cycles2 = 6.2831855f;
    Corners postEffectWaveLocal_intensity{1, 1, 1, 1, 1, 1, 1, 1};
    bool postEffectRippleLocal_bEnable = false;
    double postEffectRippleLocal_timeFactor = 1.0;
    V3 postEffectRippleLocal_center;
    float postEffectRippleLocal_phase = 0;
    float postEffectRippleLocal_amplitude = 10;
    float postEffectRippleLocal_waveLength = 100;
    float postEffectRippleLocal_decayDistance = -1;
    bool postEffectRippleLocal_bPositiveOnly = true;
    bool thicknessOffCenter_bEnable = false;
    float thicknessOffCenter_factor = 0;
    bool thicknessBulge_bEnable = false;
    float thicknessBulge_leftValue = 1;
    float thicknessBulge_rightValue = 1;
    float thicknessBulge_sineAmplitude = 0.1f;
    float deformBezierAlignment = 0.5f;
    int32_t spawnSequenceDivider = 1;
};
