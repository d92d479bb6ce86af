/*
 * Registers the sphere ship's editor class with EditorEnemy as its base.
 */
#include "level/EditorEnemySphereShip5.h"

VYR_REGISTER(EditorEnemySphereShip5, EditorEnemy);
