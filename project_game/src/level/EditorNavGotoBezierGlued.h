#pragma once
#include "level/EditorNavGotoBezier.h"
#include "objects/NavGotoBezierGluedSettings.h"

// Flies along a path whose glued points (the first, the last or all) stay on the scrolling scenery.
class EditorNavGotoBezierGlued : public EditorNavGotoBezier {
    VYR_CLASS(EditorNavGotoBezierGlued)
public:
    EditorNavGotoBezierGlued() { setEditorIcon(21); }
    void addPropertiesTo(PropertyContainer& container) override;
    NavGotoBezier* createInGameNavCommand() override;

    // A new command glues its first point.
    NavGotoBezierGluedSettings glue{.bGlueFirstPoint = true};
};
