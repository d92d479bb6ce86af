#pragma once
#include <string>

namespace datagen {

// The player's documentation, the page that Options > Help > Documentation opens: one self-contained HTML file
// (UTF-8) beside the executable.
std::string playerDocumentation();

}  // namespace datagen
