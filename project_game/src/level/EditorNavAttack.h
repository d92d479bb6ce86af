#pragma once
#include "level/EditorNavCommand.h"

// Makes the enemy attack once, with the attack argument.
class EditorNavAttack : public EditorNavCommand {
    VYR_CLASS(EditorNavAttack)
public:
    EditorNavAttack() { setEditorIcon(26); }
    void addPropertiesTo(PropertyContainer& container) override;
    NavCommand* spawnInGameNavCommandPartial(int32_t& spawnSequence) override;

    int32_t attackType = 0;
};
