#pragma once
#include "level/EditorNavCommand.h"

// The settings every flight to somewhere shares: its speed (a share of the route per second when time based,
// else units per second) and the easing of its progress. Its kinds say where it flies.
// A level file may hold the bare kind, which makes no in-game command.
class EditorNavGoto : public EditorNavCommand {
    VYR_CLASS(EditorNavGoto)
public:
    void addPropertiesTo(PropertyContainer& container) override;
    bool spawns() const override { return false; }

    float speed = 1.0f;
    bool bTimeBased = true;
    int32_t curveEasing = 1;
};
