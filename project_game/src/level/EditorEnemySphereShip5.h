/*
 * Ties the shared EditorEnemyKind template to SphereShip5, handing its constructor the name
 * sphereship5:0.
 */
#pragma once
#include "enemies/SphereShip5.h"
#include "level/EditorEnemyKind.h"

// The level's sphere ship.
class EditorEnemySphereShip5 : public EditorEnemyKind<SphereShip5> {
    VYR_CLASS(EditorEnemySphereShip5)
public:
    EditorEnemySphereShip5() : EditorEnemyKind(u"sphereship5:0") {}
};
