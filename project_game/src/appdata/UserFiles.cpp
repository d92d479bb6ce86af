#include "appdata/UserFiles.h"

#include <filesystem>

#include "core/ErrorManager.h"
#include "core/Identity.h"
#include "core/Logger.h"
#include "core/SafeFileWriter.h"
#include "core/SystemUtils.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "media/FileManager.h"

std::u16string userFilesFolder()
{
    std::u16string folder = userDataFolder();
    folder.pop_back();
    return folder;
}

std::u16string getProfileFileName() { return getProductId() + u".pro"; }

std::u16string getProfileFilePath() { return userDataFolder() + getProfileFileName(); }

bool readUserRecord(void* destination, size_t size, const std::u16string& folder, const std::u16string& name,
                    const std::u16string& version)
{
    return fileExists(folder + u"/" + name) &&
           engineFiles().loadUserFile(destination, static_cast<uint32_t>(size), folder, name, version);
}

bool writeUserRecord(const void* data, size_t size, const std::u16string& folder, const std::u16string& name,
                     const std::u16string& version)
{
    return engineFiles().saveUserFile(data, static_cast<uint32_t>(size), folder, name, version);
}

bool loadUserRecordOrSetAside(void* destination, size_t size, const std::u16string& name,
                              const std::u16string& version, const char16_t* label)
{
    const std::u16string folder = userFilesFolder();
    const std::u16string path = folder + u"/" + name;
    SafeFileWriter::discardUnfinished(path);
    if (readUserRecord(destination, size, folder, name, version)) {
        return true;
    }
    // Whatever is there in place of the file (a damaged or oversized file, a folder, a device) is moved aside.
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(nativePath(path), ec))) {
        std::filesystem::rename(nativePath(path), nativePath(path) + ".damaged", ec);
        VYR_LOG_AS(label, u"Warning: '%s' is damaged; it was kept as '%s.damaged' and the defaults are used.", path,
                   name);
    }
    return false;
}
