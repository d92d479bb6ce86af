#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/SystemUtils.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "media/FileManager.h"
#include "support/TempFolder.h"

// A bare engine with a file manager, its user data folder in a temporary folder.
class UserFolderFixture : public ::testing::Test {
protected:
    UserFolderFixture()
    {
        setUserDataBaseOverride(utf8ToWide(folder.path.string()));
        engine.pFileManager = &files;
    }
    ~UserFolderFixture() override
    {
        engine.pFileManager = nullptr;
        setUserDataBaseOverride(u"");
    }

    std::filesystem::path userFile(const std::string& name) const
    {
        return std::filesystem::path(wideToUtf8(userDataFolder())) / name;
    }
    // The folder of an older version's user data, created.
    std::u16string olderVersionFolder(const std::u16string& version) const
    {
        const std::u16string dir = userDataFolder() + u"../" + version;
        std::filesystem::create_directories(nativePath(dir));
        return dir;
    }

    TempFolder folder;
    Vyr engine;
    FileManager files;
};
