#pragma once
#include "enemies/TentacleDefinition.h"

class BezierPath;
class Quad;

// Where a level places a tentacle: the level object whose place the tentacle keeps as the level scrolls, its
// picture and settings, the camera rail distances at which it appears and goes (0: never) and the path it
// slides out along.
class TentacleSite {
public:
    virtual ~TentacleSite() = default;

    virtual const TentacleDefinition& tentacleDefinition() const = 0;
    virtual const Quad* referenceQuad() const = 0;
    virtual float appearDistance() const = 0;
    virtual float disappearDistance() const = 0;
    // Appends the path, in its own coordinates, to the target.
    virtual void copyPathTo(BezierPath& target) const = 0;
};
