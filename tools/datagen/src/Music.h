#pragma once
#include <string>
#include <vector>

#include "Output.h"

namespace datagen {

// A short tune made of a chord progression with bass, pad, a melody and drums.
struct Tune {
    double bpm;
    int root;                  // MIDI note of the key
    bool minor;
    std::vector<int> chords;   // scale degrees (0-6), one bar each
    int repeats;               // times the progression plays
    double melody;             // share of eighth notes that carry a melody note
    bool drums;
    bool loop;                 // loops seamlessly; otherwise ends on a held chord
    unsigned seed;
};

struct StreamSpec {
    std::string path;
    Tune tune;
    bool wind = false;  // a howling wind instead of a tune
};

// Every music and jingle file; streams that share a file appear once.
const std::vector<StreamSpec>& streamTable();
void generateMusic(Output& out);

}
