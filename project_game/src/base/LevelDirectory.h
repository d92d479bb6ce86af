#pragma once
#include <cstdint>

#include "core/V3.h"

class Renderable;

// What the objects bound to a level read of the level being played: its objects by editor identity and the
// surfaces of its terrain. The level document implements it; enemies, pick-ups and ships reach it through the
// session.
class LevelDirectory {
public:
    virtual ~LevelDirectory() = default;

    // The level of the current session, or null (no session, or a planet without a level).
    static const LevelDirectory* current();

    // An object of the level's list of placed objects, by identity; null when there is none.
    virtual Renderable* findListed(int32_t uid) const = 0;
    // An object of the level's scenery layers (also once they were moved into the scene), by identity; null
    // when there is none.
    virtual Renderable* findScenery(int32_t uid) const = 0;
    // The surface normal under a point of the play field, of the first terrain that objects collide with and
    // that holds the point where the level shows it; false when none holds it.
    virtual bool findTerrainNormal(const V3& playPoint, V3& normal) const = 0;
    // Whether a terrain that objects collide with holds a point of the play field where the level shows it.
    virtual bool isTerrainAt(const V3& playPoint) const = 0;
    // A point of the play field that moves with the velocity into a terrain that objects collide with: the
    // first such terrain, in the level's order, reflects the velocity about its surface and the answer is true.
    virtual bool bounceOffTerrain(const V3& playPoint, V3& velocity) const = 0;
};
