#pragma once
#include "enemies/EnemyDummy.h"
#include "level/EditorEnemyKind.h"

// The level's invisible anchor or end post, which other objects' commands attach to.
class EditorEnemyDummy : public EditorEnemyKind<EnemyDummy> {
    VYR_CLASS(EditorEnemyDummy)
public:
    EditorEnemyDummy() : EditorEnemyKind(u"editor_icons:23") {}
};
