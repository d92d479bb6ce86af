#include "appdata/UserFiles.h"

#include <filesystem>

#include "core/ErrorManager.h"
#include "core/FileStream.h"
#include "core/Identity.h"
#include "core/Logger.h"
#include "core/SafeFileWriter.h"
#include "core/SystemUtils.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "media/FileManager.h"

namespace {

// The reason a user file that stands at the path was refused: the system's, or that its contents are not right.
std::u16string whyNotRead(const std::u16string& path)
{
    const FileStream probe(path, FileStream::kRead);
    return probe.isOpen() ? u"it is damaged" : probe.failureText();
}

}  // namespace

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
    if (somethingAt(path)) {
        keepDamaged(path, whyNotRead(path), label, u"the defaults are used");
    }
    return false;
}

void keepDamaged(const std::u16string& path, const std::u16string& reason, std::u16string_view label,
                 std::u16string_view instead)
{
    std::error_code ec;
    std::filesystem::rename(nativePath(path), nativePath(path) + ".damaged", ec);
    if (ec) {
        VYR_LOG_AS(label, u"Warning: '%s' was not read (%s) and could not be kept aside (%s); %s.", path, reason,
                   utf8ToWide(ec.message()), std::u16string(instead));
        return;
    }
    VYR_LOG_AS(label, u"Warning: '%s' was not read (%s); it was kept as '%s.damaged' and %s.", path, reason,
               getFileName(path), std::u16string(instead));
}
