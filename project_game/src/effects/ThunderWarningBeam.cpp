/*
 * Lays a mesh along the path once, then remaps its texture from the running time on each tick
 * until the beam marks itself for deletion.
 */
#include "effects/ThunderWarningBeam.h"

#include "effects/BezierPath.h"
#include "effects/MeshSkin.h"

VYR_REGISTER_ABSTRACT(ThunderWarningBeam, Renderable);

ThunderWarningBeam::ThunderWarningBeam(const BezierPath& path)
    : PathMeshEffect(32, 2, u"warningBeam:0")
    , pathLength(path.totalLength)
{
    bendAlong(path);
    mesh()->updateVertexBuffer();
    color = 0xFF00FFFF;
}

void ThunderWarningBeam::tick(double time, double dt)
{
    tickState(time, dt);
    elapsed += dt;
    // The offset runs from 0 to about -0.25 in the beam's one second.
    mesh()->setTextureMapping(static_cast<float>(-elapsed / 4), 0, pathLength, -1, false);
    mesh()->updateVertexBuffer();
    if (elapsed > 1) {
        bPendingDelete = true;
    }
}
