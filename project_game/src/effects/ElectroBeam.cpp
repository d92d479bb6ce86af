/*
 * Bends a 16 column mesh along a path once, then waves and fades it on each tick. The grid is
 * frozen after the bend and unfrozen before each wave. The wave follows the time passed to tick,
 * while the fade follows the beam's own age.
 */
#include "effects/ElectroBeam.h"

#include <numbers>

#include "effects/BezierPath.h"
#include "base/EffectSupport.h"
#include "effects/MeshSkin.h"

VYR_REGISTER_ABSTRACT(ElectroBeam, Renderable);

ElectroBeam::ElectroBeam(const BezierPath& path)
    : PathMeshEffect(16, graphicsDetail() != 0 ? 3 : 2, u"electroBeam1:3")
{
    MeshSkin* skin = mesh();
    skin->setTextureMapping(randomFraction(), 0, path.totalLength, -1, false);
    for (size_t c = 0; c < 16; ++c) {
        const float thickness = 0.5f + randomFraction();
        skin->thicknessA[c] = thickness;
        skin->thicknessB[c] = thickness;
    }
    bendAlong(path);
    skin->freezeGrid();
}

void ElectroBeam::tick(double time, double dt)
{
    Renderable::tick(time, dt);
    constexpr float kEightPi = 8 * std::numbers::pi_v<float>;
    mesh()->unfreezeGrid();
    mesh()->applyWave(static_cast<float>(time), 5, kEightPi, kEightPi, 1, 0, 0, 1, 0, 1, 1, 0);
    mesh()->updateVertexBuffer();
    const double age = timeInState;
    if (age > 1) {
        bPendingDelete = true;
    } else {
        // Squaring the age keeps the bolt bright at first: at 0.5 s alpha is still 191. Ages above
        // 1 take the other branch, so alpha cannot turn negative.
        color = withAlpha(color, static_cast<int32_t>(255 - 255 * age * age));
    }
}
