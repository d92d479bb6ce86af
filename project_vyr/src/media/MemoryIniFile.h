#pragma once
#include <string>
#include <utility>
#include <vector>

class ByteBuffer;

// An INI text file held in memory: sections of key = value texts with typed getters and setters.
// Reading a missing key is fatal; readers with a default ask hasKey first and store the default.
// Every operation that names a section creates it, so an asked-for section is written (empty) by save.
class MemoryIniFile {
public:
    // Loads the file when it exists; a missing file gives an empty object. A file that is there but cannot be
    // read (no permission, not a regular file, too large) gives an empty object too, is named in the log with
    // the reason, and is never written over by save.
    explicit MemoryIniFile(const std::u16string& fileName);
    explicit MemoryIniFile(const ByteBuffer& buffer);
    virtual ~MemoryIniFile() = default;

    bool hasKey(const std::u16string& section, const std::u16string& key);
    std::u16string getString(const std::u16string& section, const std::u16string& key);
    int getInt(const std::u16string& section, const std::u16string& key);
    double getDouble(const std::u16string& section, const std::u16string& key);
    bool getBool(const std::u16string& section, const std::u16string& key);

    void setString(const std::u16string& section, const std::u16string& key, const std::u16string& value);
    void setInt(const std::u16string& section, const std::u16string& key, int value);
    void setDouble(const std::u16string& section, const std::u16string& key, double value);
    void setBool(const std::u16string& section, const std::u16string& key, bool value);
    void removeKey(const std::u16string& section, const std::u16string& key);

    // Writes the file under its name through a temporary file renamed into place, so a failed write leaves
    // the old file whole; false when it could not be written, or (with a log line) when it was not read.
    bool save();

    const std::u16string& getFileName() const { return fileName; }
    // Sections holding at least one key.
    int32_t countSections() const;

private:
    using Entries = std::vector<std::pair<std::u16string, std::u16string>>;
    struct Section {
        std::u16string name;
        Entries entries;
    };

    void parse(const ByteBuffer& buffer);
    Section& section(const std::u16string& name);
    static Entries::iterator find(Section& s, const std::u16string& key);

    std::u16string fileName;
    // The file on the disk was there but not read.
    bool unread = false;
    // Sections and keys keep the order in which they appeared; files stay small, so lookups are linear.
    std::vector<Section> sections;
};
