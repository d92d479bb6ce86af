#pragma once
// The texts a whole-program run wrote with --text-rects-at, with their rectangles on the virtual screen.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramFixture.h"

struct ShownText {
    float left;
    float bottom;
    float right;
    float top;
    std::string text;
    float middle() const { return (bottom + top) / 2; }
};

inline std::vector<ShownText> shownTexts(const std::filesystem::path& file)
{
    std::vector<ShownText> texts;
    std::istringstream lines(readFile(file));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string kind;
        ShownText t{};
        if (words >> kind && kind == "text" && words >> t.left >> t.bottom >> t.right >> t.top) {
            words.get();
            std::getline(words, t.text);
            texts.push_back(t);
        }
    }
    return texts;
}

// The enemies the debug counters at the top left show ("primaryEnemies 3", "secondaryEnemies 2"), added up.
inline int enemiesShown(const std::vector<ShownText>& texts)
{
    int enemies = 0;
    for (const ShownText& t : texts) {
        for (const char* counter : {"primaryEnemies ", "secondaryEnemies "}) {
            if (t.text.starts_with(counter)) {
                enemies += std::stoi(t.text.substr(std::string(counter).size()));
            }
        }
    }
    return enemies;
}
