#pragma once
#include "enemies/BossCoopA.h"
#include "level/EditorEnemyKind.h"

// The level's coop boss: it runs the boss's whole fight from where the level places it.
class EditorEnemyBossCoop : public EditorEnemyKind<BossCoopA> {
    VYR_CLASS(EditorEnemyBossCoop)
public:
    EditorEnemyBossCoop() : EditorEnemyKind(u"bossCoop:0") {}
};
