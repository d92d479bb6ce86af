#pragma once
#include "level/EditorNavCommand.h"

// The settings every flight to somewhere shares: its speed (a share of the route per second when time based,
// else units per second) and the easing of its progress. Its kinds say where it flies.
class EditorNavGoto : public EditorNavCommand {
    VYR_CLASS(EditorNavGoto)
public:
    void addPropertiesTo(PropertyContainer& container) override;

    float speed = 1.0f;
    bool bTimeBased = true;
    int32_t curveEasing = 1;
};
