#pragma once
#include "frontend/SettingsScreen.h"

// Help: two links that end the program and open the documentation beside it or the on-line help page.
class ContextHelp : public SettingsScreen {
public:
    ContextHelp();
};
