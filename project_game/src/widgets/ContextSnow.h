#pragma once
#include "scene/Context.h"

// The snow layer the menu screens draw over themselves: one screen of snow around this context's camera in the
// holiday edition (the static configuration's bHoliday), an empty layer otherwise.
class ContextSnow : public Context {
public:
    ContextSnow();
};
