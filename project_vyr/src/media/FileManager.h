#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ByteBuffer.h"
#include "core/DataStream.h"
#include "core/RuntimeClass.h"
#include "media/WadEntry.h"
#include "media/WadFile.h"

// Opens every data file: from disk (with the doubled-resolution override folder) or from mounted WAD
// archives. In creation mode (bCreateWad) it records every data file opened from disk, under the
// archive last named to useWad, and packs the recorded files into archives when it is destroyed.
class FileManager {
    VYR_ROOT_CLASS(FileManager)
public:
    FileManager();
    virtual ~FileManager();
    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;

    // Sets bDiskOnly (to true, or the value given) for its lifetime and restores the old value afterwards.
    class DiskOnlyScope {
    public:
        explicit DiskOnlyScope(FileManager& manager, bool value = true) : manager(manager), previous(manager.bDiskOnly)
        {
            manager.bDiskOnly = value;
        }
        ~DiskOnlyScope() { manager.bDiskOnly = previous; }
        DiskOnlyScope(const DiskOnlyScope&) = delete;
        DiskOnlyScope& operator=(const DiskOnlyScope&) = delete;

    private:
        FileManager& manager;
        bool previous;
    };

    // A stream at the start of the file's bytes; size receives the file's size. A missing file is fatal.
    // A stored archive entry is served by the archive file itself, positioned at the entry: read exactly
    // the reported size.
    std::unique_ptr<DataStream> open(const std::u16string& name, uint32_t* size = nullptr);
    std::unique_ptr<DataStream> openDisk(const std::u16string& name, uint32_t* size = nullptr);
    std::unique_ptr<DataStream> openWad(const std::u16string& name, uint32_t* size = nullptr);
    // The whole file through open; a file shorter than reported is fatal.
    ByteBuffer readFile(const std::u16string& name);

    bool exists(const std::u16string& name) const;
    bool wadContains(const std::u16string& name) const;
    bool fileExists(const std::u16string& name) const;
    // Fatal when the file is missing.
    void verifyFile(const std::u16string& name);
    void verifyFileDisk(const std::u16string& name);
    void verifyFileWad(const std::u16string& name);
    std::u16string resolvePath(const std::u16string& name) const;

    // The file that holds an archive in the data set in use: the name, with ".hq2x" appended in the doubled set.
    static std::u16string archiveFileName(const std::u16string& archiveName);
    // Mounts an archive once; a damaged archive is fatal with a message naming it.
    void useWad(const std::u16string& archiveName);
    // Packs the recorded files of one archive into wadOutputFolder; false when it cannot be written.
    bool saveSubWad(bool compress, const std::u16string& archiveName);
    void saveSubWads();

    // The user's own files as compressed containers keyed by name and version, at folder + "/" + name.
    // Saving replaces the file safely and returns false when it could not be written (the old file
    // stays); loading returns false, leaving the destination untouched, for a missing, damaged or
    // foreign file or one of another unpacked size.
    bool saveUserFile(const void* data, uint32_t size, const std::u16string& folder, const std::u16string& name,
                      const std::u16string& version);
    bool loadUserFile(void* destination, uint32_t expectedSize, const std::u16string& folder,
                      const std::u16string& name, const std::u16string& version);

    const std::map<std::u16string, WadEntry>& getEntries() const { return entries; }

    bool bDiskOnly = false;
    bool bCreateWad = false;
    bool bUseWad = true;
    std::u16string currentWadName;
    // Where creation mode writes archives (their file name is the last part of the archive name).
    std::u16string wadOutputFolder = u"./wad/win/";

private:
    void readDirectory(DataStream& stream, uint32_t fileSize, const std::u16string& archiveName);
    ByteBuffer inflateEntry(const WadEntry& entry);
    void record(const std::u16string& name);

    std::map<std::u16string, WadEntry> entries;
    // Parent of the WadFile of every mounted archive; deleting it closes them.
    VyrBase wadRoot;
};

// The engine's file manager (the engine and its file service must exist).
FileManager& engineFiles();
