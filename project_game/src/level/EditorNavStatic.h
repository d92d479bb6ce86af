#pragma once
#include "level/EditorNavCommand.h"

// Holds the enemy at the command's own place on the play field, turned by the orientation.
class EditorNavStatic : public EditorNavCommand {
    VYR_CLASS(EditorNavStatic)
public:
    EditorNavStatic() { setEditorIcon(2); }
    void addPropertiesTo(PropertyContainer& container) override;
    NavCommand* spawnInGameNavCommandPartial(int32_t& spawnSequence) override;

    float orientation = 0;
};
