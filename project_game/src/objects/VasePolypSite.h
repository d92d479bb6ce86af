#pragma once
#include "objects/VasePolypDefinition.h"

// What the vase-polyp animator reads of the level object that places it; the level object implements it, so the
// animator finds it by its editor identity in each peer's own copy of the level.
class VasePolypSite {
public:
    virtual ~VasePolypSite() = default;

    // The convulsions, the plant that bends and where the polyp stands on the play field now.
    virtual const VasePolypDefinition& definition() = 0;
};
