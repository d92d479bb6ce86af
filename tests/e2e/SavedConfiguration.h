#pragma once
// The game's configuration in a run's user folder, read and written as the program does.
#include <filesystem>
#include <memory>

#include "appdata/GameConfiguration.h"
#include "core/SystemUtils.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "media/FileManager.h"

// The configuration in the user folder under `base` (the defaults when there is none), read as the program reads
// it; `configuration->write()` stores it there.
struct SavedConfiguration {
    explicit SavedConfiguration(const std::filesystem::path& base)
    {
        setUserDataBaseOverride(utf8ToWide(base.string()));
        engine.pFileManager = &files;
        configuration = std::make_unique<GameConfiguration>();
    }
    ~SavedConfiguration()
    {
        configuration.reset();
        engine.pFileManager = nullptr;
        setUserDataBaseOverride(u"");
    }

    Vyr engine;
    FileManager files;
    std::unique_ptr<GameConfiguration> configuration;
};
