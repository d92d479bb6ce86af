#pragma once
#include "enemies/BossIceA.h"
#include "level/EditorEnemyKind.h"

// The level's ice boss: it runs the boss's whole fight from where the level places it.
class EditorEnemyBossIce : public EditorEnemyKind<BossIceA> {
    VYR_CLASS(EditorEnemyBossIce)
public:
    EditorEnemyBossIce() : EditorEnemyKind(u"bossIceCube:0") {}
};
