#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace datagen {

// The archives the game opens beside its executable, each named by the suffix appended to the main archive's path.
enum class Archive { Main, Language, Cp1250, Cp1251, Cp1252 };
const char* archiveSuffix(Archive archive);

// Collects every generated file under its data path, writes them as loose files below a data folder and remembers
// which archive each one belongs to, so that the archives can be packed from the same set.
class Output {
public:
    explicit Output(std::string dataFolder);

    void add(Archive archive, const std::string& path, std::vector<uint8_t> bytes);
    void addText(Archive archive, const std::string& path, const std::string& text);

    // Adds every file of the other output that this one lacks (in the other's archive).
    void addMissingFrom(const Output& other);

    // Writes every file that changed (a file with equal content is left untouched, so its time stamp stays), then
    // removes everything else below the data folder, which is this generator's alone: a run leaves exactly the files
    // it made, whatever an earlier run of older code left there.
    void writeLooseFiles() const;

    const std::map<std::string, std::vector<uint8_t>>& files(Archive archive) const;
    const std::string& dataFolder() const { return folder; }

private:
    void removeOtherFiles() const;

    std::string folder;
    std::map<Archive, std::map<std::string, std::vector<uint8_t>>> byArchive;
};

// Writes bytes to a file through a temporary file renamed into place; creates missing folders.
void writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);

// Little-endian byte writer for the binary layouts.
struct ByteWriter {
    std::vector<uint8_t> bytes;
    void u8(uint8_t v) { bytes.push_back(v); }
    void u16(uint16_t v) { u8(uint8_t(v)); u8(uint8_t(v >> 8)); }
    void u32(uint32_t v) { u16(uint16_t(v)); u16(uint16_t(v >> 16)); }
    void i32(int32_t v) { u32(uint32_t(v)); }
};

}
