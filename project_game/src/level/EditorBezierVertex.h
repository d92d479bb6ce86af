#pragma once
#include "core/V3.h"
#include "core/VyrBase.h"

// A vertex of a level path, in the path's own space, with its tangent handle: the curve leaves the vertex
// toward position + tangent and arrives from position - tangent. Only x and y are stored.
class EditorBezierVertex : public VyrBase {
    VYR_CLASS(EditorBezierVertex)
public:
    void addPropertiesTo(PropertyContainer& container) override;

    // Sets the tangent and tells the segments that watch the vertex.
    void setTangent(const V3& newTangent);

    V3 vertex;
    V3 tangent;
};
