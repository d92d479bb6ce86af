#include "effects/ElectroBeam.h"

#include <numbers>

#include "effects/BezierPath.h"
#include "effects/EffectSupport.h"
#include "effects/MeshSkin.h"
#include "media/Quad.h"

VYR_REGISTER_ABSTRACT(ElectroBeam, Renderable);

ElectroBeam::ElectroBeam(const BezierPath& path)
{
    auto* skin = new MeshSkin();
    skin->init(16, graphicsDetail() != 0 ? 3 : 2);
    skin->setFromQuad(static_cast<const Quad*>(findFrame(u"electroBeam1:3")), false, false, false);
    skin->setTextureMapping(randomFraction(), 0, path.totalLength, -1, false);
    for (int32_t c = 0; c < 16; ++c) {
        const float thickness = 0.5f + randomFraction();
        skin->thicknessA[static_cast<size_t>(c)] = thickness;
        skin->thicknessB[static_cast<size_t>(c)] = thickness;
    }
    skin->bendAlongWholePath(path);
    skin->freezeGrid();
    setSkin(skin);
    bOwnsSkin = true;
    float heading = 0;
    setPosition(path.evaluate(0, &heading));
}

MeshSkin* ElectroBeam::mesh() const
{
    return static_cast<MeshSkin*>(pSkin);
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
        color = withAlpha(color, static_cast<int32_t>(255 - 255 * age * age));
    }
}
