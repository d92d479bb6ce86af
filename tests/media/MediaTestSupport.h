#pragma once
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "media/FileManager.h"

// A fresh temporary folder as the current directory, an engine object and its file manager.
class MediaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = std::filesystem::current_path();
        folder = std::filesystem::temp_directory_path() /
                 ("vyr-media-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::filesystem::current_path(folder);
        engine = std::make_unique<Vyr>();
        engine->bEnableDelayedLoad = false;
        files = std::make_unique<FileManager>();
        engine->pFileManager = files.get();
    }
    void TearDown() override
    {
        engine->pFileManager = nullptr;
        files.reset();
        engine.reset();
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }

    static void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        std::filesystem::path p(path);
        if (p.has_parent_path()) {
            std::filesystem::create_directories(p.parent_path());
        }
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    static std::vector<uint8_t> readBytes(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    static std::vector<uint8_t> randomBytes(size_t n, uint32_t seed)
    {
        std::mt19937 generator(seed);
        std::vector<uint8_t> bytes(n);
        for (uint8_t& b : bytes) {
            b = static_cast<uint8_t>(generator());
        }
        return bytes;
    }
    // Damages a copy of the bytes: flips, overwrites, truncates or extends, chosen by the generator.
    static std::vector<uint8_t> mutate(std::vector<uint8_t> bytes, std::mt19937& generator)
    {
        int edits = 1 + static_cast<int>(generator() % 4);
        for (int i = 0; i < edits && !bytes.empty(); ++i) {
            size_t at = generator() % bytes.size();
            switch (generator() % 5) {
            case 0: bytes[at] ^= static_cast<uint8_t>(1u << (generator() % 8)); break;
            case 1: bytes[at] = static_cast<uint8_t>(generator()); break;
            case 2: bytes.resize(at); break;
            case 3: bytes[at] = (generator() % 2) ? 0xFF : 0x00; break;
            default: bytes.insert(bytes.begin() + at, static_cast<uint8_t>(generator())); break;
            }
        }
        return bytes;
    }

    std::filesystem::path previous;
    std::filesystem::path folder;
    std::unique_ptr<Vyr> engine;
    std::unique_ptr<FileManager> files;
    static inline int counter = 0;
};
