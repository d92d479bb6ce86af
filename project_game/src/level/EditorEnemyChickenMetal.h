#pragma once
#include "level/EditorEnemyChicken.h"

// The level's chicken made as the in-game ChickenMetal.
class EditorEnemyChickenMetal : public EditorEnemyChicken {
    VYR_CLASS(EditorEnemyChickenMetal)
public:
    Chicken* spawnBasicChicken() override;
};
