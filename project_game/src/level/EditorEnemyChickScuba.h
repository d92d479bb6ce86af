#pragma once
#include "enemies/ChickScuba.h"
#include "level/EditorEnemyKind.h"

// The level's chick in diving gear.
class EditorEnemyChickScuba : public EditorEnemyKind<ChickScuba> {
    VYR_CLASS(EditorEnemyChickScuba)
public:
    EditorEnemyChickScuba() : EditorEnemyKind(u"chickScuba:0") {}
};
