#pragma once
#include <cstdint>
#include <string>

#include "widgets/ContextConfirm.h"

// The box that waits for the next key or controller button: it records every input code that goes down
// into the pending code of the item that opened it (the last one wins) and closes on the first frame
// without a new press after one. Having no buttons, it also closes at a pointer press or a fire control,
// which record nothing.
class ContextKeyPrompt : public ContextConfirm {
public:
    ContextKeyPrompt(int32_t& pending, const std::u16string& title, const std::u16string& question);

    void tickContents(double time, double dt) override;

    int32_t& pending;
};
