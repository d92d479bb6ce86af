#pragma once
#include <cstdint>

class MessageBanner;

// What the session asks of the heads-up display: the message lines it puts its texts on. The presentation's
// display implements it; the session makes that display by its registered class name and never sees the class.
class SessionDisplay {
public:
    virtual ~SessionDisplay() = default;

    // The message line 1, 2, 3 or 9 (the hint line); null for any other number.
    virtual MessageBanner* messageLine(int32_t line) const = 0;
};
