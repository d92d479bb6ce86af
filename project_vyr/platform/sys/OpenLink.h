#pragma once
#include <string>

// Opens a web address, or a file named relative to the program's folder, with the desktop's default
// handler (xdg-open) without waiting for it. The target reaches the handler as one argument, never through
// a shell. False when the handler could not be started.
bool openWithDefaultHandler(const std::u16string& target);
