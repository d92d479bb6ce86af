// Feeds hostile level files to the level reader, inside a hosted game (the reader runs where a session runs).
// Bad files must be refused; nothing may crash, read out of bounds or end in a fatal error (the trap turns one
// into an exception, which stops the run). An accepted level is written again and must read back.
// Input: the first byte picks the file. 0: the rest is the file. Otherwise it picks a sound level to start from,
// so that the search reaches real level structures: 1 a small level built in code, 2..5 the four planets' levels
// the build wrote (read from the levels archive of the build); the rest is a list of (offset, xor) edits of four
// bytes each, a 24-bit offset into the file and the byte to xor there. The seeds in fuzz/corpus/level_fuzz pick
// each level unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/ByteBuffer.h"
#include "core/ErrorManager.h"
#include "core/TextUtils.h"
#include "level/EditorLevel.h"
#include "level/LevelFile.h"
#include "media/FileManager.h"
#include "support/GameFixture.h"
#include "support/SampleLevel.h"
#include "support/TestResources.h"
#include "waves/PlanetData.h"

namespace {

class FuzzedGame : public GameFixture {
public:
    FuzzedGame()
    {
        // The data set's pictures are declared, as a game that loads a level has them.
        withProgramData = true;
        SetUp();
        startGame(1);
        bases.push_back(SampleLevel::file());
        const std::filesystem::path archive = testProgramDirectory() / "ZVKGrimtidedemo.dat.levels";
        if (!std::filesystem::exists(archive)) {
            std::fprintf(stderr, "level_fuzz: no levels archive at %s: the planets' levels are left out\n",
                         archive.c_str());
            return;
        }
        engineFiles().useWad(utf8ToWide(archive.string()));
        for (int32_t planet = 0; planet < PlanetData::NUMPLANETS; ++planet) {
            if (const std::u16string name = PlanetData::getLevelFileName(planet); !name.empty()) {
                const ByteBuffer bytes = engineFiles().readFile(name);
                bases.emplace_back(bytes.data(), bytes.data() + bytes.size());
            }
        }
    }
    ~FuzzedGame() override { TearDown(); }
    void TestBody() override {}

    std::vector<uint8_t> fileOf(const uint8_t* data, size_t size) const
    {
        if (size == 0 || data[0] == 0) {
            return std::vector<uint8_t>(data + (size ? 1 : 0), data + size);
        }
        std::vector<uint8_t> file = bases[(data[0] - 1u) % bases.size()];
        for (size_t at = 1; at + 3 < size && !file.empty(); at += 4) {
            const size_t offset = data[at] | data[at + 1] << 8 | data[at + 2] << 16;
            file[offset % file.size()] ^= data[at + 3];
        }
        return file;
    }

private:
    std::vector<std::vector<uint8_t>> bases;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzedGame* game = new FuzzedGame;
    FatalErrorTrap trap;
    const std::vector<uint8_t> file = game->fileOf(data, size);
    std::u16string error;
    std::unique_ptr<EditorLevel> level(LevelFile::read(file.data(), file.size(), error));
    if (level) {
        const std::vector<uint8_t> again = LevelFile::write(*level);
        std::unique_ptr<EditorLevel> copy(LevelFile::read(again.data(), again.size(), error));
        if (!copy) {
            __builtin_trap();
        }
    }
    return 0;
}
