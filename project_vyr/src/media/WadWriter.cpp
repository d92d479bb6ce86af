/*
 * Gathers named byte blocks in memory and packs them into one archive file. Adding an entry only
 * checks its name and copies its bytes; the disk is written to only in write. That method must
 * keep its order: compression settles the stored sizes, the layout turns them into offsets and
 * padding, and the directory records both before the data follows in the same entry order.
 * Failures that are reported leave their text in error and return false.
 */
#include "media/WadWriter.h"

#include <zopfli/zlib_container.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <thread>

#include "core/ErrorManager.h"
#include "core/FileStream.h"
#include "core/LittleEndian.h"
#include "core/Logger.h"
#include "core/SafeFileWriter.h"
#include "core/SystemUtils.h"
#include "media/WadEntry.h"

using namespace WadFormat;

namespace {

constexpr char16_t kSaveLabel[] = u"FileManager::saveSubWad";

// zlib stream of the bytes when it is below 98 % of their size, else nothing.
std::vector<uint8_t> compressIfWorthIt(const uint8_t* bytes, uint32_t size)
{
    ZopfliOptions options;
    ZopfliInitOptions(&options);
    options.verbose = 0;
    options.verbose_more = 0;
    options.numiterations = 1;
    options.blocksplitting = 1;
    options.blocksplittinglast = 0;
    options.blocksplittingmax = 15;
    unsigned char* out = nullptr;
    size_t outSize = 0;
    ZopfliZlibCompress(&options, bytes, size, &out, &outSize);
    std::vector<uint8_t> result;
    // The result must be strictly smaller than the input, because a reader recognises a compressed
    // entry by its two sizes being different. Of 1000 bytes, a stream of 979 is kept and one of
    // 981 is dropped. An empty input always stays plain, as no size is below zero.
    if (out && static_cast<float>(outSize) < 0.98f * static_cast<float>(size)) {
        result.assign(out, out + outSize);
    }
    // Zopfli allocates the output with malloc, and the vector holds its own copy by now.
    std::free(out);
    return result;
}

// The filler after a name: the same generator on every run, so that an archive is reproducible.
class FillerBytes {
public:
    uint8_t next()
    {
        // Unsigned arithmetic wraps, so the sequence is the same everywhere. From state 1 the
        // first step gives 2745024, whose upper half is 41, the first filler byte.
        state = state * 214013u + 2531011u;
        return static_cast<uint8_t>((state >> 16) & 0x7FFF);
    }

private:
    uint32_t state = 1;
};

}  // namespace

WadWriter::WadWriter(bool compress) : bCompress(compress) {}

std::u16string WadWriter::checkName(const std::u16string& name)
{
    std::string utf8 = wideToUtf8(name);
    if (utf8.empty()) {
        return u"the name is empty";
    }
    // The limit counts UTF-8 bytes, not characters, and leaves room for the closing zero: 79 bytes
    // is the longest name that fits the 80-byte field.
    if (utf8.size() >= WADDISKENTRY_FILENAME_BYTESIZE) {
        return u"the name is too long";
    }
    if (utf8.find('\0') != std::string::npos) {
        return u"the name holds a zero character";
    }
    // Scrambling flips bit 7, so only an ASCII first byte ends up with it set: 'g' (0x67) becomes
    // 0xD0.
    if (static_cast<uint8_t>(utf8[0]) & 0x80) {
        return u"the name must start with an ASCII character";
    }
    return {};
}

bool WadWriter::fail(const std::u16string& text)
{
    error = text;
    return false;
}

bool WadWriter::addBytes(const std::u16string& name, const uint8_t* bytes, uint32_t size)
{
    if (std::u16string why = checkName(name); !why.empty()) {
        return fail(formatString(u"Cannot store '%s' in a WAD: %s.", name, why));
    }
    if (std::any_of(entries.begin(), entries.end(), [&](const Pending& p) { return p.name == name; })) {
        return fail(formatString(u"'%s' is already in the WAD.", name));
    }
    Pending entry;
    entry.name = name;
    entry.unpackedSize = size;
    entry.stored.assign(bytes, bytes + size);
    entries.push_back(std::move(entry));
    return true;
}

// Compresses the entries on all cores; each keeps its plain bytes unless compression pays.
void WadWriter::compressAll()
{
    std::atomic<size_t> nextEntry = 0;
    auto work = [&] {
        // The atomic counter hands out each index once, so no two threads touch the same entry and
        // no lock is needed.
        for (size_t i = nextEntry++; i < entries.size(); i = nextEntry++) {
            Pending& entry = entries[i];
            if (entry.compressionTried) {
                continue;
            }
            // A second write must skip this entry: stored may then hold the packed stream, shorter
            // than the unpackedSize bytes that the compressor would read.
            entry.compressionTried = true;
            std::vector<uint8_t> packed = compressIfWorthIt(entry.stored.data(), entry.unpackedSize);
            if (!packed.empty()) {
                entry.stored = std::move(packed);
            }
        }
    };
    // The calling thread works too, hence one thread fewer than cores. hardware_concurrency may
    // return 0, which counts as one core and starts no extra thread.
    std::vector<std::thread> workers(std::max(1u, std::thread::hardware_concurrency()) - 1);
    for (std::thread& worker : workers) {
        worker = std::thread(work);
    }
    work();
    for (std::thread& worker : workers) {
        worker.join();
    }
}

bool WadWriter::addFile(const std::u16string& name, const std::u16string& diskPath)
{
    FileStream file(diskPath, FileStream::kRead);
    std::vector<uint8_t> bytes(file.getSize());
    if (!file.isOpen() || file.read(bytes.data(), file.getSize()) != int32_t(file.getSize())) {
        return fail(formatString(u"Cannot read '%s'.", diskPath));
    }
    return addBytes(name, bytes.data(), file.getSize());
}

// Places every entry's data at the next multiple of 8 after the directory; false past 4 GB.
bool WadWriter::layOut()
{
    uint64_t totalOffset = kHeaderSize + uint64_t(kEntrySize) * entries.size();
    for (Pending& entry : entries) {
        // With one entry the directory ends at 8 + 92 = 100, so the padding is 4 and the data
        // starts at 104. With two it ends at 192, and the outer remainder turns 8 into 0.
        entry.padding = static_cast<uint32_t>((kAlignment - totalOffset % kAlignment) % kAlignment);
        totalOffset += entry.padding;
        if (totalOffset % kAlignment != 0) {
            failedCheck("totalOffset % 8 == 0", kSaveLabel, __FILE__, __LINE__);
        }
        entry.offset = static_cast<uint32_t>(totalOffset);
        totalOffset += entry.stored.size();
        // The sum is 64 bits wide, so it can pass the limit without wrapping. An offset cut short
        // by the cast is never written, since write stops on false.
        if (totalOffset > UINT32_MAX) {
            return false;
        }
    }
    return true;
}

std::vector<uint8_t> WadWriter::directory()
{
    std::vector<uint8_t> out;
    appendU32LE(out, WAD_VERSION);
    appendU32LE(out, static_cast<uint32_t>(entries.size()));
    // One generator runs through all the names, so the filler depends on the order of the entries.
    FillerBytes filler;
    for (const Pending& entry : entries) {
        uint8_t name[WADDISKENTRY_FILENAME_BYTESIZE];
        for (uint8_t& b : name) {
            b = filler.next();
        }
        std::string utf8 = wideToUtf8(entry.name);
        std::memcpy(name, utf8.c_str(), utf8.size() + 1);
        // The closing zero and the filler are scrambled along with the name, so a reader must undo
        // this over the field before it looks for the zero.
        for (uint8_t& b : name) {
            b ^= kNameScramble;
        }
        out.insert(out.end(), std::begin(name), std::end(name));
        appendU32LE(out, entry.offset);
        appendU32LE(out, entry.unpackedSize);
        appendU32LE(out, static_cast<uint32_t>(entry.stored.size()));
    }
    return out;
}

bool WadWriter::write(const std::u16string& path, const std::u16string& archiveName)
{
    if (bCompress) {
        compressAll();
    }
    if (!layOut()) {
        return fail(formatString(u"WAD %s would be larger than 4 GB.", path));
    }
    VYR_LOG_AS(kSaveLabel, u"Writing: WAD %s (%d entries).", archiveName.empty() ? getFileName(path) : archiveName,
               static_cast<uint32_t>(entries.size()));
    SafeFileWriter file(path);
    std::vector<uint8_t> head = directory();
    file.write(head.data(), head.size());
    // Padding is at most 7 bytes, so this block always covers it.
    static const uint8_t zeros[kAlignment] = {};
    for (const Pending& entry : entries) {
        file.write(zeros, entry.padding);
        VYR_LOG_AS(kSaveLabel, u"Writing: %s (%d/%d bytes).", entry.name, static_cast<uint32_t>(entry.stored.size()),
                   entry.unpackedSize);
        file.write(entry.stored.data(), entry.stored.size());
    }
    if (!file.commit()) {
        return fail(formatString(u"Failed to write WAD file '%s'.", path));
    }
    return true;
}
