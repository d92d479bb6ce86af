/*
 * Opens, checks and reads files by name, from disk or from mounted archives. When archives are in
 * use and bDiskOnly is off, names are looked up in entries, which useWad fills from each archive's
 * directory. When archives are being created, useWad only selects the archive name, openDisk
 * records each file it opens under that name, and the destructor packs what was recorded. User
 * files take a separate path through CompressedBlock and never touch entries.
 */
#include "media/FileManager.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/ErrorManager.h"
#include "core/FileStream.h"
#include "core/LittleEndian.h"
#include "core/Logger.h"
#include "core/SystemUtils.h"
#include "core/Vyr.h"
#include "media/CompressedBlock.h"
#include "media/MemoryStream.h"
#include "media/PixelFactor.h"
#include "media/WadWriter.h"

VYR_REGISTER_ROOT_ABSTRACT(FileManager);

using namespace WadFormat;

namespace {

// The checks and log lines of the helpers below carry the name of the call they serve.
constexpr char16_t kUseWadLabel[] = u"FileManager::useWad";
constexpr char16_t kOpenWadLabel[] = u"FileManager::openWad";
constexpr char16_t kOpenDiskLabel[] = u"FileManager::openDisk";

// Callers carry on without a return after this, so they depend on VYR_FATAL not coming back.
#define damagedWad(archiveName, reason) VYR_FATAL(u"WAD file '%s' is damaged: %s.", archiveName, reason)

}  // namespace

FileManager::FileManager()
{
    VYR_LOG_AS(u"FileManager::FileManager", u"Starting...");
    // Archives are read or written, never both.
    if (bCreateWad) {
        VYR_CHECK(!bUseWad);
    }
}

FileManager::~FileManager()
{
    VYR_LOG_AS(u"FileManager::~FileManager", u"%d opened WAD files.", wadRoot.countChildren());
    if (bCreateWad) {
        // Writes the archives still recorded in entries; a group already written by saveSubWad has
        // been removed from it.
        saveSubWads();
    }
}

std::unique_ptr<DataStream> FileManager::open(const std::u16string& name, uint32_t* size)
{
    return (bUseWad && !bDiskOnly) ? openWad(name, size) : openDisk(name, size);
}

// Also opens the archives themselves, for useWad, openWad and inflateEntry, so an archive name
// goes through resolvePath like other names. Failure is fatal; the caller never gets a null
// stream.
std::unique_ptr<DataStream> FileManager::openDisk(const std::u16string& name, uint32_t* size)
{
    std::u16string path = resolvePath(name);
    auto stream = std::make_unique<FileStream>(path, FileStream::kRead);
    if (!stream->isOpen()) {
        // Copied at once, because later calls such as getCurrentDirectory may overwrite errno.
        int err = errno;
        VYR_FATAL(u"Failed to open file '%s' (errno %d:%s, cwd %s)", path, err, std::strerror(err),
                  getCurrentDirectory());
    }
    if (bCreateWad && !bDiskOnly) {
        // The requested name is recorded, not the resolved path, so an override is looked up again
        // when the archive is saved.
        record(name);
    }
    if (size) {
        *size = stream->getSize();
    }
    return stream;
}

std::unique_ptr<DataStream> FileManager::openWad(const std::u16string& name, uint32_t* size)
{
    auto found = entries.find(name);
    if (found == entries.end()) {
        VYR_FATAL(u"WAD entry %s not found.", name);
    }
    const WadEntry& entry = found->second;
    if (size) {
        *size = entry.unpackedSize;
    }
    if (entry.isCompressed()) {
        return std::make_unique<MemoryStream>(inflateEntry(entry));
    }
    // An uncompressed entry is read straight from the archive. The stream does not stop where the
    // entry ends, and its positions count from the start of the archive, so the caller must keep
    // to the returned size.
    std::unique_ptr<DataStream> stream = openDisk(entry.wadFile);
    stream->seek(entry.offset);
    return stream;
}

// Reads the whole compressed entry into memory through its own handle on the archive, then
// inflates it into a buffer of the declared size.
ByteBuffer FileManager::inflateEntry(const WadEntry& entry)
{
    ByteBuffer compressed;
    compressed.allocate(entry.storedSize);
    std::unique_ptr<DataStream> archive = openDisk(entry.wadFile);
    archive->seek(entry.offset);
    if (archive->read(compressed.data(), entry.storedSize) != static_cast<int32_t>(entry.storedSize)) {
        damagedWad(entry.wadFile, u"an entry ends beyond the end of the file");
    }
    ByteBuffer uncompressedData;
    uncompressedData.allocate(entry.unpackedSize);
    Bytef* compressedData = compressed.data();
    uLong compressedSize = entry.storedSize;
    uLongf uncompressedSize = entry.unpackedSize;
    // uncompress overwrites uncompressedSize with the bytes it produced, so the declared size is
    // kept apart for the comparison below. A stream with too much data already fails in
    // uncompress; this comparison finds one with too little.
    uLong correctUncompressedSize = entry.unpackedSize;
    // zlib wants a writable address even for an empty output.
    Bytef spare = 0;
    Bytef* target = uncompressedData.data() ? uncompressedData.data() : &spare;
    if (uncompress(target, &uncompressedSize, compressedData, compressedSize) != Z_OK) {
        failedCheck("uncompress(uncompressedData, &uncompressedSize, compressedData, compressedSize) == Z_OK",
                    kOpenWadLabel, __FILE__, __LINE__);
    }
    if (correctUncompressedSize != uncompressedSize) {
        failedCheck("correctUncompressedSize == uncompressedSize", kOpenWadLabel, __FILE__, __LINE__);
    }
    return uncompressedData;
}

ByteBuffer FileManager::readFile(const std::u16string& name)
{
    uint32_t size = 0;
    std::unique_ptr<DataStream> stream = open(name, &size);
    ByteBuffer bytes;
    bytes.allocate(size);
    // An empty file skips the read and yields an empty buffer; a short read is fatal, so callers
    // never see partial content.
    if (size > 0 && stream->read(bytes.data(), size) != static_cast<int32_t>(size)) {
        VYR_FATAL(u"Failed to read file '%s' (%d bytes expected).", name, size);
    }
    return bytes;
}

// Chooses between archive and disk by the same test as open, so both look in the same place.
bool FileManager::exists(const std::u16string& name) const
{
    return (bUseWad && !bDiskOnly) ? wadContains(name) : fileExists(name);
}

bool FileManager::wadContains(const std::u16string& name) const { return entries.count(name) != 0; }

// The leading :: picks the global function; without it the call would find this member and
// recurse.
bool FileManager::fileExists(const std::u16string& name) const { return ::fileExists(resolvePath(name)); }

void FileManager::verifyFile(const std::u16string& name)
{
    if (bUseWad && !bDiskOnly) {
        verifyFileWad(name);
    } else {
        verifyFileDisk(name);
    }
}

void FileManager::verifyFileDisk(const std::u16string& name)
{
    // Opens the file instead of only testing that it exists, so one that cannot be read fails here
    // too.
    FileStream file(resolvePath(name), FileStream::kRead);
    if (!file.isOpen()) {
        int err = errno;
        VYR_FATAL(u"File %s verification failed (errno %d:%s, cwd %s)", name, err, std::strerror(err),
                  getCurrentDirectory());
    }
}

void FileManager::verifyFileWad(const std::u16string& name)
{
    if (!wadContains(name)) {
        VYR_FATAL(u"File '%s' does not exist.", name);
    }
}

// At doubled resolution "gfx/a.png" becomes "override.hq2x/gfx/a.png" if that file exists;
// otherwise the name is used unchanged.
std::u16string FileManager::resolvePath(const std::u16string& name) const
{
    if (doubledResolution()) {
        std::u16string override = u"override.hq2x/" + name;
        if (::fileExists(override)) {
            return override;
        }
    }
    return name;
}

std::u16string FileManager::archiveFileName(const std::u16string& archiveName)
{
    return doubledResolution() ? archiveName + u".hq2x" : archiveName;
}

void FileManager::useWad(const std::u16string& archiveName)
{
    std::u16string name = archiveFileName(archiveName);
    // Set before the early return, since record needs the current archive name in create mode,
    // where nothing is mounted.
    currentWadName = name;
    if (bCreateWad || !bUseWad || entries.count(name)) {
        return;
    }
    // The archive's own name marks it as mounted, so a second call returns early.
    entries[name] = WadEntry{name, name, 0, 0, 0};
    // One handle serves both: the directory is read through it, then the mounted archive keeps it open.
    uint32_t fileSize = 0;
    std::unique_ptr<DataStream> stream = openDisk(name, &fileSize);
    readDirectory(*stream, fileSize, name);
    wadRoot.addChild(new WadFile(std::move(stream)));
}

// Reads the header and the entry table, checking every count, name, offset and size against the file.
void FileManager::readDirectory(DataStream& stream, uint32_t fileSize, const std::u16string& archiveName)
{
    uint8_t header[kHeaderSize];
    if (stream.read(header, kHeaderSize) != static_cast<int32_t>(kHeaderSize)) {
        damagedWad(archiveName, u"the header is cut off");
    }
    uint32_t wadVersion = readU32LE(header);
    if (wadVersion != WAD_VERSION) {
        failedCheck("wadVersion == WAD_VERSION", kUseWadLabel, __FILE__, __LINE__);
    }
    uint32_t count = readU32LE(header + 4);
    // Computed in 64 bits so a huge count cannot wrap, and checked before the table is allocated.
    if (kHeaderSize + uint64_t(kEntrySize) * count > fileSize) {
        damagedWad(archiveName, u"the entry table is larger than the file");
    }
    std::vector<uint8_t> table(size_t(kEntrySize) * count);
    if (count > 0 && stream.read(table.data(), static_cast<uint32_t>(table.size())) != int32_t(table.size())) {
        damagedWad(archiveName, u"the entry table is cut off");
    }
    const bool logContents = vyr && !vyr->bDebugLocked;
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t* raw = table.data() + size_t(i) * kEntrySize;
        // A set high bit in the first byte marks a scrambled name. The XOR covers the whole field,
        // terminator included, so it must come before the search for the zero byte.
        if (raw[0] & 0x80) {
            for (uint32_t k = 0; k < WADDISKENTRY_FILENAME_BYTESIZE; ++k) {
                raw[k] ^= kNameScramble;
            }
        }
        const void* end = std::memchr(raw, 0, WADDISKENTRY_FILENAME_BYTESIZE);
        if (!end) {
            damagedWad(archiveName, u"an entry name is not terminated");
        }
        WadEntry entry;
        entry.filename = utf8ToWide(std::string_view(reinterpret_cast<const char*>(raw),
                                                     static_cast<const uint8_t*>(end) - raw));
        entry.wadFile = archiveName;
        entry.offset = readU32LE(raw + WADDISKENTRY_FILENAME_BYTESIZE);
        entry.unpackedSize = readU32LE(raw + WADDISKENTRY_FILENAME_BYTESIZE + 4);
        entry.storedSize = readU32LE(raw + WADDISKENTRY_FILENAME_BYTESIZE + 8);
        // The sum is made in 64 bits, since two large 32-bit values could wrap and seem to fit.
        if (uint64_t(entry.offset) + entry.storedSize > fileSize) {
            damagedWad(archiveName, u"an entry ends beyond the end of the file");
        }
        // The extra 64 bytes leave room for tiny entries: 100 stored bytes may declare up to
        // 103264 unpacked ones.
        if (entry.isCompressed() && entry.unpackedSize > entry.storedSize * CompressedBlock::kMaxInflateRatio + 64) {
            damagedWad(archiveName, u"an entry declares an impossible unpacked size");
        }
        if (logContents) {
            VYR_LOG_AS(kUseWadLabel, u"%s WAD contents: %s @ %d (%d/%d bytes) %s", archiveName, entry.filename,
                       entry.offset, entry.storedSize, entry.unpackedSize,
                       entry.isCompressed() ? u"COMPRESSED" : u"OK");
        }
        // emplace keeps an entry that is already there, so for a repeated name the archive mounted
        // first wins, and within one archive the earlier entry.
        entries.emplace(entry.filename, entry);
    }
}

void FileManager::record(const std::u16string& name)
{
    if (entries.count(name)) {
        VYR_LOG_AS(kOpenDiskLabel, u"Skipping already existing file '%s' in wad creation.", name);
        return;
    }
    // Only the name and its archive matter here; saveSubWad reads the content later, so offset and
    // sizes stay zero. A file opened again under another archive stays with the first.
    entries[name] = WadEntry{name, currentWadName, 0, 0, 0};
}

// Packs the files recorded for one archive into the output folder, reading each again from disk.
// False means the archive could not be written.
bool FileManager::saveSubWad(bool compress, const std::u16string& archiveName)
{
    WadWriter writer(compress);
    {
        // Keeps the reads below on disk and out of record while entries is being iterated.
        DiskOnlyScope diskOnly(*this);
        for (const auto& [name, entry] : entries) {
            if (entry.wadFile != archiveName) {
                continue;
            }
            if (!WadWriter::checkName(entry.filename).empty()) {
                failedCheck("i->second.filename.length() < WADDISKENTRY_FILENAME_BYTESIZE", VYR_LABEL, __FILE__,
                            __LINE__);
            }
            ByteBuffer bytes = readFile(name);
            writer.addBytes(name, bytes.data(), bytes.size());
        }
    }
    // Done before the write and whatever its outcome, so a failed archive is not tried again and
    // the loop in saveSubWads still ends.
    std::erase_if(entries, [&](const auto& item) { return item.second.wadFile == archiveName; });
    std::error_code ec;
    // An error here is not examined; if the folder is really missing, the write below reports it.
    std::filesystem::create_directories(nativePath(wadOutputFolder), ec);
    // No separator is added, so wadOutputFolder must end with its own. A compressed archive gets a
    // further ".z".
    std::u16string path = wadOutputFolder + getFileName(archiveName) + (compress ? u".z" : u"");
    if (!writer.write(path, archiveName)) {
        VYR_LOG(u"%s", writer.getError());
        return false;
    }
    return true;
}

void FileManager::saveSubWads()
{
    // Each pass removes at least the first entry along with the rest of its archive, so the loop
    // ends even when writes fail.
    while (!entries.empty()) {
        const std::u16string archiveName = entries.begin()->second.wadFile;  // a copy: the entry goes
        saveSubWad(false, archiveName);
    }
}

bool FileManager::saveUserFile(const void* data, uint32_t size, const std::u16string& folder,
                               const std::u16string& name, const std::u16string& version)
{
    // Nothing to save counts as success, and a file already there is left as it was.
    if (size == 0) {
        return true;
    }
    CompressedBlock container;
    // Name and version form the key, so loadUserFile must be given the same two; a file saved
    // under another version normally fails the digest check.
    return container.pack(static_cast<const uint8_t*>(data), size, CompressedBlock::keyOf(name, version)) &&
           container.save(folder + u"/" + name);
}

bool FileManager::loadUserFile(void* destination, uint32_t expectedSize, const std::u16string& folder,
                               const std::u16string& name, const std::u16string& version)
{
    // Mirrors saveUserFile, and keeps 0 away from unpack, where it would mean that no particular
    // size is wanted.
    if (expectedSize == 0) {
        return true;
    }
    CompressedBlock container;
    if (!container.load(CompressedBlock::keyOf(name, version), folder + u"/" + name, expectedSize)) {
        return false;
    }
    // load accepted only a container of exactly expectedSize bytes, so the copy stays within it.
    // On failure the destination is left untouched.
    std::memcpy(destination, container.data(), expectedSize);
    return true;
}

FileManager& engineFiles()
{
    // The engine object and its file manager must exist before the first call; the reference is
    // good only while that manager lives.
    VYR_CHECK(vyr != nullptr && vyr->pFileManager != nullptr);
    return *vyr->pFileManager;
}
