#pragma once
#include "level/EditorEnemy.h"

// An enemy kind that stands one to one for an in-game class made with its own constructor and constructed with
// the enemy's construct call, no settings of its own: a kind is a small class naming the two.
template <class InGame>
class EditorEnemyKind : public EditorEnemy {
public:
    explicit EditorEnemyKind(const char16_t* preview) { setPreview(preview); }

    Enemy* spawnInGameEnemyPartial(int32_t& spawnSequence) override
    {
        return spawnEnemy<InGame>(spawnSequence, [](InGame& enemy) { enemy.construct(); });
    }
};
