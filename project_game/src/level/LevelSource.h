#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Where a level is read from and where the level editor saves it. A plain name ("water") is the user's own saved
// copy when there is one (even one that cannot be read, which is then reported), else the level of the level
// archive ("./levels/water.lev"); a name with a "/" or ending in ".lev" is a file path. Saving always goes to the
// user folder, as the name's last part reduced to letters, digits, "-" and "_", so that no name can save over the
// archive or outside the folder. A game plays the saved copy in place of the archive's level, as the editor opens it,
// and the archive's when the saved copy cannot be played.
class LevelSource {
public:
    explicit LevelSource(const std::u16string& name);

    // What a game plays for a planet's level file of the archive ("./levels/water.lev"): the user's saved copy of
    // that level when there is one, else the archive's file.
    static LevelSource played(const std::u16string& archiveFileName);
    // The archive's own file of a planet's level, saved copy or not.
    static LevelSource archived(const std::u16string& archiveFileName);

    // The file's bytes; false, with the reason in `error`, for a missing, unreadable or oversized file.
    bool read(std::vector<uint8_t>& bytes, std::u16string& error) const;

    // The name the level is saved under (and shown with).
    std::u16string levelName;
    // What is read: a disk path, or a name of the level archive.
    std::u16string readFrom;
    bool fromArchive = false;
    std::u16string saveFileName;

private:
    void pickSavedCopyOr(const std::u16string& archiveFileName);
    bool readDisk(std::vector<uint8_t>& bytes, std::u16string& error) const;
};
