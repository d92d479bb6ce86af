#pragma once
#include <functional>
#include <string>

#include "core/ErrorManager.h"

// The message of the fatal error the action ends in, or "(no error)" when it ends normally.
inline std::u16string fatalMessage(const std::function<void()>& action)
{
    FatalErrorTrap trap;
    try {
        action();
    } catch (const FatalError& e) {
        return e.message;
    }
    return u"(no error)";
}
