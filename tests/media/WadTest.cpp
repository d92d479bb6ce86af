/*
 * Builds archives, either with WadWriter or byte by byte, mounts them in a FileManager and checks
 * what comes back through streams, MemoryFile, MemoryIniFile and the log. The fixture's two
 * payloads are the reference: one shrinks when packed, the other is kept as it is, so a sample
 * archive takes both read paths. Later tests damage a good archive at known offsets and expect a
 * particular fatal message, or random bytes and no crash. The last one feeds damaged text straight
 * to the INI parser, without an archive.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "MediaTestSupport.h"
#include "core/ErrorManager.h"
#include "core/LittleEndian.h"
#include "core/Logger.h"
#include "media/MemoryFile.h"
#include "media/MemoryIniFile.h"
#include "media/MemoryStream.h"
#include "media/WadWriter.h"
#include "support/FatalMessage.h"

namespace {

// Repeats a ten-character phrase, so the result packs to a small fraction of its size. The index i
// % 10 stays within 0 to 9 and so never picks up the literal's terminating null.
std::vector<uint8_t> compressible(size_t n)
{
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i) {
        bytes[i] = static_cast<uint8_t>("spaceship "[i % 10]);
    }
    return bytes;
}

// Asks for the whole size in one read. EXPECT rather than ASSERT lets the function still return
// its vector after a short read; the bytes not read stay zero and the caller's comparison then
// fails as well.
std::vector<uint8_t> readAll(DataStream& stream, uint32_t size)
{
    std::vector<uint8_t> bytes(size);
    EXPECT_EQ(stream.read(bytes.data(), size), static_cast<int32_t>(size));
    return bytes;
}

class WadTest : public MediaTest {
protected:
    // Three entries: one that compresses well, one of random bytes (stored) and an empty one.
    void writeSample(const std::u16string& path, bool compress = true)
    {
        // An ASSERT that fails here leaves only this helper, not the calling test, which then goes
        // on without a complete archive. The first failure in the output is therefore the one to
        // look at.
        WadWriter writer(compress);
        ASSERT_TRUE(writer.addBytes(u"gfx/Ship.tga", text.data(), uint32_t(text.size())));
        // The leading "./" is part of the stored name: lookups later need exactly this spelling.
        ASSERT_TRUE(writer.addBytes(u"./levels/water.lev", noise.data(), uint32_t(noise.size())));
        // A null pointer is accepted together with size zero.
        ASSERT_TRUE(writer.addBytes(u"empty", nullptr, 0));
        ASSERT_TRUE(writer.write(path));
    }

    // Reads the log file from disk afresh on each call, so a test has to call it after the action
    // whose lines it looks for.
    std::string logText() const
    {
        std::ifstream file(nativePath(engine->pLogger->getLogFilePath()), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    std::vector<uint8_t> text = compressible(5000);
    // The length 333 is no multiple of eight (41 * 8 + 5), so data placed straight after it would
    // miss the alignment that the read-back test demands of each entry.
    std::vector<uint8_t> noise = randomBytes(333, 7);
};

TEST_F(WadTest, WrittenArchiveReadsBackByteExact)
{
    writeSample(u"data.wad");
    files->useWad(u"data.wad");

    const auto& entries = files->getEntries();
    ASSERT_EQ(entries.size(), 4u);  // the archive itself is entered too
    const WadEntry& packed = entries.at(u"gfx/Ship.tga");
    const WadEntry& plain = entries.at(u"./levels/water.lev");
    EXPECT_TRUE(packed.isCompressed());
    // Fewer than 500 bytes for 5000 shows that real packing took place, not just that the entry is
    // marked as compressed.
    EXPECT_LT(packed.storedSize, text.size() / 10);
    EXPECT_FALSE(plain.isCompressed());
    for (const auto& [name, entry] : entries) {
        EXPECT_EQ(entry.offset % 8, 0u) << wideToUtf8(name);
    }
    EXPECT_FALSE(files->exists(u"gfx/ship.tga"));  // names are case-sensitive

    uint32_t size = 0;
    auto stream = files->open(u"gfx/Ship.tga", &size);
    // A compressed entry is served from memory, unlike the stored one below, which is read out of
    // the archive.
    EXPECT_NE(dynamic_cast<MemoryStream*>(stream.get()), nullptr);
    EXPECT_EQ(readAll(*stream, size), text);

    // A stored entry is the archive itself, positioned at the entry's data.
    stream = files->open(u"./levels/water.lev", &size);
    // The size handed back matters here: the stream is the whole archive and does not end where
    // the entry does, so the reader has to stop by itself.
    EXPECT_EQ(size, noise.size());
    EXPECT_EQ(readAll(*stream, size), noise);

    // This empty file stays alive through the next block and adds nothing to memoryFileBytes,
    // which is why the count there equals the noise alone.
    MemoryFile empty(0, u"empty");
    EXPECT_EQ(empty.size(), 0u);
    {
        // The inner scope destroys the file before the count is read again, showing that the
        // destructor gives back what loading added.
        MemoryFile file(0, u"./levels/water.lev");
        EXPECT_EQ(memoryFileBytes, int64_t(noise.size()));
        EXPECT_EQ(std::vector<uint8_t>(file.data(), file.data() + file.size()), noise);
    }
    EXPECT_EQ(memoryFileBytes, 0);

    // Scrambled names: no name appears in plain text in the archive.
    std::vector<uint8_t> raw = readBytes("data.wad");
    // The - 1 leaves out the literal's terminating null. With it the search could come up empty
    // just because no null follows the word, and the check would prove nothing.
    EXPECT_EQ(std::search(raw.begin(), raw.end(), std::begin("levels"), std::end("levels") - 1), raw.end());
    // Archives are reproducible.
    writeSample(u"again.wad");
    // The two archives differ in file name only, so equal bytes mean that neither the name nor the
    // time of writing gets into the contents.
    EXPECT_EQ(readBytes("again.wad"), raw);
}

TEST_F(WadTest, MountingTwiceAndPlainNames)
{
    // An archive with an unscrambled name is read as well.
    std::vector<uint8_t> bytes;
    // The layout by hand: version 2, entry count 1, an 80-byte name, then offset, unpacked size
    // and stored size as 32-bit little-endian numbers. Header and entry take 8 + 92 = 100 bytes,
    // so the data starts at offset 100. That is no multiple of eight, so reading does not depend
    // on the alignment the writer keeps.
    appendU32LE(bytes, 2);
    appendU32LE(bytes, 1);
    std::vector<uint8_t> name(80, 0x11);
    // Six bytes include the terminating null. The 0x11 filler behind it must not end up in the
    // name.
    std::memcpy(name.data(), "a.txt", 6);
    bytes.insert(bytes.end(), name.begin(), name.end());
    appendU32LE(bytes, 100);
    appendU32LE(bytes, 3);
    appendU32LE(bytes, 3);
    bytes.insert(bytes.end(), {'a', 'b', 'c'});
    writeBytes("plain.wad", bytes);

    engine->bDebugLocked = false;
    files->useWad(u"plain.wad");
    // Plain auto makes a copy; a reference would show the same map after the second mount and the
    // sizes would always agree.
    auto before = files->getEntries();
    files->useWad(u"plain.wad");
    EXPECT_EQ(files->getEntries().size(), before.size());
    // With the debug features unlocked every entry is logged once, under the call that mounts the archive.
    const std::string contents = "FileManager::useWad(): plain.wad WAD contents: a.txt @ 100 (3/3 bytes) OK";
    const std::string log = logText();
    EXPECT_NE(log.find(contents), std::string::npos) << log;
    // Searching again from one past the first match finds only a second copy of the line, which
    // the repeated mount must not produce.
    EXPECT_EQ(log.find(contents, log.find(contents) + 1), std::string::npos) << log;
    EXPECT_EQ(files->currentWadName, u"plain.wad");
    ByteBuffer read = files->readFile(u"a.txt");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(read.data()), read.size()), "abc");
}

TEST_F(WadTest, DiskOnlyAndMissingEntries)
{
    writeSample(u"data.wad");
    // This file exists on disk and not in the archive, so the results below show which of the two
    // places was searched.
    writeBytes("on-disk.txt", {1, 2, 3});
    files->useWad(u"data.wad");
    // The trap has to be in place before the calls that end fatally, since the test goes on by
    // catching FatalError.
    FatalErrorTrap trap;
    EXPECT_FALSE(files->exists(u"on-disk.txt"));
    try {
        files->open(u"on-disk.txt");
        FAIL();
    } catch (const FatalError& e) {
        EXPECT_NE(e.message.find(u"WAD entry on-disk.txt not found."), std::u16string::npos);
    }
    EXPECT_THROW(files->verifyFile(u"on-disk.txt"), FatalError);
    {
        // Inside this scope the roles are swapped: the file on disk is found and the archive's
        // entry is not. Leaving it must restore the flag, which the last line of the test checks.
        FileManager::DiskOnlyScope diskOnly(*files);
        EXPECT_TRUE(files->exists(u"on-disk.txt"));
        EXPECT_EQ(files->readFile(u"on-disk.txt").size(), 3u);
        EXPECT_FALSE(files->exists(u"gfx/Ship.tga"));
        EXPECT_THROW(files->verifyFile(u"nothing"), FatalError);
        try {
            files->open(u"nothing");
            FAIL();
        } catch (const FatalError& e) {
            // Only the number is compared, up to the colon, because the system's wording for errno
            // 2 differs between platforms.
            EXPECT_NE(e.message.find(u"Failed to open file 'nothing' (errno 2:"), std::u16string::npos);
        }
    }
    EXPECT_FALSE(files->bDiskOnly);
}

TEST_F(WadTest, MemoryStreamReadsOnlyWhatIsLeft)
{
    ByteBuffer block;
    block.append("0123456789", 10);
    MemoryStream stream(std::move(block));
    char out[8] = {};
    // Seven of ten bytes are skipped, so a request for eight returns the remaining three, and the
    // next one returns zero.
    stream.seek(7);
    EXPECT_EQ(stream.read(out, 8), 3);
    EXPECT_EQ(std::string(out, 3), "789");
    EXPECT_EQ(stream.read(out, 8), 0);
    // Seeking past the end is accepted. The bytes left must then count as zero; 10 - 50 in
    // unsigned arithmetic would be a huge number and the read would leave the block.
    stream.seek(50);
    EXPECT_EQ(stream.read(out, 8), 0);
}

TEST_F(WadTest, CreationModeRecordsAndPacksArchives)
{
    writeBytes("gfx/a.tga", text);
    writeBytes("sfx/b.ogg", noise);
    {
        FileManager recorder;
        // MemoryFile is given only a name and goes through the engine's file manager, so the
        // recorder has to take that place for its opens to be seen.
        engine->pFileManager = &recorder;
        recorder.bUseWad = false;
        recorder.bCreateWad = true;
        recorder.wadOutputFolder = u"out/";
        // In creation mode this names the archive that the following opens are recorded for, and
        // nothing is mounted. So gfx/a.tga goes to main.dat, and sfx/b.ogg to sounds.dat after the
        // second call.
        recorder.useWad(u"/somewhere/main.dat");
        MemoryFile a(0, u"gfx/a.tga");
        // The second open still works but adds no entry; the log line about skipping, checked
        // below, comes from it.
        MemoryFile again(0, u"gfx/a.tga");
        recorder.useWad(u"/somewhere/sounds.dat");
        MemoryFile b(0, u"sfx/b.ogg");
        {
            FileManager::DiskOnlyScope diskOnly(recorder);
            MemoryFile notRecorded(0, u"sfx/b.ogg");
        }
        EXPECT_EQ(recorder.getEntries().size(), 2u);
        // With true the archive is packed and written as main.dat.z in the output folder, under
        // its bare file name, as the mount below shows.
        EXPECT_TRUE(recorder.saveSubWad(true, u"/somewhere/main.dat"));
        // The engine must get the fixture's manager back before the recorder goes out of scope, or
        // it would keep a pointer to a destroyed object.
        engine->pFileManager = files;
    }  // the recorder writes the remaining archive, uncompressed

    files->useWad(u"out/main.dat.z");
    files->useWad(u"out/sounds.dat");
    EXPECT_TRUE(files->getEntries().at(u"gfx/a.tga").isCompressed());
    EXPECT_EQ(files->readFile(u"sfx/b.ogg").size(), noise.size());
    ByteBuffer read = files->readFile(u"gfx/a.tga");
    EXPECT_EQ(std::vector<uint8_t>(read.data(), read.data() + read.size()), text);
    const std::string log = logText();
    EXPECT_NE(log.find("FileManager::openDisk(): Skipping already existing file 'gfx/a.tga' in wad creation."),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("FileManager::saveSubWad(): Writing: WAD /somewhere/main.dat (1 entries)."), std::string::npos);
    EXPECT_NE(log.find("Writing: WAD /somewhere/sounds.dat (1 entries)."), std::string::npos);
    // The log names archives by the path given to useWad, not by the place in the output folder
    // where they are written.
    EXPECT_EQ(log.find("Writing: WAD out/"), std::string::npos);
}

TEST_F(WadTest, WriterLogNamesTheArchiveNotThePath)
{
    writeSample(u"data.wad.tmp");
    WadWriter named(false);
    // The second argument replaces the path in the log line only. A writer without entries still
    // writes an archive, logged with a count of zero.
    ASSERT_TRUE(named.write(u"data.wad.tmp", u"levels.wad"));
    const std::string log = logText();
    EXPECT_NE(log.find("Writing: WAD data.wad.tmp (3 entries)."), std::string::npos);
    EXPECT_NE(log.find("Writing: WAD levels.wad (0 entries)."), std::string::npos);
}

TEST_F(WadTest, Hq2xUsesItsOwnArchivesAndOverrideFolder)
{
    // Only the archive with the suffix exists, so mounting data.wad can succeed only if the hq2x
    // setting changes the name.
    writeSample(u"data.wad.hq2x");
    writeBytes("pic.bmp", {1});
    // The two pictures differ in length, so the size read back tells which of them was opened.
    writeBytes("override.hq2x/pic.bmp", {1, 2});
    engine->hq2x = 2;
    files->useWad(u"data.wad");
    EXPECT_EQ(files->currentWadName, u"data.wad.hq2x");
    EXPECT_TRUE(files->exists(u"gfx/Ship.tga"));
    // Disk-only mode is needed because the mounted archive holds no pic.bmp and would otherwise be
    // the only place searched.
    FileManager::DiskOnlyScope diskOnly(*files);
    EXPECT_EQ(files->readFile(u"pic.bmp").size(), 2u);
    // Without a counterpart in the override folder the path comes back unchanged.
    EXPECT_EQ(files->resolvePath(u"other.bmp"), u"other.bmp");
}

TEST_F(WadTest, WriterRefusesNamesItCannotStore)
{
    WadWriter writer(false);
    uint8_t byte = 0;
    // The name field has 80 bytes including the terminator, so 79 characters are the most that
    // fit. This entry also has to be added first, since the last name in the loop below is its
    // duplicate.
    EXPECT_TRUE(writer.addBytes(std::u16string(79, u'a'), &byte, 1));
    // In order: one character too long, empty, outside ASCII, with a null inside, and already
    // taken. The explicit length 3 keeps the "b" behind the null, where a plain literal would end
    // at "a".
    for (const std::u16string& name : {std::u16string(80, u'a'), std::u16string(), std::u16string(u"\u00e9t\u00e9"),
                                       std::u16string(u"a\0b", 3), std::u16string(79, u'a')}) {
        EXPECT_FALSE(writer.addBytes(name, &byte, 1)) << wideToUtf8(name);
        EXPECT_FALSE(writer.getError().empty());
    }
    EXPECT_FALSE(writer.addFile(u"x", u"no/such/file"));
    // Refused entries leave the writer as it was: just the first one counts.
    EXPECT_EQ(writer.getCount(), 1u);
    // A folder stands where the archive should go, so the write has to report failure.
    std::filesystem::create_directories("folder.wad");
    EXPECT_FALSE(writer.write(u"folder.wad"));
}

TEST_F(WadTest, WriterKeepsOldArchiveWhenWriteFails)
{
    writeSample(u"data.wad");
    // The writer goes through a temporary file beside the target, so a failure at that step must
    // leave these bytes untouched.
    std::vector<uint8_t> before = readBytes("data.wad");
    WadWriter writer(false);
    ASSERT_TRUE(writer.addBytes(u"x", noise.data(), uint32_t(noise.size())));
    std::filesystem::create_directories("data.wad.tmp");  // the temporary file cannot be made
    EXPECT_FALSE(writer.write(u"data.wad"));
    EXPECT_EQ(readBytes("data.wad"), before);
}

// Damaged archives: each gives a fatal message, never a crash or an overread. A wrong version fails the check
// that mounting makes; the other kinds name the archive and what is wrong with it.
TEST_F(WadTest, DamagedArchivesAreFatalWithAClearMessage)
{
    writeSample(u"good.wad");
    const std::vector<uint8_t> good = readBytes("good.wad");
    // An entry is 92 bytes behind the 8-byte header: name at 0 to 79, offset at 80 to 83, unpacked
    // size at 84 to 87, stored size at 88 to 91. Numbers are little-endian, so 83 and 87 are the
    // top bytes of their fields.
    const uint32_t packedOffset = 8 + 0 * 92;  // the first entry is the compressed one
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char16_t* message;
    };
    // The huge count turns 3 into 0x40000003. Times 92 in 32 bits that wraps to 276, the size of
    // the real table, so the check passes only if the product is computed wider. A top byte of
    // 0x7F makes a field exceed two billion while staying positive as a signed number.
    const Case cases[] = {
        {"cut header", [](auto& b) { b.resize(6); }, u"WAD file 'bad.wad' is damaged: the header is cut off."},
        {"wrong version", [](auto& b) { b[0] = 3; },
         u"Error: Assertion failed.\n Statement: wadVersion == WAD_VERSION\n Function: FileManager::useWad()"},
        {"huge count", [](auto& b) { b[7] = 0x40; },
         u"WAD file 'bad.wad' is damaged: the entry table is larger than the file."},
        {"cut data", [](auto& b) { b.resize(b.size() - 1); },
         u"WAD file 'bad.wad' is damaged: an entry ends beyond the end of the file."},
        {"offset past end", [&](auto& b) { b[packedOffset + 83] = 0x7F; },
         u"WAD file 'bad.wad' is damaged: an entry ends beyond the end of the file."},
        {"name without end", [&](auto& b) { std::fill_n(b.begin() + packedOffset, 80, 0xB7 ^ 'x'); },
         u"WAD file 'bad.wad' is damaged: an entry name is not terminated."},
        {"impossible size", [&](auto& b) { b[packedOffset + 87] = 0x7F; },
         u"WAD file 'bad.wad' is damaged: an entry declares an impossible unpacked size."},
    };
    for (const Case& c : cases) {
        // Each case starts from the undamaged bytes and a new manager, so that neither damage nor
        // mounted entries carry over.
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        writeBytes("bad.wad", bytes);
        FileManager manager;
        const std::u16string message = fatalMessage([&] { manager.useWad(u"bad.wad"); });
        EXPECT_NE(message.find(c.message), std::u16string::npos) << c.what << ": " << wideToUtf8(message);
    }
}

// A compressed entry is checked when it is opened: first that it inflates at all, then that it fills its size.
TEST_F(WadTest, DamagedCompressedEntriesAreFatalWhenOpened)
{
    writeSample(u"good.wad");
    files->useWad(u"good.wad");
    // A copy of the entry, whose offset counts from the start of the archive and can therefore
    // index the raw bytes below.
    const WadEntry packed = files->getEntries().at(u"gfx/Ship.tga");
    struct Case {
        const char* what;
        uint32_t position;
        uint8_t value;
        const char16_t* statement;
    };
    // This is the low byte of the unpacked size. For 5000, or 0x1388, it changes 0x88 to 0x87 or
    // 0x89, giving 4999 or 5001 without touching the other bytes. With 4999 the output does not
    // fit and uncompress fails; with 5001 it succeeds but yields 5000 bytes, so the second check
    // catches it.
    const uint32_t unpackedSizeByte = 8 + 0 * 92 + 84;
    const Case cases[] = {
        {"broken stream header", packed.offset, 0x00,
         u"Statement: uncompress(uncompressedData, &uncompressedSize, compressedData, compressedSize) == Z_OK\n"},
        {"declared size too small", unpackedSizeByte, uint8_t(packed.unpackedSize - 1),
         u"Statement: uncompress(uncompressedData, &uncompressedSize, compressedData, compressedSize) == Z_OK\n"},
        {"declared size too large", unpackedSizeByte, uint8_t(packed.unpackedSize + 1),
         u"Statement: correctUncompressedSize == uncompressedSize\n"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = readBytes("good.wad");
        bytes[c.position] = c.value;
        writeBytes("bad.wad", bytes);
        FileManager manager;
        // Mounting happens outside fatalMessage because it has to succeed: this kind of damage
        // shows only when the entry is opened.
        manager.useWad(u"bad.wad");
        const std::u16string message = fatalMessage([&] { manager.open(u"gfx/Ship.tga"); });
        EXPECT_NE(message.find(c.statement), std::u16string::npos) << c.what << ": " << wideToUtf8(message);
        EXPECT_NE(message.find(u" Function: FileManager::openWad()"), std::u16string::npos) << c.what;
    }
}

// Randomly damaged archives: mounting and reading every entry ends in a fatal error or in data,
// never in a crash or a read outside the file (the sanitizer build checks the latter).
TEST_F(WadTest, FuzzedArchivesNeverCrash)
{
    writeSample(u"good.wad");
    const std::vector<uint8_t> good = readBytes("good.wad");
    // The fixed seed repeats the same rounds on each run, so a failure can be reproduced.
    std::mt19937 generator(1234);
    int mounted = 0;
    for (int round = 0; round < 1500; ++round) {
        // Every tenth round is pure noise of up to 599 bytes; the others alter a good archive,
        // which gets further into the reading code than noise would.
        writeBytes("fuzz.wad", round % 10 == 0 ? randomBytes(generator() % 600, round) : mutate(good, generator));
        FileManager manager;
        FatalErrorTrap trap;
        try {
            manager.useWad(u"fuzz.wad");
            ++mounted;
            for (const auto& [name, entry] : manager.getEntries()) {
                uint32_t size = 0;
                auto stream = manager.open(name, &size);
                std::vector<uint8_t> bytes(size);
                // A short read is allowed here, since a damaged entry may promise more than there
                // is; returning more than the buffer holds is not.
                EXPECT_LE(stream->read(bytes.data(), size), int32_t(size));
            }
        } catch (const FatalError&) {
        }
    }
    // Guards against an empty test: if no archive mounted, the loop over the entries would never
    // have run.
    EXPECT_GT(mounted, 0);
}

}  // namespace

namespace {

// INI files (texture sheets) are read through the file manager, so from a mounted archive.
TEST_F(WadTest, IniFilesComeFromArchives)
{
    const std::string sheet = "[Skin 0]\r\nleft=4\r\n";
    WadWriter writer(false);
    ASSERT_TRUE(writer.addBytes(u"gfx/ship.tga.ini", reinterpret_cast<const uint8_t*>(sheet.data()),
                                uint32_t(sheet.size())));
    ASSERT_TRUE(writer.write(u"data.wad"));
    files->useWad(u"data.wad");
    MemoryIniFile fromArchive(u"gfx/ship.tga.ini");
    EXPECT_EQ(fromArchive.getInt(u"Skin 0", u"left"), 4);
    // A sheet that is not in the mounted archive gives an empty INI file and no fatal error,
    // unlike opening a missing entry directly.
    MemoryIniFile missing(u"gfx/other.tga.ini");
    EXPECT_FALSE(missing.hasKey(u"Skin 0", u"left"));
}

}  // namespace

namespace {

// Random and damaged INI texts parse without a crash or a read outside the text.
TEST(IniFuzz, DamagedTextsParse)
{
    // The seed gathers the awkward forms: a UTF-8 byte order mark, both kinds of line ending, an
    // empty section name, spaces around the equals sign and a second one within the value.
    const std::string seed = "\xEF\xBB\xBF[Graphics]\r\nhq2x=2\r\n[]\r\nkey = a=b\r\n[Skin 0]\nleft=4\n";
    const std::vector<uint8_t> good(seed.begin(), seed.end());
    std::mt19937 generator(8);
    for (int round = 0; round < 3000; ++round) {
        // A quarter of the rounds are noise of 0 to 199 bytes, so the empty text can occur too.
        std::vector<uint8_t> bytes = round % 4 == 0 ? randomBytes(generator() % 200, round)
                                                    : mutate(good, generator);
        ByteBuffer buffer;
        buffer.append(bytes.data(), uint32_t(bytes.size()));
        MemoryIniFile ini(buffer);
        // The lookup makes the test use the parsed result as well, rather than only build it.
        EXPECT_FALSE(ini.hasKey(u"no such section", u"key"));
    }
}

}  // namespace
