#pragma once
#include <string>

// Debian's Chromium run headless to render a page as a browser builds it. Tests that need it skip when it is
// not installed (scripts/setup installs it).
namespace headlessBrowser {

inline const char kProgram[] = "/usr/bin/chromium";

bool installed();
// The page's document after the browser has built it, bounded by a time limit; empty when the browser gave
// nothing.
std::string document(const std::string& url);

}  // namespace headlessBrowser
