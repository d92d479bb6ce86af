/*
 * Builds the level of each listed planet, serialises it to bytes and packs the files into one
 * archive. The archive is first written beside its target and then either dropped, when the bytes
 * are the same, or renamed over it. Failures of the writer end in exceptions carrying its own
 * error text.
 */
#include "LevelArchive.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "CaveLevel.h"
#include "EarthLevel.h"
#include "StormLevel.h"
#include "WaterLevel.h"
#include "core/TextUtils.h"
#include "level/EditorLevel.h"
#include "level/LevelFile.h"
#include "media/WadWriter.h"
#include "waves/PlanetData.h"

namespace {

// The caller owns the level. The cases must cover every planet in levelPlanets, or buildAll ends
// in the exception.
EditorLevel* buildFor(int32_t planet)
{
    switch (planet) {
    case 3:
        return WaterLevel::build();
    case 5:
        return CaveLevel::build();
    case 7:
        return StormLevel::build();
    case 10:
        return EarthLevel::build();
    default:
        throw std::logic_error("a planet without a level");
    }
}

std::vector<uint8_t> readAll(const std::string& path)
{
    // Binary mode keeps the bytes as they are for the comparison; a file that can't be opened
    // reads as empty.
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

const std::vector<int32_t>& LevelArchive::levelPlanets()
{
    static const std::vector<int32_t> planets = {3, 5, 7, 10};
    return planets;
}

std::vector<LevelArchive::File> LevelArchive::buildAll()
{
    std::vector<File> files;
    for (int32_t planet : levelPlanets()) {
        // Owned for one round, so each level is freed once its bytes are made.
        std::unique_ptr<EditorLevel> level(buildFor(planet));
        files.push_back({PlanetData::getLevelFileName(planet), LevelFile::write(*level)});
    }
    return files;
}

void LevelArchive::write(const std::string& archivePath, const std::vector<File>& files)
{
    WadWriter writer(false);
    for (const File& file : files) {
        if (!writer.addBytes(file.name, file.bytes.data(), uint32_t(file.bytes.size()))) {
            throw std::runtime_error(wideToUtf8(writer.getError()));
        }
    }
    const std::string temporary = archivePath + ".tmp";
    // The writer gets the archive's final name as its second argument, not the temporary one.
    if (!writer.write(utf8ToWide(temporary), getFileName(utf8ToWide(archivePath)))) {
        throw std::runtime_error(wideToUtf8(writer.getError()));
    }
    // An unchanged archive keeps its time stamp, so nothing that depends on it is rebuilt.
    if (std::filesystem::exists(archivePath) && readAll(archivePath) == readAll(temporary)) {
        std::filesystem::remove(temporary);
        return;
    }
    // Reached when the archive is missing or differs; the old file stays in place until the new
    // one is complete.
    std::filesystem::rename(temporary, archivePath);
}
