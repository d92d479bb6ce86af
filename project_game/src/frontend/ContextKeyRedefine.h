#pragma once
#include "frontend/SettingsScreen.h"

// The seven keyboard bindings of one local player (0 the first, 1 the second).
class ContextKeyRedefine : public SettingsScreen {
public:
    explicit ContextKeyRedefine(int player);
};
