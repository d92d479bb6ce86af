#pragma once
#include <cstdint>

#include "enemies/SubmarineSite.h"
#include "level/EditorEnemy.h"

// The level's submarine, which may be mirrored left to right; its in-game submarine stays bound to it and reads
// the mirroring every frame.
class EditorEnemySubmarine : public EditorEnemy, public SubmarineSite {
    VYR_CLASS(EditorEnemySubmarine)
public:
    EditorEnemySubmarine();

    void addPropertiesTo(PropertyContainer& container) override;
    Enemy* spawnInGameEnemyPartial(int32_t& spawnSequence) override;

    bool flipsHorizontally() const override { return bFlipHorizonal; }

    bool bFlipHorizonal = false;
};
