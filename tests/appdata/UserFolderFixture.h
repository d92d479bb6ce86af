#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "appdata/UserFiles.h"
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

    // Runs the code in a child process as a user other than the superuser (who may read every file), with the
    // folders down to the user data folder open to it; whether the code returned true there.
    bool asOrdinaryUser(const std::function<bool()>& code) const
    {
        for (std::filesystem::path at = nativePath(userFilesFolder()); at != folder.path.parent_path();
             at = at.parent_path()) {
            std::filesystem::permissions(at, std::filesystem::perms::all);
        }
        const pid_t child = ::fork();
        if (child == 0) {
            if (::geteuid() == 0 && (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0)) {
                ::_exit(2);
            }
            ::_exit(code() ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    TempFolder folder;
    Vyr engine;
    FileManager files;
};
