/*
 * Checks the network statistics page from both ends. The first test starts a game, launches a
 * drone through a real call, and compares the page's texts, their places and the two switches that
 * show it with the server's live state. The second passes a hand-built history straight to the
 * graph function, with no game behind it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RoleSession.h"
#include "net/NetStatisticsPage.h"

namespace {

bool hasText(const std::vector<NetStatisticsPage::Text>& texts, const std::u16string& text)
{
    return std::any_of(texts.begin(), texts.end(), [&](const auto& t) { return t.text == text; });
}

TEST_F(RoleSession, StatisticsPageListsTheRoleAndItsCalls)
{
    startGame(false);
    as(*server, [this] { rootOf(*server).launchDrones(1); });
    // The call class's record index is its slot in the per-class counters. The page is read only
    // once that slot holds the one launch, or the "1 x" line expected below could be absent.
    const size_t id = size_t(RPCTestLaunchDrones::classRecord.index);
    ASSERT_TRUE(runUntil([&] { return server->rpcCountsPrevious[id] == 1; }, 3));
    // The role's own state machine, whatever reason it may have to end.
    server->state = 5;
    server->quitReason = NetRole::QUIT_DISCONNECTED;
    const auto texts = NetStatisticsPage::texts(*server, 0, 400);
    EXPECT_TRUE(hasText(texts, u"VYR (tick/render)"));
    EXPECT_TRUE(hasText(texts, formatString(u"--- SERVER objectMap (%d) ---", int32_t(server->objects.size()))));
    EXPECT_TRUE(hasText(texts, u"--- 2 NODES ---"));
    EXPECT_TRUE(hasText(texts, u"1 x RPCTestLaunchDrones"));
    EXPECT_FALSE(hasText(texts, u"1 x RPCTestShipMove"));
    EXPECT_EQ(texts[0].x, 150);
    EXPECT_EQ(texts[0].y, 380);
    // Text 8 is back at y 380, the height of text 0, so a new column starts here. Indexes are
    // fixed: a line added earlier on the page shifts all those checked below.
    EXPECT_EQ(texts[8].text, formatString(u"hostUID: %08x", server->hostUID));
    EXPECT_EQ(texts[8].y, 380);
    // Column 2's sections, each 20 below the one before.
    const struct {
        size_t index;
        std::u16string text;
        double y;
    } sections[] = {{9, u"STATS (in/out)", 360},
                    {16, u"STATE: 5", 280},
                    {17, formatString(u"--- SERVER objectMap (%d) ---", int32_t(server->objects.size())), 260},
                    {18, u"--- PACKET CONTENTS ---", 240}};
    for (const auto& section : sections) {
        ASSERT_LT(section.index, texts.size());
        EXPECT_EQ(texts[section.index].text, section.text);
        EXPECT_EQ(texts[section.index].y, section.y) << wideToUtf8(section.text);
    }

    int drawn = 0;
    server->drawStatistics(0, 400, 0, 10, [&](const NetStatisticsPage::Text&, double) { ++drawn; });
    EXPECT_EQ(drawn, 0);
    // The debug level's bit shows the page as the engine flag does.
    for (const auto& [level, flags] : {std::pair{0x200, 0u}, std::pair{0, 0x200u}}) {
        // Each pass sets one switch and clears the other, which proves that either is enough
        // alone.
        vyr->debugLevel = level;
        vyr->engineFlags = flags;
        drawn = 0;
        server->drawStatistics(0, 400, 0, 10, [&](const NetStatisticsPage::Text&, double) { ++drawn; });
        EXPECT_EQ(drawn, int(texts.size())) << level;
    }
    vyr->debugLevel = 0;
    vyr->engineFlags = 0;
}

TEST(NetStatisticsPage, GraphsNeedTwoWindowsAndScaleToTheirMaximum)
{
    std::deque<NetStats> history(1);
    int32_t newest = -1;
    int32_t maximum = -1;
    EXPECT_TRUE(NetStatisticsPage::graph(history, &NetStats::bytesIn, 0, 50, 98, 2, newest, maximum).empty());
    // The third window keeps zero bytes: it is drawn at the base line, yet the newest value
    // reported is the 50 before it.
    history.resize(3);
    history[0].bytesIn = 100;
    history[1].bytesIn = 50;
    const auto points = NetStatisticsPage::graph(history, &NetStats::bytesIn, 0, 50, 98, 2, newest, maximum);
    ASSERT_EQ(points.size(), 3u);
    // The scale ends a quarter above the maximum, at 125 for 100, so the peak is drawn at 2 + 48 x
    // 0.8 = 40.4 and not at the top, 50.
    EXPECT_DOUBLE_EQ(points[0].y, 2 + 48 * 100 / 125.0);
    EXPECT_DOUBLE_EQ(points[2].x, 98);
    EXPECT_DOUBLE_EQ(points[2].y, 2);
    EXPECT_EQ(newest, 50);
    EXPECT_EQ(maximum, 100);
}

}
