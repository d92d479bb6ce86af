#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/HostileGameFixture.h"
#include "support/HostileGameInput.h"
#include "core/ErrorManager.h"

namespace {

// A hosted game whose client receives hostile bytes in the forms its server could send: spawns of game classes
// with random state, random copies onto its objects, every replicated call with random arguments and raw
// messages. Each bad message is refused (or holds nothing harmful), and the client goes
// on running the game; a fatal error is turned into an exception and fails the test.
class HostileGame : public HostileGameFixture {
protected:
    // The local generator of the test: the same bytes on every run.
    uint8_t nextByte()
    {
        state = state * 1103515245u + 12345u;
        return uint8_t(state >> 16);
    }
    std::vector<uint8_t> randomInput(uint8_t form, size_t length)
    {
        std::vector<uint8_t> bytes{form};
        while (bytes.size() < length) {
            bytes.push_back(nextByte());
        }
        return bytes;
    }

    // Whether the code ran without reaching a fatal error (the message is reported when it did not).
    static bool survives(const std::function<void()>& code)
    {
        try {
            code();
            return true;
        } catch (const FatalError& error) {
            ADD_FAILURE() << wideToUtf8(error.message);
            return false;
        }
    }
    static std::string hex(const std::vector<uint8_t>& bytes)
    {
        std::string text;
        for (uint8_t byte : bytes) {
            text += "0123456789abcdef"[byte >> 4];
            text += "0123456789abcdef"[byte & 15];
        }
        return text;
    }

    FatalErrorTrap trap;
    uint32_t state = 1;
};

TEST_F(HostileGame, RandomBytesInEveryFormLeaveTheClientRunning)
{
    HostileGameInput input(client());
    for (int round = 0; round < 300; ++round) {
        for (uint8_t form = 0; form < HostileGameInput::kFormsInUse; ++form) {
            const std::vector<uint8_t> bytes = randomInput(form, 5 + nextByte() % 40);
            ASSERT_TRUE(survives([&] { input.deliver(bytes.data(), bytes.size()); })) << "input " << hex(bytes);
        }
        ASSERT_TRUE(survives([&] { frame(); })) << "frame after round " << round;
    }
    // The client still follows its server: a message the server sends now reaches it. (Its object numbering
    // may not: a hostile server's calls make objects on the client alone, and the server's next new object then
    // makes the client give its game up.)
    EXPECT_EQ(client().getNodeCount(), 1);
    onServer([&] { rootOf(serverRole()).addSystemMessage(u"still here", false); });
    frames(3);
    ASSERT_FALSE(rootOf(client()).systemMessages.empty());
    EXPECT_EQ(rootOf(client()).systemMessages.back(), u"still here");
}

}  // namespace
