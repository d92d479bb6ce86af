#pragma once
#include "scene/Context.h"

// The snow layer the menu screens draw over themselves: one screen of snow around this context's camera.
class ContextSnow : public Context {
public:
    ContextSnow();
};
