#pragma once
#include <cstdint>
#include <string>

#include "media/Renderable.h"

class BezierPath;
class MeshSkin;

// An effect drawn as a mesh of one frame bent along a whole path, placed at the path's start; it owns the
// mesh. The subclass maps the texture before the bend.
class PathMeshEffect : public Renderable {
public:
    PathMeshEffect(int32_t knotsX, int32_t knotsY, const std::u16string& frame);

    MeshSkin* mesh() const;

protected:
    // Bends the mesh along the path and puts the effect on the path's start.
    void bendAlong(const BezierPath& path);
};
