#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Output.h"
#include "Synth.h"

namespace datagen {

// One sound sample of the game: the name the loader declares it under, its file, whether it loops, and how it is
// synthesised.
struct SoundSpec {
    std::string name;
    std::string path;
    bool loop;
    std::function<Mix()> recipe;
};

const std::vector<SoundSpec>& soundTable();
// Renders and encodes every sample into the output.
void generateSounds(Output& out);

}
