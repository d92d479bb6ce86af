/*
 * Pairs the in-game Chick with its preview picture, leaving the spawning to EditorEnemyKind.
 */
#pragma once
#include "enemies/Chick.h"
#include "level/EditorEnemyKind.h"

// The level's chick.
class EditorEnemyChick : public EditorEnemyKind<Chick> {
    VYR_CLASS(EditorEnemyChick)
public:
    EditorEnemyChick() : EditorEnemyKind(u"chick:0") {}
};
