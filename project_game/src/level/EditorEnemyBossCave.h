#pragma once
#include "enemies/BossCaveA.h"
#include "level/EditorEnemyKind.h"

// The level's cave boss: it makes the boss's fight, which then runs its whole script.
class EditorEnemyBossCave : public EditorEnemyKind<BossCaveA> {
    VYR_CLASS(EditorEnemyBossCave)
public:
    EditorEnemyBossCave() : EditorEnemyKind(u"bossCave:0") {}
};
