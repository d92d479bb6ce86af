#include "appdata/UserFiles.h"

#include <filesystem>
#include <mutex>
#include <set>

#include "core/ErrorManager.h"
#include "core/FileStream.h"
#include "core/Identity.h"
#include "core/SafeFileWriter.h"
#include "core/SystemUtils.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "media/FileManager.h"

namespace {

// The copies of one user file kept aside at most: "<file>.damaged", then "<file>.damaged.1" .. ".9".
constexpr int kDamagedCopies = 10;

// The user files that could not be read and could not be moved aside either: they are never written over, since
// what stands there may be the player's only copy.
struct UnmovedFiles {
    std::mutex lock;
    std::set<std::u16string> paths;
};

UnmovedFiles& unmovedFiles()
{
    static UnmovedFiles files;
    return files;
}

void markUnmoved(const std::u16string& path, bool unmoved)
{
    UnmovedFiles& files = unmovedFiles();
    const std::lock_guard<std::mutex> hold(files.lock);
    if (unmoved) {
        files.paths.insert(path);
    } else {
        files.paths.erase(path);
    }
}

// The first name of a copy kept aside where nothing stands yet; empty when every one is taken.
std::u16string freeDamagedName(const std::u16string& path)
{
    for (int copy = 0; copy < kDamagedCopies; ++copy) {
        const std::u16string name = damagedCopyName(path, copy);
        if (!somethingAt(name)) {
            return name;
        }
    }
    return {};
}

}  // namespace

std::u16string damagedCopyName(const std::u16string& path, int copy)
{
    return copy == 0 ? path + u".damaged" : path + u".damaged." + formatString(u"%d", copy);
}

bool mayWriteUserFile(const std::u16string& path)
{
    UnmovedFiles& files = unmovedFiles();
    {
        const std::lock_guard<std::mutex> hold(files.lock);
        if (!files.paths.contains(path)) {
            return true;
        }
    }
    // Whoever moved it away meanwhile made room for the save.
    if (!somethingAt(path)) {
        markUnmoved(path, false);
        return true;
    }
    return false;
}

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
    return mayWriteUserFile(folder + u"/" + name) &&
           engineFiles().saveUserFile(data, static_cast<uint32_t>(size), folder, name, version);
}

bool loadUserRecordOrSetAside(void* destination, size_t size, const std::u16string& name, const std::u16string& version)
{
    const std::u16string folder = userFilesFolder();
    const std::u16string path = folder + u"/" + name;
    SafeFileWriter::discardUnfinished(path);
    if (readUserRecord(destination, size, folder, name, version)) {
        return true;
    }
    if (somethingAt(path)) {
        keepDamaged(path);
    }
    return false;
}

bool keepDamaged(const std::u16string& path)
{
    const std::u16string copy = freeDamagedName(path);
    std::error_code ec = std::make_error_code(std::errc::file_exists);
    if (!copy.empty()) {
        ec.clear();
        std::filesystem::rename(nativePath(path), nativePath(copy), ec);
    }
    markUnmoved(path, bool(ec));
    return !ec;
}
