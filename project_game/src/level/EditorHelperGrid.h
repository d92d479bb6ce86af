#pragma once
#include <cstdint>

#include "level/EditorEnemy.h"
#include "objects/HelperGridSettings.h"

// The level's formation grid: the size, rectangular or radial layout, knot headings, the animated wave and
// ripple, the thickness shapes and the alignment along a bending path of an in-game grid, which every peer
// is handed in one call when the grid is spawned. Grids of consecutive spawn sequences may share a
// record (the divider), so that the enemies of a batch glue to one grid.
class EditorHelperGrid : public EditorEnemy {
    VYR_CLASS(EditorHelperGrid)
public:
    // A level grid starts with 4 x 4 knots.
    EditorHelperGrid();
    void addPropertiesTo(PropertyContainer& container) override;
    // A grid has at least two knots each way.
    void netPostReplicate() override;
    // The controller's rear object layer.
    VyrBase* getSpawnedObjectList() override;
    Enemy* spawnInGameEnemyPartial(int32_t& spawnSequence) override;

    HelperGridSettings settings;
    int32_t spawnSequenceDivider = 1;
};
