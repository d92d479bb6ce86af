/*
 * Bends a beam mesh along the path once, freezes the grid, and from then on tick calls
 * unfreezeGrid, lays a wave over the mesh and uploads it, in that order, while the alpha falls
 * with age.
 */
#include "effects/ThunderBoltEffect.h"

#include "base/EffectSupport.h"
#include "core/MathConstants.h"
#include "effects/BezierPath.h"
#include "effects/MeshSkin.h"

VYR_REGISTER_ABSTRACT(ThunderBoltEffect, Renderable);

namespace {
constexpr int32_t kBoltColumns = 16;
// The quiver: waves per second, their height and how many fit along the bolt.
constexpr float kQuiverRate = 4;
constexpr float kQuiverHeight = 4;
constexpr float kQuiverWaves = 3;
}  // namespace

ThunderBoltEffect::ThunderBoltEffect(const BezierPath& path)
    : PathMeshEffect(kBoltColumns, graphicsDetail() >= 1 ? 3 : 2, u"electroBeam1:3")
{
    MeshSkin& bolt = *mesh();
    bolt.setTextureMapping(randomFraction(), 0, -1, -1, false);
    for (size_t column = 0; column < bolt.thicknessA.size(); ++column) {
        // Both sides share one draw, so thickness varies from column to column but not across the
        // beam.
        const float thickness = 0.5f + randomFraction();
        bolt.thicknessA[column] = thickness;
        bolt.thicknessB[column] = thickness;
    }
    bendAlong(path);
    bolt.freezeGrid();
    bolt.updateVertexBuffer();
}

void ThunderBoltEffect::tick(double time, double dt)
{
    VyrBase::tick(time, dt);
    age += dt;
    if (age > 1) {
        bPendingDelete = true;
        return;
    }
    const auto t = static_cast<float>(age);
    MeshSkin& bolt = *mesh();
    bolt.unfreezeGrid();
    bolt.applyWave(kTwoPi * kQuiverRate * t, kQuiverHeight, kTwoPi * kQuiverWaves, 0, 0, 1, 0, 1, 0, 1, 0, 1);
    bolt.updateVertexBuffer();
    // The fade is quadratic: 191 at t = 0.5 and 0 at t = 1. The return above keeps t from passing
    // 1, where the factor would turn negative.
    color = withAlpha(color, static_cast<int32_t>(255 * (1 - t * t)));
}
