#pragma once
#include "enemies/UfoSaucerChick.h"
#include "level/EditorEnemyKind.h"

// The level's saucer flown by a chick.
class EditorEnemyUfoSaucerChick : public EditorEnemyKind<UfoSaucerChick> {
    VYR_CLASS(EditorEnemyUfoSaucerChick)
public:
    EditorEnemyUfoSaucerChick() : EditorEnemyKind(u"ufoPilot:2") {}
};
