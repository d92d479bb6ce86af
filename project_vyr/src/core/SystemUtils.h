#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Process-wide values collected by the program entry.
extern std::u16string exeFileName;
extern std::vector<std::u16string> commandLineParameters;

// The user data folder of this version, ending in "/": $XDG_DATA_HOME (default ~/.local/share),
// then the maker folder, the product id and the version. Missing folders are created with mode 0700.
std::u16string userDataFolder();
// Tests and the --user-dir flag replace the base folder (the maker/product/version folders still follow).
void setUserDataBaseOverride(const std::u16string& base);
// The folder the user data folder is made in: the override, $XDG_DATA_HOME or ~/.local/share.
std::u16string userDataBase();

// Folder of the running executable, without and with the closing "/"; --data-dir replaces it.
std::u16string getExecutableFolder();
std::u16string getProgramFolder();
void setProgramFolderOverride(const std::u16string& folder);

std::u16string getCurrentDirectory();
// Whether the path names a regular file this process may read. Opened without waiting (a pipe would wait for a
// writer for ever) and closed again.
bool fileExists(const std::u16string& path);
// Whether anything stands at the path, a link that leads nowhere included.
bool somethingAt(const std::u16string& path);
// Copies a regular file (a link at its name followed) over the target as a save writes it: owner-only, in place of a
// link at the target's name, and only once whole. Nothing happens when the source cannot be read.
void copyFile(const std::u16string& source, const std::u16string& target);
void sleepMs(uint32_t milliseconds);
// ISO 639 language name of the user's locale ("en", "fr", ...), empty when unknown.
std::u16string getSystemLanguageCode();
bool hasCommandLineParameter(const std::u16string& text);
// Seconds since 1970 as UTC text "%Y-%m-%d %H.%M.%S".
std::u16string formatUtcDateStamp(int64_t time);

// Milliseconds of a monotonic clock, wrapping like the 32-bit multimedia clock.
uint32_t monotonicMilliseconds();

// Native path (UTF-8) of a UTF-16 path.
std::string nativePath(const std::u16string& path);
