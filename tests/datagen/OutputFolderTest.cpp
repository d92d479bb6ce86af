#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "GeneratedImage.h"
#include "Generator.h"
#include "Output.h"
#include "Textures.h"
#include "support/TempFolder.h"

// What a generator run leaves in the folder it writes to: below the data folder exactly the files it made (anything
// an older run left there goes), and beside it everything that other tools put there; links are never followed out.

namespace {

namespace fs = std::filesystem;

// The paths of every file below a folder, relative to it, links not followed.
std::vector<std::string> filesBelow(const fs::path& root)
{
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_directory() || entry.is_symlink())
            files.push_back(entry.path().lexically_relative(root).string());
    std::sort(files.begin(), files.end());
    return files;
}

bool present(const fs::path& path) { return fs::exists(fs::symlink_status(path)); }

}  // namespace

TEST(GeneratorRun, LeavesExactlyTheFilesItMadeInItsDataFolderAndKeepsWhatOthersPutBesideIt)
{
    TempFolder folder;
    const fs::path out = folder.path / "bin";
    const fs::path outside = folder.path / "elsewhere";
    fs::create_directories(out / "data/gfx");
    fs::create_directories(out / "data/retired/deeper");
    fs::create_directories(outside);
    writeFile(out / "data/gfx/retired-sheet.tga", "an image the generator no longer makes");
    writeFile(out / "data/retired/deeper/old.ogg", "a sound of a folder the generator no longer makes");
    writeFile(out / "data/gfx/egg.tga.tmp", "left by an interrupted write");
    fs::create_directory_symlink(outside, out / "data/gfx/link-out");
    writeFile(outside / "keep.txt", "reached through a link");
    writeFile(out / "notes.txt", "another tool's file beside the data");
    writeFile(out / "ZVKGrimtidedemo.dat.levels", "the level generator's archive");

    datagen::generateAll(out.string());

    for (const char* stale :
         {"data/gfx/retired-sheet.tga", "data/gfx/egg.tga.tmp", "data/gfx/link-out", "data/retired"})
        EXPECT_FALSE(present(out / stale)) << stale;
    EXPECT_EQ(readFile(outside / "keep.txt"), "reached through a link");
    EXPECT_EQ(readFile(out / "notes.txt"), "another tool's file beside the data");
    EXPECT_EQ(readFile(out / "ZVKGrimtidedemo.dat.levels"), "the level generator's archive");
    // The made files are the build's own, byte for byte: the loose data and every file beside it but the planted.
    const fs::path built(VYR_TEST_BIN_DIR);
    const std::vector<std::string> made = filesBelow(out / "data");
    ASSERT_EQ(made, filesBelow(built / "data"));
    for (const std::string& file : made)
        EXPECT_TRUE(readFile(out / "data" / file) == readFile(built / "data" / file)) << file;
    for (const fs::directory_entry& entry : fs::directory_iterator(out)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name != "notes.txt" && name != "ZVKGrimtidedemo.dat.levels") {
            EXPECT_TRUE(readFile(entry.path()) == readFile(built / name)) << name;
        }
    }
}

// A link on the way to the made files leads out of the output folder: the files are written through it, and nothing
// behind it is removed.
TEST(GeneratorRun, NeverRemovesAnythingBehindALinkOnTheWayToItsFiles)
{
    for (const char* link : {"data", "data/gfx"}) {
        SCOPED_TRACE(link);
        TempFolder folder;
        const fs::path out = folder.path / "bin";
        const fs::path outside = folder.path / "elsewhere";
        fs::create_directories(outside);
        fs::create_directories((out / link).parent_path());
        fs::create_directory_symlink(outside, out / link);
        writeFile(outside / "foreign.txt", "not the generator's");
        datagen::Output output((out / "data").string());
        output.addText(datagen::Archive::Main, "gfx/made.txt", "made");

        output.writeLooseFiles();

        EXPECT_EQ(readFile(out / "data/gfx/made.txt"), "made");
        EXPECT_TRUE(fs::is_symlink(out / link));
        EXPECT_EQ(readFile(outside / "foreign.txt"), "not the generator's");
    }
}

TEST(GeneratedTextures, AreTheSameBytesOnEveryRun)
{
    datagen::Output fresh("unused");
    datagen::generateTextures(fresh);
    for (const auto& [path, bytes] : fresh.files(datagen::Archive::Main))
        EXPECT_TRUE(bytes == readBytes(kGeneratedData + path)) << path;
}
