#pragma once
#include <cstdint>

#include "level/EditorEnemy.h"
#include "level/EditorReference.h"

class EditorBezierPath;

// The level's source of large ice rocks: each spawn throws one from a point of its spawn path. The point comes
// from the object's own seed (drawn once from the shared source) and the spawn sequence, so a sequence spawned
// again repeats its point; heading and speed are new shared draws at every spawn. The rock is thrown to the right
// and downwards, at most 7pi/16 below the horizontal.
class EditorIceRock : public EditorEnemy {
    VYR_CLASS(EditorIceRock)
public:
    static constexpr float kMostHeading = 1.3744469f;

    EditorIceRock();

    void addPropertiesTo(PropertyContainer& container) override;
    // Ctrl+L: a path becomes its path.
    bool linkObject(EditorObject& candidate) override;
    // In the editor also an arrow to its path.
    void render() override;
    Enemy* spawnInGameEnemyPartial(int32_t& spawnSequence) override;

    EditorBezierPath* spawnPath() const;
    void setSpawnPath(EditorBezierPath* path);
    // The level point a rock of the spawn sequence starts from: a point of the spawn path (the object's own
    // place without one or with one of no segments). Draws the seed when there is none yet.
    V3 spawnPoint(int32_t spawnSequence);

    // Not stored: -1 until first drawn.
    int32_t seed = -1;
    int32_t generatorState = 0;

private:
    EditorReference<EditorBezierPath> pSpawnBezier;
};
