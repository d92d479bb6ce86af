/*
 * Pairs ChickTumble with the plain chick's preview picture, so both look alike in the editor.
 */
#pragma once
#include "enemies/ChickTumble.h"
#include "level/EditorEnemyKind.h"

// The level's tumbling chick.
class EditorEnemyChickTumble : public EditorEnemyKind<ChickTumble> {
    VYR_CLASS(EditorEnemyChickTumble)
public:
    EditorEnemyChickTumble() : EditorEnemyKind(u"chick:0") {}
};
