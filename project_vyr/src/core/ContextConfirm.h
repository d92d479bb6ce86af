#pragma once
#include <cstdint>
#include <string>

#include "core/Context.h"

// A yes/no question on its own screen. Its answer goes into the cell its creator hands it: -1 until
// answered, 0 yes, 1 no; either answer ends the screen, which deletes itself when popped.
class ContextConfirm : public Context {
public:
    ContextConfirm();

    // Lays the screen out from its texts and marks the answer cell unanswered.
    void build();
    void tickContents(double time, double dt) override;

    std::u16string question;
    std::u16string yesText = u"OK";
    std::u16string noText;
    int32_t* answer = nullptr;
    // Set by the screen's yes and no buttons.
    bool bYesPressed = false;
    bool bNoPressed = false;
};
