#pragma once
#include <cstdint>

#include "core/V3.h"
#include "level/EditorEnemy.h"
#include "objects/HelperGrid.h"

// The level's formation grid: the size, rectangular or radial layout, knot headings, the animated wave and
// ripple, the thickness shapes and the alignment along a bending path of an in-game grid, which every peer
// builds with these settings when the grid is spawned. Grids of consecutive spawn sequences may share a
// record (the divider), so that the enemies of a batch glue to one grid.
class EditorHelperGrid : public EditorEnemy {
    VYR_CLASS(EditorHelperGrid)
public:
    EditorHelperGrid() { setEditorIcon(9); }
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
    HelperGrid::Wave postEffectWaveLocal;
    HelperGrid::Ripple postEffectRippleLocal;
    bool thicknessOffCenter_bEnable = false;
    float thicknessOffCenter_factor = 0;
    bool thicknessBulge_bEnable = false;
    float thicknessBulge_leftValue = 1;
    float thicknessBulge_rightValue = 1;
    float thicknessBulge_sineAmplitude = 0.1f;
    float deformBezierAlignment = 0.5f;
    int32_t spawnSequenceDivider = 1;
};
