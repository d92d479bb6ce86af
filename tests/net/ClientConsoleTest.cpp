#include <gtest/gtest.h>

#include "NetFixture.h"
#include "TestWorld.h"
#include "net/Client.h"
#include "net/NetConnection.h"
#include "scene/Console.h"

using ClientConsoleTest = NetFixture;

// The connect line goes to the debug console in the column of the role at work, or the unknown column when none is.
TEST_F(ClientConsoleTest, StartPrintsTheConnectLineInTheColumnOfTheRoleAtWork)
{
    network->bEmulateLocalhost = true;
    TestServer server(0.02);
    Client other(NetHost::GAME_LOCAL, u"ZVKGrimtidedemo", 5.05, u"Bob", 0.02);
    struct Case {
        NetRole* current;
        std::u16string column;
    };
    for (const Case& c : {Case{nullptr, u"???    "}, Case{&server, u"S      "}, Case{&other, u"     C "}}) {
        Client client(NetHost::GAME_LOCAL, u"ZVKGrimtidedemo", 5.05, u"Ann", 0.02);
        client.setConnection(new NetConnection(NetAddress(u"127.0.0.1:0")), true);
        NetRole::setCurrent(c.current);
        client.start(NetAddress(u"10.1.2.3:23016"));
        NetRole::setCurrent(nullptr);
        ASSERT_FALSE(vyrEngine()->pConsole->getLines().empty());
        EXPECT_EQ(wideToUtf8(vyrEngine()->pConsole->getLines().back()),
                  wideToUtf8(c.column + u" Client::start |   Connecting to 10.1.2.3:23016"));
    }
}
