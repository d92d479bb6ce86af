// Feeds hostile level files to the level reader, inside a hosted game (the reader runs where a session runs).
// Bad files must be refused; nothing may crash, read out of bounds or end in a fatal error (the trap turns one
// into an exception, which stops the run). An accepted level is written again and must read back.
// Input: first byte 0: the rest is the file; otherwise the rest is a list of (offset, xor) byte pairs applied to
// a small valid level, so the search starts from a sound file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ErrorManager.h"
#include "level/EditorLevel.h"
#include "level/LevelFile.h"
#include "support/GameFixture.h"
#include "support/SampleLevel.h"

namespace {

class FuzzedGame : public GameFixture {
public:
    FuzzedGame()
    {
        SetUp();
        startGame(1);
    }
    ~FuzzedGame() override { TearDown(); }
    void TestBody() override {}
};

std::vector<uint8_t> fileOf(const uint8_t* data, size_t size)
{
    static const std::vector<uint8_t> sample = SampleLevel::file();
    if (size == 0 || data[0] == 0) {
        return std::vector<uint8_t>(data + (size ? 1 : 0), data + size);
    }
    std::vector<uint8_t> file = sample;
    for (size_t at = 1; at + 1 < size; at += 2) {
        file[data[at] * 7 % file.size()] ^= data[at + 1];
    }
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzedGame* game = new FuzzedGame;
    (void)game;
    FatalErrorTrap trap;
    const std::vector<uint8_t> file = fileOf(data, size);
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
