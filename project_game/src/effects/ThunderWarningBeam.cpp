#include "effects/ThunderWarningBeam.h"

#include "effects/BezierPath.h"
#include "effects/EffectSupport.h"
#include "effects/MeshSkin.h"
#include "media/Quad.h"

VYR_REGISTER_ABSTRACT(ThunderWarningBeam, Renderable);

ThunderWarningBeam::ThunderWarningBeam(const BezierPath& path)
    : pathLength(path.totalLength)
{
    auto* skin = new MeshSkin();
    skin->init(32, 2);
    skin->setFromQuad(static_cast<const Quad*>(findFrame(u"warningBeam:0")), false, false, false);
    skin->bendAlongWholePath(path);
    skin->updateVertexBuffer();
    setSkin(skin);
    bOwnsSkin = true;
    float heading = 0;
    setPosition(path.evaluate(0, &heading));
    color = 0xFF00FFFF;
}

MeshSkin* ThunderWarningBeam::mesh() const
{
    return static_cast<MeshSkin*>(pSkin);
}

void ThunderWarningBeam::tick(double time, double dt)
{
    tickState(time, dt);
    elapsed += dt;
    mesh()->setTextureMapping(static_cast<float>(-elapsed / 4), 0, pathLength, -1, false);
    mesh()->updateVertexBuffer();
    if (elapsed > 1) {
        bPendingDelete = true;
    }
}
