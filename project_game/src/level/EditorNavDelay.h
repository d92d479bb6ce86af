#pragma once
#include "level/EditorNavCommand.h"

// Holds the enemy where it is for a while.
class EditorNavDelay : public EditorNavCommand {
    VYR_CLASS(EditorNavDelay)
public:
    EditorNavDelay() { setEditorIcon(15); }
    void addPropertiesTo(PropertyContainer& container) override;
    // In the editor also its delay beside it.
    void render() override;
    NavCommand* spawnInGameNavCommandPartial(int32_t& spawnSequence) override;

    double delay = 1.0;
};
