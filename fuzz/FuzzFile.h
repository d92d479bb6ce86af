#pragma once
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/TextUtils.h"

// This process's folder in the system's temporary folder, made at the first use.
inline const std::filesystem::path& fuzzFolder()
{
    static const std::filesystem::path folder = [] {
        std::filesystem::path made =
            std::filesystem::temp_directory_path() / ("vyr-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made);
        return made;
    }();
    return folder;
}

// Replaces the file with the bytes: the readers of archives, saved games and recordings take a path.
inline std::u16string writeFuzzFile(const std::filesystem::path& path, const uint8_t* data, size_t size)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return utf8ToWide(path.string());
}
