#pragma once
#include "level/EditorEnemyChicken.h"

// The level's chicken made as the in-game ChickenPilot.
class EditorEnemyChickenPilot : public EditorEnemyChicken {
    VYR_CLASS(EditorEnemyChickenPilot)
public:
    Chicken* spawnBasicChicken() override;
};
