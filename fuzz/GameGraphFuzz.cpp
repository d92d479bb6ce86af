// Feeds hostile bytes to the client of a hosted game (a server and one player in this process) as messages
// from its server: spawns of every registered class with their state (screens and level objects too, which the
// client must refuse by giving its game up), copies onto the client's objects, replicated calls
// of the game with their arguments and raw messages (the forms HostileGameInput has in use). Bad input must
// fail its message; nothing may crash, read out of bounds or end in a fatal error (the trap turns one into an
// exception, which stops the run). After the input the world runs a few frames with whatever was accepted.
// Input: a sequence of chunks [length][chunk bytes], each one handed over as HostileGameInput reads it.
//
// The engine, the data set's resources and the game are made once, in LLVMFuzzerInitialize, before libFuzzer starts
// its clock, so that a short run spends its time fuzzing rather than starting the game. After an input that changed the make-up of
// the client's world (its objects by id and class, or its quit reason) the player leaves and a new one joins,
// receiving the server's world afresh: each input meets a client holding the server's world, though values an
// earlier input copied onto the client's objects may remain while the make-up stays.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ErrorManager.h"
#include "support/HostileGameFixture.h"
#include "support/HostileGameInput.h"

namespace {

class FuzzedGame : public HostileGameFixture {
public:
    FuzzedGame()
    {
        SetUp();
        started();
    }
    void TestBody() override {}

    void run(const uint8_t* data, size_t size)
    {
        for (size_t at = 0; at < size;) {
            const size_t length = std::min<size_t>(data[at], size - at - 1);
            input->deliver(data + at + 1, length);
            at += 1 + length;
        }
        frames(3);
        if (shape() != initialShape) {
            rejoin();
            started();
        }
    }

private:
    struct Entry {
        int32_t uid;
        const void* objectClass;
        bool operator==(const Entry&) const = default;
    };

    std::vector<Entry> shape()
    {
        std::vector<Entry> entries{{client().quitReason, nullptr}};
        for (const auto& [uid, object] : client().objects) {
            entries.push_back({uid, object->getClass()});
        }
        std::sort(entries.begin() + 1, entries.end(), [](const Entry& a, const Entry& b) { return a.uid < b.uid; });
        return entries;
    }

    void started()
    {
        input = std::make_unique<HostileGameInput>(client(), HostileGameInput::Spawns::EVERY_CLASS);
        initialShape = shape();
    }

    std::unique_ptr<HostileGameInput> input;
    std::vector<Entry> initialShape;
};

FuzzedGame& fuzzedGame()
{
    static FuzzedGame game;
    return game;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FatalErrorTrap trap;
    fuzzedGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FatalErrorTrap trap;
    fuzzedGame().run(data, size);
    return 0;
}
