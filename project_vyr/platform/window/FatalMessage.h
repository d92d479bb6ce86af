#pragma once
#include <string>

// Shows a modal error box when a display exists; does nothing without one.
void showFatalMessage(const std::u16string& title, const std::u16string& text);
