#pragma once
#include <array>
#include <cstdint>

#include "core/V3.h"

// What shapes a formation grid: its size, a rectangle or a ring, how its knot headings run, the animated wave
// and ripple, the two thickness shapes and where the grid sits along a path it bends on. The in-game grid and
// the level file's grid hold one each; the level's is handed to the grid when it is spawned.
struct HelperGridSettings {
    // Corner amplitude factors of the wave: first column and row, last column and first row, first column
    // and last row, last column and row, each as x and y.
    using Corners = std::array<float, 8>;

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
};
