/*
 * Animates a terrain band as a travelling wave. A refresh rebuilds the band and freezes its grid
 * as the rest shape; each animated tick goes back to that shape, applies the wave for the current
 * time and uploads the vertices. The phase depends on absolute time and terrain position, so no
 * wave state is kept between ticks.
 */
#include "level/SceneryTerrainDecoVariant.h"

#include <numbers>

#include "base/EffectSupport.h"
#include "effects/TerrainDecoSkin.h"
#include "effects/TerrainEdges.h"
#include "net/ClientOnlyScope.h"
#include "core/MathConstants.h"
#include "level/ContextEditor.h"

VYR_REGISTER(SceneryTerrainDecoVariant, SceneryTerrainDeco);

namespace {
constexpr float kAmplitude = 10;

}  // namespace

void SceneryTerrainDecoVariant::refresh()
{
    SceneryTerrainDeco::refresh();
    // Without a skin or knots there is no grid to keep, and tick skips such a band too.
    if (pSkin != nullptr && band()->knotsX > 0) {
        band()->freezeGrid();
    }
}

void SceneryTerrainDecoVariant::tick(double time, double dt)
{
    VyrBase::tick(time, dt);
    ClientOnlyScope scope;
    if (scope.skip || graphicsDetail() <= 0 || !bVisible || pSkin == nullptr || band()->knots.empty() ||
        terrainEdges() == nullptr || ContextEditor::active() != nullptr) {
        return;
    }
    const auto w = static_cast<float>(terrainEdges()->segmentWidth());
    // The band's first segment shifts the phase so that neighbours join up: with segments 64 wide,
    // a band starting at segment 12 is 64 * 12 / 768 = 1 full wave ahead, hence in step with one
    // starting at 0.
    const float phase = static_cast<float>(time) +
                        w * static_cast<float>(settings.skinStartingSegmentX) / kWaveSpan * 2 * kPi;
    // Phase difference from the first to the last column; 5 segments of width 64 give 4 * 64 /
    // 768, a third of a wave.
    const float columnPhase = static_cast<float>(settings.skinSegmentsX - 1) * w / kWaveSpan * 2 * kPi;
    // The wave has to start from the rest shape, otherwise each tick would bend the result of the
    // tick before.
    band()->unfreezeGrid();
    band()->applyWave(phase, kAmplitude, columnPhase, kPi, 1, 0.1f, 1, 0.1f, 0, 0, 0, 0);
    band()->updateVertexBuffer();
}
