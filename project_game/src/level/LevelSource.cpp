/*
 * Turns a level name into a place to read from and a place to save to, then loads the bytes. The
 * constructor and the two factories settle `readFrom` and `fromArchive` together, and `read` later
 * follows that pair to the file manager or the disk. The save name is built from the reduced stem
 * alone, whatever source was chosen.
 */
#include "level/LevelSource.h"

#include "core/ByteBuffer.h"
#include "core/FileStream.h"
#include "core/SystemUtils.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "level/LevelFile.h"
#include "media/FileManager.h"

namespace {

constexpr const char16_t* kLevelExtension = u".lev";

// "water" is a plain name, while "water.lev" and "./water" are paths.
bool isPath(const std::u16string& name)
{
    return name.find(u'/') != std::u16string::npos || name.ends_with(kLevelExtension);
}

// The last part of the name without its extension, keeping only characters safe in a file name.
std::u16string safeStem(const std::u16string& name)
{
    // "./levels/my cave.lev" becomes "my cave.lev", then "my cave", then "mycave".
    std::u16string stem =
        name.substr(name.find_last_of(u'/') == std::u16string::npos ? 0 : name.find_last_of(u'/') + 1);
    if (stem.ends_with(kLevelExtension)) {
        stem.resize(stem.size() - std::u16string(kLevelExtension).size());
    }
    std::u16string kept;
    for (char16_t c : stem) {
        const bool safe =
            (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
        if (safe) {
            kept.push_back(c);
        }
    }
    // A name such as ".." keeps no character at all, and the fallback stops the save file from
    // being a bare extension.
    return kept.empty() ? u"level" : kept;
}

}  // namespace

LevelSource::LevelSource(const std::u16string& name) : levelName(safeStem(name))
{
    saveFileName = userDataFolder() + levelName + kLevelExtension;
    if (isPath(name)) {
        readFrom = name;
    } else {
        pickSavedCopyOr(u"./levels/" + levelName + kLevelExtension);
    }
}

LevelSource LevelSource::played(const std::u16string& archiveFileName)
{
    // The stem goes in rather than the full name, which `isPath` would take for a disk path. The
    // second pick then puts the caller's exact archive name in place of the one the constructor
    // composed.
    LevelSource source(safeStem(archiveFileName));
    source.pickSavedCopyOr(archiveFileName);
    return source;
}

LevelSource LevelSource::archived(const std::u16string& archiveFileName)
{
    LevelSource source(safeStem(archiveFileName));
    source.fromArchive = true;
    source.readFrom = archiveFileName;
    return source;
}

void LevelSource::pickSavedCopyOr(const std::u16string& archiveFileName)
{
    // A saved copy that cannot be read is reported, rather than silently replaced by the archive's level.
    fromArchive = !somethingAt(saveFileName);
    readFrom = fromArchive ? archiveFileName : saveFileName;
}

bool LevelSource::read(std::vector<uint8_t>& bytes, std::u16string& error) const
{
    if (!fromArchive) {
        return readDisk(bytes, error);
    }
    FileManager& files = *vyr->pFileManager;
    if (!files.exists(readFrom)) {
        error = u"there is no such level";
        return false;
    }
    // The buffer is local, so its bytes are copied out before it goes.
    const ByteBuffer content = files.readFile(readFrom);
    bytes.assign(content.data(), content.data() + content.size());
    return true;
}

bool LevelSource::readDisk(std::vector<uint8_t>& bytes, std::u16string& error) const
{
    FileStream file(readFrom, FileStream::kRead);
    if (!file.isOpen()) {
        error = formatString(u"the file cannot be read (%s)", file.failureText());
        return false;
    }
    // Checked before the resize, so an oversized file costs no allocation.
    if (file.getSize() > static_cast<uint32_t>(LevelFile::kMaxFileSize)) {
        error = formatString(u"the file is larger than %d bytes", LevelFile::kMaxFileSize);
        return false;
    }
    bytes.resize(file.getSize());
    // A short read counts as a failure; `bytes` has its full size by then, so callers must go by
    // the result.
    if (file.read(bytes.data(), file.getSize()) != static_cast<int32_t>(file.getSize())) {
        error = u"the file cannot be read whole";
        return false;
    }
    return true;
}
