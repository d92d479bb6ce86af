#include "support/GameFixture.h"

#include "base/PlayerInfoCalls.h"
#include "net/Node.h"
#include "support/FatalMessage.h"

namespace {

using SessionPlayers = GameFixture;

TEST_F(SessionPlayers, PlayersTakeTheLowestFreeIdAndLeaveTheirRecordOnEveryPeer)
{
    startGame(3);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(playerOf(i)->playerId, int32_t(i));
        EXPECT_EQ(playerOf(i, &client(0))->playerId, int32_t(i));
    }
    EXPECT_EQ(playerOf(1)->name, u"Bob");
    const int32_t leaving = playerOf(1)->objectUID;

    clients.erase(clients.begin() + 1);
    ASSERT_TRUE(runUntil([&] { return rootOf(serverRole()).countPlayers() == 2; }, 600));
    frames(3);
    EXPECT_EQ(client(0).lookupObject(leaving), nullptr);
    EXPECT_EQ(client(1).lookupObject(leaving), nullptr);

    addPlayer();
    EXPECT_EQ(playerOf(2)->playerId, 1);
    EXPECT_EQ(rootOf(client(0)).countPlayers(), 3);
    onClient([&] { EXPECT_EQ(rootOf(client(2)).findLocalPlayerInfo(), playerOf(2, &client(2))); }, 2);
}

// Every connection that closes has its record: one without is a fault of the host's own bookkeeping.
TEST_F(SessionPlayers, AConnectionClosingWithoutAPlayerRecordIsFatal)
{
    startGame(1);
    Node unknown(0x7777, NetAddress(), 0);
    unknown.playerName = u"Eve";
    std::u16string message;
    onServer([&] { message = fatalMessage([&] { rootOf(serverRole()).server_playerDisconnected(unknown); }); });
    EXPECT_NE(message.find(u"pi != NULL"), std::u16string::npos);
}

// A name or line as a host sends it, and as its clients show it.
struct HostileName {
    const char* what;
    std::u16string sent;
    std::u16string shown;
};

// A host decides what its players' names read: its clients show them as sent, codes and all, whether the name comes
// in a call or with the record to a client that joins later. Only what is not UTF-8 on the wire arrives as
// replacement marks.
TEST_F(SessionPlayers, ClientsShowTheNamesAServerSendsAsSent)
{
    startGame(1);
    const HostileName names[] = {
        {"control codes", u"Ann\r\n\t\x01", u"Ann\r\n\t\x01"},
        {"a colour marker", u"\x1e{ff0000}Red", u"\x1e{ff0000}Red"},
        {"an icon code", u"Medal \f", u"Medal \f"},
        {"letters of every language", u"Zo\u00eb \u0141u\u0416~`", u"Zo\u00eb \u0141u\u0416~`"},
        {"bytes that are not UTF-8 (a lone surrogate half)", u"Eve\xd800", u"Eve\ufffd\ufffd\ufffd"},
        {"longer than a host makes its own", std::u16string(200, u'x'), std::u16string(200, u'x')},
        {"a plain name", u"Dee-1", u"Dee-1"},
    };
    for (const HostileName& name : names) {
        SCOPED_TRACE(name.what);
        // Sent in a call to the clients that hold the record...
        onServer([&] { RPCPlayerInfoSetConnection(playerOf(0), playerOf(0)->connectionId, name.sent).invoke(); });
        frames(3);
        EXPECT_EQ(playerOf(0, &client(0))->name, name.shown);
        // ... and with the record to a client that joins later.
        playerOf(0)->name = name.sent;
        addPlayer(u"Late");
        EXPECT_EQ(playerOf(0, &client(1))->name, name.shown);
        clients.pop_back();
        ASSERT_TRUE(runUntil([&] { return rootOf(serverRole()).countPlayers() == 1; }, kConnectFrames));
    }
}

TEST_F(SessionPlayers, ClientsListTheLinesAServerSendsAsSent)
{
    startGame(1);
    const std::u16string longest(wire::Text::kMaxLength, u'x');
    const HostileName lines[] = {
        {"control codes", u"Ann: hi\r\n\t\x01", u"Ann: hi\r\n\t\x01"},
        {"a colour marker", u"\x1e{ff0000}Red: hi", u"\x1e{ff0000}Red: hi"},
        {"an icon code", u"Medal \f: hi", u"Medal \f: hi"},
        {"the delete and wider control codes", u"a\u007f\u0085\u009fb", u"a\u007f\u0085\u009fb"},
        {"bytes that are not UTF-8 (a lone surrogate half)", u"Eve\xd800: hi", u"Eve\ufffd\ufffd\ufffd: hi"},
        {"a character beyond U+FFFF (a whole surrogate pair)", u"\U0001F600!", u"\U0001F600!"},
        {"a host's chat line", u"Ann: hello {all} | 100%", u"Ann: hello {all} | 100%"},
        {"a host's line in another language", u"Игрок 'Ann' присоединился.", u"Игрок 'Ann' присоединился."},
        {"a host's line with quotes and a no-break space", u"Připojil se hráč „Ann“\u00a0!",
         u"Připojil se hráč „Ann“\u00a0!"},
        {"the longest line a host sends", longest, longest},
    };
    for (const HostileName& line : lines) {
        SCOPED_TRACE(line.what);
        onServer([&] { rootOf(serverRole()).addSystemMessage(line.sent, false); });
        frames(3);
        ASSERT_FALSE(rootOf(client(0)).systemMessages.empty());
        EXPECT_EQ(rootOf(client(0)).systemMessages.back(), line.shown);
    }
}

}  // namespace
