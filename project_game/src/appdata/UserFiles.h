#pragma once
#include <cstdint>
#include <string>

// The game's own files in the user data folder: the configuration, the profiles and the saved games.

// The user data folder without its closing "/", as the file manager's user files take it.
std::u16string userFilesFolder();
// "<product id>.pro" and its full path in the user data folder.
std::u16string getProfileFileName();
std::u16string getProfileFilePath();

// Reads a record of exactly `size` bytes from a compressed user file at folder + "/" + name; false
// (leaving the destination untouched) when the file is missing, damaged, foreign or of another size.
bool readUserRecord(void* destination, size_t size, const std::u16string& folder, const std::u16string& name,
                    const std::u16string& version);
// Writes the record safely (temporary file, then rename); false when it could not be written.
bool writeUserRecord(const void* data, size_t size, const std::u16string& folder, const std::u16string& name,
                     const std::u16string& version);
// Moves whatever stands at the path (a damaged file, a folder, a pipe, a file this user may not read) aside to the
// first free one of "<path>.damaged", "<path>.damaged.1" .. "<path>.damaged.9", so that the next save cannot
// overwrite it and no earlier copy is replaced. When it cannot be moved (every copy taken, the rename refused) it
// stays, and no save writes over it (see mayWriteUserFile); false then.
bool keepDamaged(const std::u16string& path);
// The name of a kept copy: "<path>.damaged" for the first (0), "<path>.damaged.<copy>" for the others.
std::u16string damagedCopyName(const std::u16string& path, int copy);
// False when the file at the path was not read and could not be kept aside, so that writing it would destroy what
// stands there.
bool mayWriteUserFile(const std::u16string& path);
// Loads this version's record from the user data folder. A file that exists but cannot be read is
// kept aside by keepDamaged, so that the next save cannot overwrite it; the destination then keeps its
// defaults. Returns whether the record was read.
bool loadUserRecordOrSetAside(void* destination, size_t size, const std::u16string& name,
                              const std::u16string& version);
