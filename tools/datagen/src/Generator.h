#pragma once
#include <string>

namespace datagen {

// Generates every data file into the folder beside the executable: the loose tree "data/", the static
// configuration, the archives and the player documentation.
void generateAll(const std::string& folder);

}
