#pragma once
#include "enemies/UfoSaucerChicken.h"
#include "level/EditorEnemyKind.h"

// The level's saucer flown by a chicken.
class EditorEnemyUfoSaucerChicken : public EditorEnemyKind<UfoSaucerChicken> {
    VYR_CLASS(EditorEnemyUfoSaucerChicken)
public:
    EditorEnemyUfoSaucerChicken() : EditorEnemyKind(u"ufoPilot:4") {}
};
