#pragma once
#include "level/EditorNavGotoBezier.h"
#include "objects/NavGotoBezierSqueezeSettings.h"

// Flies along the path while its formation is pushed off the path's centre and squeezed, each from a start
// to a stop value with its own interpolation.
class EditorNavGotoBezierSqueeze : public EditorNavGotoBezier {
    VYR_CLASS(EditorNavGotoBezierSqueeze)
public:
    EditorNavGotoBezierSqueeze() { setEditorIcon(13); }
    void addPropertiesTo(PropertyContainer& container) override;
    NavGotoBezier* createInGameNavCommand() override;

    NavGotoBezierSqueezeSettings shape;
};
