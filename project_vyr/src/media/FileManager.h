#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ByteBuffer.h"
#include "core/DataStream.h"
#include "media/WadEntry.h"
#include "media/WadFile.h"

// Opens every data file: from disk (with the doubled-resolution override folder) or from mounted WAD
// archives. In creation mode (a tool sets bCreateWad and clears bUseWad after construction) it records
// every data file opened from disk and packs the recorded files into archives when it is destroyed.
class FileManager {
public:
    FileManager();
    virtual ~FileManager();
    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;

    // Sets bDiskOnly for its lifetime and restores the old value afterwards.
    class DiskOnlyScope {
    public:
        explicit DiskOnlyScope(FileManager& manager) : manager(manager), previous(manager.bDiskOnly)
        {
            manager.bDiskOnly = true;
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

    // Mounts an archive once; a damaged archive is fatal with a message naming it.
    void useWad(const std::u16string& archiveName);
    // Packs the recorded files of one archive into wadOutputFolder; false when it cannot be written.
    bool saveSubWad(bool compress, const std::u16string& archiveName);
    void saveSubWads();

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
    std::vector<std::unique_ptr<WadFile>> wadFiles;
};
