#pragma once
#include "level/EditorNavGotoBezier.h"

// Flies along a path anchored to the level: it scrolls with the scenery.
class EditorNavGotoBezierAnchored : public EditorNavGotoBezier {
    VYR_CLASS(EditorNavGotoBezierAnchored)
public:
    EditorNavGotoBezierAnchored() { setEditorIcon(21); }
    NavGotoBezier* createInGameNavCommand() override;
};
