/*
 * Supplies a ChickenPilot to the base's spawnInGameEnemyPartial, which styles and records it like
 * any other.
 */
#include "level/EditorEnemyChickenPilot.h"

#include "enemies/ChickenPilot.h"

VYR_REGISTER(EditorEnemyChickenPilot, EditorEnemyChicken);

Chicken* EditorEnemyChickenPilot::spawnBasicChicken() { return spawnChickenOf<ChickenPilot>(); }
