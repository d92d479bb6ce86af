#pragma once
#include <string>

// Shows a modal error box when a display exists; false without one.
bool showFatalMessage(const std::u16string& title, const std::u16string& text);
