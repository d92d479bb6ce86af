#pragma once
#include "enemies/BossJellyfishA.h"
#include "level/EditorEnemyKind.h"

// The level's jellyfish boss: it runs the boss's whole fight from where the level places it.
class EditorEnemyBossJellyfish : public EditorEnemyKind<BossJellyfishA> {
    VYR_CLASS(EditorEnemyBossJellyfish)
public:
    EditorEnemyBossJellyfish() : EditorEnemyKind(u"bossJellyfish:0") {}
};
