// Feeds hostile bytes to the client of a hosted game (a server and one player in this process) as messages
// from its server: spawns of game classes with their state, copies onto the client's objects, replicated calls
// of the game with their arguments and raw messages (the forms HostileGameInput has in use). Bad input must
// fail its message; nothing may crash, read out of bounds or end in a fatal error (the trap turns one into an
// exception, which stops the run). After the input the world runs a few frames with whatever was accepted.
// Input: a sequence of chunks [length][chunk bytes], each one handed over as HostileGameInput reads it.
#include <cstddef>
#include <algorithm>
#include <cstdint>

#include "core/ErrorManager.h"
#include "support/HostileGameFixture.h"
#include "support/HostileGameInput.h"

namespace {

class FuzzedGame : public HostileGameFixture {
public:
    FuzzedGame() { SetUp(); }
    ~FuzzedGame() override { TearDown(); }
    void TestBody() override {}

    using GameFixture::client;
    using GameFixture::frames;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FatalErrorTrap trap;
    FuzzedGame game;
    HostileGameInput input(game.client());
    for (size_t at = 0; at < size;) {
        const size_t length = std::min<size_t>(data[at], size - at - 1);
        input.deliver(data + at + 1, length);
        at += 1 + length;
    }
    game.frames(3);
    return 0;
}
