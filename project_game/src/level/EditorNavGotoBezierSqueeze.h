#pragma once
#include "level/EditorNavGotoBezier.h"

// Flies along the path while its formation is pushed off the path's centre and squeezed, each from a start
// to a stop value with its own interpolation.
class EditorNavGotoBezierSqueeze : public EditorNavGotoBezier {
    VYR_CLASS(EditorNavGotoBezierSqueeze)
public:
    EditorNavGotoBezierSqueeze() { setEditorIcon(13); }
    void addPropertiesTo(PropertyContainer& container) override;
    NavGotoBezier* createInGameNavCommand() override;

    float offCenterStart = 0;
    float offCenterStop = 0;
    int32_t offCenterInterpolation = 0;
    float squeezeStart = 1.0f;
    float squeezeStop = 1.0f;
    int32_t squeezeInterpolation = 0;
};
