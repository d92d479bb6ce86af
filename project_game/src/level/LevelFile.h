#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class EditorLevel;
class EditorObject;

// The level file: one object graph of a level document with hashed class ids and a marker after each object's
// values, no header. Level files come from outside (the level archive or the player's disk), so reading admits
// only the level's own classes and refuses a document whose parts are missing, shared or out of place, whose
// references lead outside it, or whose identities repeat; a refused file leaves nothing behind. A level read to be
// played is also refused while an object in it is unfinished; the editor opens such a level, so that its author
// can finish it.
class LevelFile {
public:
    enum class Use { Play, Edit };

    static constexpr int32_t kPacketKind = 6;
    // Identities a level may give its objects: -1 (none) up to this.
    // The largest level the writer makes.
    static constexpr int32_t kMaxFileSize = 0x400000;

    static std::vector<uint8_t> write(EditorLevel& level);
    // The level as written, but for what moves while it is shown in the editor and is no edit of it (the objects'
    // clocks, the editor's view and its counter of identities): equal for a level that was not changed.
    static std::vector<uint8_t> authoredContent(EditorLevel& level);
    // The document read and finished (post-replication passes), or null with the reason in `error`.
    static EditorLevel* read(const uint8_t* data, size_t size, std::u16string& error, Use use = Use::Play);
    // Each object of the level that cannot be played yet: its class, editor UID and what it lacks.
    static std::vector<std::u16string> unfinishedObjects(EditorLevel& level);
    // Each object of the level that a game plays but gets nothing of (a group that makes no enemy), named likewise.
    static std::vector<std::u16string> emptyObjects(EditorLevel& level);
    // Reads a planet's level file of the archive, or the user's saved copy of that level in its place (see
    // LevelSource::played), for a game; the log names the file played. A saved copy that cannot be read or is
    // refused is named in the log with the reason, and the archive's level is played instead; when that fails too,
    // the log says why and there is no level.
    static EditorLevel* load(const std::u16string& fileName);

private:
    // "<object>: <note>" for each object of the level the note says something of.
    static std::vector<std::u16string> named(EditorLevel& level,
                                             const std::function<std::u16string(const EditorObject&)>& note);
};
