/*
 * Gives media tests an engine that works inside a temporary folder, plus helpers to read, write,
 * generate and damage bytes. SetUp redirects the folders and writes a configuration before it
 * builds the engine, and TearDown undoes this in a matching order. The byte helpers take relative
 * paths, so they depend on the current directory that SetUp chose.
 */
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/ResidentMemory.h"
#include "core/SystemUtils.h"
#include "core/TextUtils.h"
#include "scene/VyrEngine.h"
#include "media/FileManager.h"
#include "support/FakeTimeSource.h"
#include "support/TempFolder.h"

// The same seed gives the same bytes; each is the low 8 bits of one draw.
inline std::vector<uint8_t> randomBytes(size_t n, uint32_t seed)
{
    std::mt19937 generator(seed);
    std::vector<uint8_t> bytes(n);
    for (uint8_t& b : bytes) {
        b = static_cast<uint8_t>(generator());
    }
    return bytes;
}

// Damages a copy of the bytes: flips, overwrites, truncates or extends, chosen by the generator.
inline std::vector<uint8_t> mutate(std::vector<uint8_t> bytes, std::mt19937& generator)
{
    int edits = 1 + static_cast<int>(generator() % 4);
    // One to four edits. A truncation can empty the vector, and the modulo below would then divide
    // by zero, so the loop stops.
    for (int i = 0; i < edits && !bytes.empty(); ++i) {
        size_t at = generator() % bytes.size();
        switch (generator() % 5) {
        case 0: bytes[at] ^= static_cast<uint8_t>(1u << (generator() % 8)); break;
        case 1: bytes[at] = static_cast<uint8_t>(generator()); break;
        // `at` is below the size, so this always shortens.
        case 2: bytes.resize(at); break;
        case 3: bytes[at] = (generator() % 2) ? 0xFF : 0x00; break;
        default: bytes.insert(bytes.begin() + at, static_cast<uint8_t>(generator())); break;
        }
    }
    return bytes;
}

// An engine (on a fake clock) whose program and user folders are a fresh temporary folder, which is
// also the current directory; `files` is the engine's file manager.
class MediaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before the directory changes, so that TearDown can go back.
        previous = std::filesystem::current_path();
        setUserDataBaseOverride(utf8ToWide(folder.path.string()));
        setProgramFolderOverride(utf8ToWide(folder.path.string()));
        writeFile(folder.path / "ZVKGrimtidedemo.cfg.static",
                  "[Language]\nsingleLanguage=-1\nlanguageMask=1101\n[Edition]\nbHoliday=No\n"
                  "[Graphics]\nditherDepth=15\nhq2x=0\n");
        std::filesystem::current_path(folder.path);
        engine = new VyrEngine(nullptr, std::make_unique<FakeTimeSource>(clock));
        engine->bEnableDelayedLoad = false;
        files = engine->pFileManager;
    }
    void TearDown() override
    {
        // The engine goes first, while its folders are still in force; `folder` is a member and is
        // destroyed only after TearDown.
        delete engine;
        std::filesystem::current_path(previous);
        setUserDataBaseOverride(u"");
        setProgramFolderOverride(u"");
    }

    static void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        std::filesystem::path p(path);
        // A bare name such as "x.tga" has no parent folder to create.
        if (p.has_parent_path()) {
            std::filesystem::create_directories(p.parent_path());
        }
        // The temporary stream closes at the end of this statement, so the file can be read right
        // afterwards. An existing file is replaced.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    static std::vector<uint8_t> readBytes(const std::string& path)
    {
        // A file that cannot be opened gives an empty vector, not an error.
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    TempFolder folder;
    FakeTimeSource::State clock;
    std::filesystem::path previous;
    Vyr* engine = nullptr;
    FileManager* files = nullptr;
};
