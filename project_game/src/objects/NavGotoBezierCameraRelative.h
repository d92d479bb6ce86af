#pragma once
#include "objects/NavGotoBezier.h"

// Follows a path anchored to the level: the path is shifted by its reference point minus the level camera's
// position, so it scrolls with the scenery.
class NavGotoBezierCameraRelative : public NavGotoBezier {
    VYR_CLASS(NavGotoBezierCameraRelative)
public:
    void netReplicate(Packet& packet) override;

    // Set by the creator to where the path stands in the level.
    V3 reference;

protected:
    V3 pathOffset() const override;
};
