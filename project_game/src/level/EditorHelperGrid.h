#pragma once
#include <cstdint>
#include <memory>

#include "level/EditorEnemy.h"
#include "objects/HelperGridSettings.h"

class MeshSkin;

// The level's formation grid: the size, rectangular or radial layout, knot headings, the animated wave and
// ripple, the thickness shapes and the alignment along a bending path of an in-game grid, which every peer
// is handed in one call when the grid is spawned. Grids of consecutive spawn sequences may share a
// record (the divider), so that the enemies of a batch glue to one grid. The editor previews the lattice as its
// stored values shape it, the wave and ripple standing at their stored phases.
class EditorHelperGrid : public EditorEnemy {
    VYR_CLASS(EditorHelperGrid)
public:
    // A level grid starts with 4 x 4 knots.
    EditorHelperGrid();
    ~EditorHelperGrid() override;
    void addPropertiesTo(PropertyContainer& container) override;
    // The preview's phases follow the stored ones.
    void tick(double time, double dt) override;
    // In the editor and with debug drawing also the preview: the lines between neighbouring knots and the knots.
    void render() override;
    // After loading and after every edit the preview is rebuilt.
    void netPostReplicate() override;
    void onEditorChanged() override;
    // Raises the knot counts to at least two each way (stored so), then lays the preview out.
    void rebuildPreview();
    // A knot of the preview (indices clamped to the grid) in world space.
    V3 previewKnot(int32_t column, int32_t row);
    // The controller's rear object layer.
    VyrBase* getSpawnedObjectList() override;
    Enemy* spawnInGameEnemyPartial(int32_t& spawnSequence) override;

    HelperGridSettings settings;
    int32_t spawnSequenceDivider = 1;
    // Not stored: the phases the preview shows.
    float currentWavePhase = 0;
    float currentRipplePhase = 0;
    std::unique_ptr<MeshSkin> previewSkin;
};
