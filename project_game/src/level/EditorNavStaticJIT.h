#pragma once
#include "level/EditorNavStatic.h"

// Holds the enemy at the command's place relative to the level camera as it stands when the command is made.
class EditorNavStaticJIT : public EditorNavStatic {
    VYR_CLASS(EditorNavStaticJIT)
public:
    EditorNavStaticJIT() { setEditorIcon(2); }
    NavCommand* spawnInGameNavCommandPartial(int32_t& spawnSequence) override;
};
