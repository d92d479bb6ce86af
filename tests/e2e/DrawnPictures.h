#pragma once
// The objects a frame drew with a picture, as the program lists them (--pictures-at).
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramFixture.h"

// An object drawn in a frame as the program listed it: the box around it on the virtual screen, its class and the
// name of its picture ("-" for a picture of its own).
struct Drawn {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    std::string kind;
    std::string picture;
    float x() const { return (left + right) / 2; }
    float y() const { return (bottom + top) / 2; }
};

struct DrawnFrame {
    float width = 0;
    float height = 0;
    std::vector<Drawn> objects;
};

inline DrawnFrame drawnIn(const std::filesystem::path& file)
{
    DrawnFrame frame;
    std::istringstream lines(readFile(file));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string word;
        Drawn d;
        if (!(words >> word)) {
            continue;
        }
        if (word == "screen") {
            words >> frame.width >> frame.height;
        } else if (word == "picture" && words >> d.left >> d.bottom >> d.right >> d.top >> d.kind >> d.picture) {
            frame.objects.push_back(d);
        }
    }
    return frame;
}
