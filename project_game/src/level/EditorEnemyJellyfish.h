/*
 * Pairs the in-game Jellyfish with its preview picture; EditorEnemyKind makes and constructs the
 * enemy.
 */
#pragma once
#include "enemies/Jellyfish.h"
#include "level/EditorEnemyKind.h"

// The level's jellyfish.
class EditorEnemyJellyfish : public EditorEnemyKind<Jellyfish> {
    VYR_CLASS(EditorEnemyJellyfish)
public:
    EditorEnemyJellyfish() : EditorEnemyKind(u"jellyfish:0") {}
};
