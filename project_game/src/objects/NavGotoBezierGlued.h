#pragma once
#include "objects/NavGotoBezier.h"
#include "objects/NavGotoBezierGluedSettings.h"

// Follows a path whose glued points stay on the scenery: at the start they are moved against the level
// camera's travel since the speed was set; the other points stay in game space.
class NavGotoBezierGlued : public NavGotoBezier {
    VYR_CLASS(NavGotoBezierGlued)
public:
    void local_setSpeed(float newSpeed, bool timeBased) override;
    void local_start(const V3& point, float startAngle, Renderable* formation) override;
    void netReplicate(Packet& packet) override;

    // Set by the creator.
    NavGotoBezierGluedSettings glue;
    V3 cameraAtSet;

private:
    bool isGlued(int32_t index, int32_t last) const;
};
