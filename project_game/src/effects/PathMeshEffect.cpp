/*
 * Builds a mesh skin from a named frame and bends it along a path, moving the effect to the path's
 * first point.
 */
#include "effects/PathMeshEffect.h"

#include "effects/BezierPath.h"
#include "base/EffectSupport.h"
#include "effects/MeshSkin.h"
#include "media/Quad.h"

PathMeshEffect::PathMeshEffect(int32_t knotsX, int32_t knotsY, const std::u16string& frame)
{
    auto* skin = new MeshSkin();
    skin->init(knotsX, knotsY);
    skin->setFromQuad(static_cast<const Quad*>(findFrame(frame)), false, false, false);
    setSkin(skin);
    bOwnsSkin = true;
}

MeshSkin* PathMeshEffect::mesh() const
{
    // The cast relies on the constructor's MeshSkin staying the current skin.
    return static_cast<MeshSkin*>(pSkin);
}

void PathMeshEffect::bendAlong(const BezierPath& path)
{
    mesh()->bendAlongWholePath(path);
    float heading = 0;
    setPosition(path.evaluate(0, &heading));
}
