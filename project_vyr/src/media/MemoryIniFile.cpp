/*
 * Turns INI text into an ordered list of sections holding key and value texts, answers typed
 * lookups on it and writes it back as UTF-8. Both constructors feed parse; lookups and edits then
 * go through section and find, with numbers and booleans converted to and from text at the edge.
 * The disk path also records in unread that a present file failed to load, which later stops save.
 */
#include "media/MemoryIniFile.h"

#include "core/ByteBuffer.h"
#include "core/ErrorManager.h"
#include "core/FileStream.h"
#include "core/SafeFileWriter.h"
#include "core/SystemUtils.h"
#include "core/Vyr.h"
#include "media/FileManager.h"
#include "media/MemoryFile.h"

namespace {

// Far above any settings file the program writes: a larger file is not one of them.
constexpr uint32_t kMaxDiskFileSize = 1u << 20;

// A file on the disk that is missing, unreadable, not a regular file or too large reads as no text: the
// settings then take their defaults. `unread` is set for a file that is there but was not read.
ByteBuffer readDiskFile(const std::u16string& path, bool& unread)
{
    ByteBuffer buffer;
    FileStream file(path, FileStream::kRead);
    if (!file.isOpen()) {
        // A failed open counts as unread only when something exists at the path, so save can still
        // create a file that was never there.
        unread = somethingAt(path);
        return buffer;
    }
    // Checked before allocating, so an oversized file costs no memory; the bound also keeps the
    // size within int32_t for the comparison below.
    if (file.getSize() > kMaxDiskFileSize) {
        unread = true;
        return buffer;
    }
    buffer.allocate(file.getSize());
    if (file.read(buffer.data(), buffer.size()) != static_cast<int32_t>(buffer.size())) {
        unread = true;
        // A short read is dropped whole, so that half a file is not parsed as if it were complete.
        buffer.clear();
    }
    return buffer;
}

}  // namespace

MemoryIniFile::MemoryIniFile(const std::u16string& name) : fileName(name)
{
    // Through a mounted archive when the file manager reads archives, else from the disk.
    FileManager* files = vyr ? vyr->pFileManager : nullptr;
    if (files && files->bUseWad && !files->bDiskOnly) {
        if (files->exists(name)) {
            MemoryFile file(0, name);
            parse(file.getBuffer());
        }
    } else {
        const std::u16string path = files ? files->resolvePath(name) : name;
        parse(readDiskFile(path, unread));
    }
}

MemoryIniFile::MemoryIniFile(const ByteBuffer& buffer) { parse(buffer); }

// Trims each line as a whole and splits it at its first equals sign: a=b=c gives key a and value
// b=c, and spaces beside the sign stay in the key or value. Keys before the first header go into
// the section with the empty name.
void MemoryIniFile::parse(const ByteBuffer& buffer)
{
    std::u16string current;
    for (const std::u16string& raw : splitLines(buffer.toText())) {
        std::u16string line = trimWhitespace(raw);
        if (line.empty()) {
            continue;
        }
        size_t equals = line.find(u'=');
        if (equals == std::u16string::npos) {
            // A line without an equals sign is taken as a header and loses its first and last
            // character, whatever they are: [Graphics] becomes Graphics.
            current = line.size() >= 2 ? line.substr(1, line.size() - 2) : std::u16string();
            continue;
        }
        Section& s = section(current);
        std::u16string key = line.substr(0, equals);
        // The first of several equal keys in a section wins; later ones are ignored.
        if (find(s, key) == s.entries.end()) {
            s.entries.emplace_back(std::move(key), line.substr(equals + 1));
        }
    }
}

// The reference points into the sections vector, so a later call that adds a section can
// invalidate it; fetch it afresh instead of keeping it.
MemoryIniFile::Section& MemoryIniFile::section(const std::u16string& name)
{
    for (Section& s : sections) {
        if (s.name == name) {
            return s;
        }
    }
    return sections.emplace_back(Section{name, {}});
}

MemoryIniFile::Entries::iterator MemoryIniFile::find(Section& s, const std::u16string& key)
{
    auto it = s.entries.begin();
    while (it != s.entries.end() && it->first != key) {
        ++it;
    }
    return it;
}

bool MemoryIniFile::hasKey(const std::u16string& sectionName, const std::u16string& key)
{
    Section& s = section(sectionName);
    return find(s, key) != s.entries.end();
}

std::u16string MemoryIniFile::getString(const std::u16string& sectionName, const std::u16string& key)
{
    Section& s = section(sectionName);
    auto it = find(s, key);
    if (it == s.entries.end()) {
        VYR_FATAL(u"Key '%s' could not be found in section '%s'.", key, sectionName);
    }
    return it->second;
}

int MemoryIniFile::getInt(const std::u16string& s, const std::u16string& key) { return toInt(getString(s, key)); }

double MemoryIniFile::getDouble(const std::u16string& s, const std::u16string& key)
{
    return toDouble(getString(s, key));
}

bool MemoryIniFile::getBool(const std::u16string& s, const std::u16string& key)
{
    std::u16string value = getString(s, key);
    // Only a capital Y at the start means true, which matches the Yes that setBool writes; an
    // empty value is false.
    return !value.empty() && value[0] == u'Y';
}

void MemoryIniFile::setString(const std::u16string& sectionName, const std::u16string& key,
                              const std::u16string& value)
{
    Section& s = section(sectionName);
    auto it = find(s, key);
    if (it != s.entries.end()) {
        it->second = value;
    } else {
        s.entries.emplace_back(key, value);
    }
}

void MemoryIniFile::setInt(const std::u16string& s, const std::u16string& key, int value)
{
    setString(s, key, formatString(u"%d", value));
}

void MemoryIniFile::setDouble(const std::u16string& s, const std::u16string& key, double value)
{
    // Eight fixed decimals: 0.1 is stored as 0.10000000, and 0.000000001 comes back as zero.
    setString(s, key, formatString(u"%.8lf", value));
}

void MemoryIniFile::setBool(const std::u16string& s, const std::u16string& key, bool value)
{
    setString(s, key, value ? u"Yes" : u"No");
}

void MemoryIniFile::removeKey(const std::u16string& sectionName, const std::u16string& key)
{
    Section& s = section(sectionName);
    auto it = find(s, key);
    if (it != s.entries.end()) {
        s.entries.erase(it);
    }
}

bool MemoryIniFile::save()
{
    // Writing would replace the user's settings with the defaults that stood in for them.
    if (unread) {
        return false;
    }
    // UTF-8 with a byte-order mark and CRLF line ends, written beside the file and renamed into place.
    std::string text = "\xEF\xBB\xBF";
    auto addLine = [&](const std::u16string& line) { text += wideToUtf8(line) + "\r\n"; };
    for (const Section& s : sections) {
        addLine(formatString(u"[%s]", s.name));
        for (const auto& [key, value] : s.entries) {
            addLine(formatString(u"%s=%s", key, value));
        }
        addLine(u"");
    }
    return SafeFileWriter::writeWhole(fileName, text.data(), text.size());
}

int32_t MemoryIniFile::countSections() const
{
    int32_t count = 0;
    for (const Section& s : sections) {
        // Lookups can leave empty sections behind, so those are not counted.
        count += s.entries.empty() ? 0 : 1;
    }
    return count;
}
