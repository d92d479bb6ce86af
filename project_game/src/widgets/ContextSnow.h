#pragma once
#include "scene/Context.h"

// The snow layer the menu screens draw over themselves: one screen of snow around this context's camera, drawn in
// the holiday edition only (the static configuration's bHoliday). Elsewhere the flakes still drift unseen, so the
// random numbers they draw stay the same in every edition.
class ContextSnow : public Context {
public:
    ContextSnow();

    void renderContents() override;
};
