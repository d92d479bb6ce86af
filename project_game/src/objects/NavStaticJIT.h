#pragma once
#include "objects/NavGlueToScenery.h"

// A point of the scrolling scenery fixed when the command is made, not when it starts: by its start the
// point has moved with the scenery.
class NavStaticJIT : public NavGlueToScenery {
    VYR_CLASS(NavStaticJIT)
public:
    using NavGlueToScenery::local_setParameters;
    using NavGlueToScenery::setParameters;
    void setParameters(const V3& point, float holdAngle);
    virtual void local_setParameters(const V3& point, float holdAngle);
    void local_start(const V3& point, float startAngle, Renderable* formation) override;
};
