#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The levels of the four level planets (water, cave, storm, earth) as level files, and the levels archive
// that holds them under the names the game opens.
class LevelArchive {
public:
    struct File {
        std::u16string name;
        std::vector<uint8_t> bytes;
    };
    // The planets whose waves play from a level file.
    static const std::vector<int32_t>& levelPlanets();
    // Every level built and written as its file, in planet order.
    static std::vector<File> buildAll();
    // Writes the archive (through a temporary file) unless it already holds exactly these files.
    static void write(const std::string& archivePath, const std::vector<File>& files);
};
