#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Packs files into one WAD archive; with compression, the entries are compressed in parallel when the
// archive is written. Tools use it directly:
//
//     WadWriter writer(true);                       // true: zopfli where it saves at least 2 %
//     writer.addFile(u"gfx/ship.tga", u"out/gfx/ship.tga");
//     writer.addBytes(u"./levels/water.lev", bytes.data(), bytes.size());
//     if (!writer.write(u"ZVKGrimtidedemo.dat")) { report(writer.getError()); }
//
// Entry names are kept exactly as given (case-sensitive, folder parts included). The archive is
// written to a temporary file and renamed into place, so a failed write leaves the old archive.
class WadWriter {
public:
    explicit WadWriter(bool compress);

    // Adds one entry; false (see getError) when the name cannot be stored, is already present or the
    // file cannot be read.
    bool addBytes(const std::u16string& name, const uint8_t* bytes, uint32_t size);
    bool addFile(const std::u16string& name, const std::u16string& diskPath);
    // Writes the archive to path; the log names it archiveName, or the file name of path when that is empty.
    bool write(const std::u16string& path, const std::u16string& archiveName = {});

    size_t getCount() const { return entries.size(); }
    const std::u16string& getError() const { return error; }

    // Why a name cannot be an entry name, or empty when it can.
    static std::u16string checkName(const std::u16string& name);

private:
    struct Pending {
        std::u16string name;
        std::vector<uint8_t> stored;
        uint32_t unpackedSize = 0;
        uint32_t offset = 0;
        uint32_t padding = 0;
        bool compressionTried = false;
    };

    bool fail(const std::u16string& text);
    void compressAll();
    std::vector<uint8_t> directory();
    bool layOut();

    bool bCompress;
    std::vector<Pending> entries;
    std::u16string error;
};
