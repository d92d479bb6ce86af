#pragma once
#include <cstdint>

#include "level/EditorEnemy.h"
#include "level/EditorReference.h"

class EditorBezierPath;

// The level's lightning strike along a path: spawned, it makes a thunder that strikes along the path seen on the
// play field. It has no automatic fire and no navigator.
class EditorThunder : public EditorEnemy {
    VYR_CLASS(EditorThunder)
public:
    EditorThunder();

    void addPropertiesTo(PropertyContainer& container) override;
    // Ctrl+L: a path becomes its path.
    bool linkObject(EditorObject& candidate) override;
    // In the editor also an arrow to its path.
    void render() override;
    // The thunder; fatal without a path.
    VyrBase* spawnInGameObject(int32_t& spawnSequence) override;
    // Only with its path: a level whose trigger names one without is refused when read.
    bool spawns() const override;
    // Its strike is built whole by spawnInGameObject alone: an enemy mixer cannot pick it.
    bool spawnsBareEnemy() const override { return false; }

    EditorBezierPath* path() const;
    void setPath(EditorBezierPath* path);

private:
    EditorReference<EditorBezierPath> pBezier;
};
