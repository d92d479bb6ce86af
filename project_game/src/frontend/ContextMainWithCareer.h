#pragma once
#include "frontend/ContextMain.h"

// The main menu whose start item leads to the career hub of the current profile.
class ContextMainWithCareer : public ContextMain {
public:
    void startGame() override;
};
