#pragma once
#include <cstdint>

#include "level/EditorNavCommand.h"
#include "level/EditorReference.h"

class EditorHelperGrid;

// Holds the enemy on a knot of a formation grid: the knot comes from a walk over a region of the grid, one step
// per spawn sequence (wrapping row by row, bouncing, or spiralling inwards), optionally in reverse or in
// mirrored pairs; the grid is the one the level grid recorded under the spawn sequence divided by the divider.
class EditorNavGlueToGrid : public EditorNavCommand {
    VYR_CLASS(EditorNavGlueToGrid)
public:
    enum Pattern : int32_t { PATTERN_WRAP = 0, PATTERN_BOUNCE = 1, PATTERN_SPIRAL = 2, PATTERN_COUNT = 3 };

    struct Knot {
        int32_t x;
        int32_t y;
        bool operator==(const Knot&) const = default;
    };

    EditorNavGlueToGrid();

    void addPropertiesTo(PropertyContainer& container) override;
    // Ctrl+L: a helper grid becomes its grid.
    bool linkObject(EditorObject& candidate) override;
    // In the editor also an arrow to its grid.
    void render() override;
    NavCommand* spawnInGameNavCommandPartial(int32_t& spawnSequence) override;
    std::u16string checkPlayable() const override;

    // The knot of the spawn sequence; in reverse the sequence is rewritten (counted from the region's end).
    Knot knotFor(int32_t& spawnSequence) const;

    EditorHelperGrid* grid() const;
    void setGrid(EditorHelperGrid* grid);

    bool bUseLocalCoordinates = false;
    int32_t gridSpawnSequenceDivider = 999;
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = -1;
    int32_t bottom = -1;
    int32_t initialSpawnKnotX = 0;
    int32_t initialSpawnKnotY = 0;
    int32_t initialSpawnDX = 1;
    int32_t initialSpawnDY = 0;
    bool bSpawnInReverse = false;
    bool bSpawnOppositePairs = false;
    int32_t spawnPattern = PATTERN_WRAP;

private:
    EditorReference<EditorHelperGrid> pGrid;
};
