#pragma once
#include "level/EditorNavCommand.h"

// Makes the enemy ride with the scrolling scenery, turned by the orientation.
class EditorNavGlueToScenery : public EditorNavCommand {
    VYR_CLASS(EditorNavGlueToScenery)
public:
    EditorNavGlueToScenery() { setEditorIcon(20); }
    void addPropertiesTo(PropertyContainer& container) override;
    NavCommand* spawnInGameNavCommandPartial(int32_t& spawnSequence) override;

    float orientation = 0;
};
