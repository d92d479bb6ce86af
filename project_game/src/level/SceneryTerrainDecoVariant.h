#pragma once
#include "level/SceneryTerrainDeco.h"

// A terrain decoration that sways: its free edge waves along x (and a little along y) while its base stays
// on the terrain. One wave spans 768 world units of terrain, so neighbouring bands sway in sequence. Only
// clients animate it, at higher detail, while it is in view and outside the editor.
class SceneryTerrainDecoVariant : public SceneryTerrainDeco {
    VYR_CLASS(SceneryTerrainDecoVariant)
public:
    void tick(double time, double dt) override;
    // Rebuilds the band and keeps it as the rest shape of the wave.
    void refresh() override;

    // World units of terrain that one full wave spans.
    static constexpr float kWaveSpan = 768;
};
