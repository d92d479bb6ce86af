#pragma once
#include "level/EditorNavCommand.h"

// Holds the enemy at the command's place relative to the level camera as it stands when the command is made.
class EditorNavStaticJIT : public EditorNavCommand {
    VYR_CLASS(EditorNavStaticJIT)
public:
    EditorNavStaticJIT() { setEditorIcon(2); }
    void addPropertiesTo(PropertyContainer& container) override;
    NavCommand* spawnInGameNavCommandPartial(int32_t& spawnSequence) override;

    float orientation = 0;
};
