/*
 * Changes only the in-game class; the base's spawnInGameEnemyPartial still styles and records the
 * chicken.
 */
#include "level/EditorEnemyChickenMetal.h"

#include "enemies/ChickenMetal.h"

VYR_REGISTER(EditorEnemyChickenMetal, EditorEnemyChicken);

Chicken* EditorEnemyChickenMetal::spawnBasicChicken() { return spawnChickenOf<ChickenMetal>(); }
