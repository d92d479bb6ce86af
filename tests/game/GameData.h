#pragma once
#include <filesystem>
#include <functional>
#include <string_view>

// The data set the build made beside the test program, for a hosted game whose objects need it: the archive is
// linked into the game's folder and mounted as the game mounts it, a global object holds the profiles, and the
// loader's images, sounds and sound groups are declared (all of them, or those the filter wants) as the loader
// declares them. `unmountGameData` deletes the global object again.
void mountGameData(const std::filesystem::path& gameFolder);
void declareGameResources(const std::function<bool(std::u16string_view name)>& wanted);
void unmountGameData();
