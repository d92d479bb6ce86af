/*
 * Turns the state of a network role into a page of debug text and three small line graphs. The
 * text is first built as a list of positioned strings, without drawing, and then handed one by one
 * to the caller's sink; the graph lines go straight to immediate drawing. All values are read from
 * the role, its connection and its nodes, and nothing there is changed. Heights grow upwards, so
 * text runs towards smaller y.
 */
#include "net/NetStatisticsPage.h"

#include <algorithm>

#include "core/RuntimeClassManager.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "media/ImmediateDraw.h"
#include "net/NetConnection.h"
#include "net/NetRole.h"

namespace {
constexpr double kLine = 10;
constexpr double kGap = 20;
constexpr double kGraphWidth = 98;
constexpr double kGraphStep = 100;
constexpr UColor kGraphColor = 0xFFFFFF00;

// Writes lines downwards from a start position.
class Column {
public:
    // Keeps a reference to the list, so several columns can append to one list, which must outlive
    // them.
    Column(std::vector<NetStatisticsPage::Text>& out, double x, double y) : out(out), x(x), y(y) {}
    void line(const std::u16string& text, double step = kLine)
    {
        // The step is taken before the text is placed, so it is the space above this line, and the
        // first line lies one step below the start.
        y -= step;
        out.push_back({x, y, text});
    }

private:
    std::vector<NetStatisticsPage::Text>& out;
    double x;
    double y;
};

// Indexed like the role's counters, so the order here must match theirs; each text takes the tick
// value, then the render value.
const char16_t* const kCounterNames[NetRole::kCounterCount] = {
    u"renderablesVisible: %4d %4d", u"renderablesTotal: %4d %4d", u"verticesTotal: %4d %4d",
    u"vbufferWrites: %4d %4d",      u"updateVisuals: %4d %4d",    u"matrixInversions: %4d %4d",
    u"collisionChecks: %4d %4d"};
// Indexed by the command code, in the order of NetRole::Command.
const char16_t* const kCommandNames[4] = {u"SPAWNOBJ: %d ", u"SPAWNNAMED: %d ", u"COPYOBJ: %d ", u"RPC: %d "};
}

std::vector<NetStatisticsPage::Text> NetStatisticsPage::texts(const NetRole& role, double x, double y)
{
    std::vector<Text> out;
    // Starting at y - 10, the first step of 10 puts the heading at y - 20, level with the first
    // line of the left column, which steps 20 from y.
    Column work(out, x + 150, y - kGap + kLine);
    work.line(u"VYR (tick/render)");
    for (int i = 0; i < NetRole::kCounterCount; ++i) {
        work.line(formatString(kCounterNames[i], role.tickCounters[size_t(i)], role.renderCounters[size_t(i)]));
    }

    Column page(out, x, y);
    page.line(formatString(u"hostUID: %08x", role.hostUID), kGap);
    const NetConnection* connection = role.getConnection();
    // Without a connection the page keeps its layout and shows zeros.
    const NetStats totals = connection ? connection->getTotals() : NetStats{};
    page.line(u"STATS (in/out)", kGap);
    page.line(formatString(u"packets: %8d %8d", totals.packetsIn, totals.packetsOut));
    page.line(formatString(u"bytes:   %8d %8d", totals.bytesIn, totals.bytesOut));
    page.line(formatString(u"packetsLost: %d", totals.packetsLost));
    page.line(formatString(u"resendRequests: %d", totals.resendRequests));
    page.line(formatString(u"resends: %d", totals.resends));
    page.line(formatString(u"outOfOrder: %d", totals.outOfOrder));
    page.line(formatString(u"STATE: %d", role.state), kGap);
    page.line(formatString(role.isServer() ? u"--- SERVER objectMap (%d) ---" : u"--- CLIENT objectMap (%d) ---",
                           int32_t(role.objects.size())),
              kGap);
    page.line(u"--- PACKET CONTENTS ---", kGap);
    // An empty history has no back(), so it also falls back to zeros.
    const NetStats window = connection && !connection->getHistory().empty() ? connection->getHistory().back() : NetStats{};
    for (int code = 0; code < 4; ++code) {
        page.line(formatString(kCommandNames[code], window.commandCounts[size_t(code)]));
    }
    page.line(formatString(u"  -- inQsimulated %d", connection ? int32_t(connection->delayedCount()) : 0));
    page.line(formatString(u"--- %d NODES ---", role.getNodeCount()), kGap);
    for (const auto& node : role.getNodes()) {
        page.line(formatString(u"nodeUID: %08x (%s) ping: %.3lf", node->nodeUID, node->address.toString(), node->ping));
        page.line(formatString(u"  -- sequenceIn %d", node->sequenceIn));
        page.line(formatString(u"  -- outQunacked %d", int32_t(node->outQunacked.size())));
        page.line(formatString(u"  -- inQarrived %d", int32_t(node->inQarrived.size())));
        page.line(formatString(u"  -- inQcontiguous %d", int32_t(node->inQcontiguous.size())));
    }
    page.line(formatString(u"  -- inQready %d", int32_t(role.readyQueueLength())));
    page.line(u"OUTGOING RPCs", kGap);
    const RuntimeClassManager* classes = RuntimeClassManager::getInstance();
    // The index is both a class index and a slot of the count array, so the loop stops at the
    // shorter of the two.
    for (size_t id = 0; id < NetRole::RPCCOUNT && id < classes->classArray.size(); ++id) {
        if (role.rpcCountsPrevious[id] > 0) {
            page.line(formatString(u"%d x %s", role.rpcCountsPrevious[id], classes->classArray[id]->getName()));
        }
    }
    return out;
}

// Gives one point per window, oldest at x0 and latest at x1, with zero at y1. With fewer than two
// windows the result is empty and both outputs stay untouched.
std::vector<NetStatisticsPage::Point> NetStatisticsPage::graph(const std::deque<NetStats>& history,
                                                               int32_t NetStats::*counter, double x0, double y0,
                                                               double x1, double y1, int32_t& newest, int32_t& maximum)
{
    std::vector<Point> points;
    if (history.size() < 2) {
        return points;
    }
    // Starts above zero so that a history of zeros does not divide by zero; maximum then truncates
    // to 0.
    double top = 0.001;
    for (const NetStats& window : history) {
        top = std::max(top, double(window.*counter));
    }
    // Leaves a fifth of the height free above the peak: between 2 and 50 the highest value lands
    // at 2 + 48 / 1.25 = 40.4.
    const double scale = 1.25 * top;
    const size_t n = history.size();
    for (size_t i = 0; i < n; ++i) {
        points.push_back({x0 + (x1 - x0) * double(i) / double(n - 1), y1 + (y0 - y1) * (history[i].*counter) / scale});
    }
    // Takes the window before the last one, not the last; draw puts the number at that same point.
    newest = history[n - 2].*counter;
    maximum = int32_t(top);
    return points;
}

void NetStatisticsPage::draw(const NetRole& role, double x, double y, double z, double lineHeight,
                             const TextSink& drawText)
{
    if (!vyr || !vyr->hasEngineFlag(kShowFlag)) {
        return;
    }
    for (const Text& text : texts(role, x, y)) {
        drawText(text, z);
    }
    const NetConnection* connection = role.getConnection();
    // The text page needs no connection, but the graphs do, as their history belongs to it.
    if (!connection) {
        return;
    }
    struct Graph {
        int32_t NetStats::*counter;
        const char16_t* label;
    };
    const Graph graphs[] = {{&NetStats::bytesIn, u"bytes in"}, {&NetStats::bytesOut, u"bytes out"},
                            {&NetStats::resends, u"resends"}};
    // The graphs keep a fixed height whatever y is; only x moves them.
    const double top = 50 - lineHeight / 2;
    const double bottom = 2 - lineHeight / 2;
    for (size_t g = 0; g < std::size(graphs); ++g) {
        // Graphs start 100 apart and are 98 wide, which leaves a gap of 2.
        const double x0 = x + kGraphStep * double(g);
        int32_t newest = 0;
        int32_t maximum = 0;
        const auto points =
            graph(connection->getHistory(), graphs[g].counter, x0, top, x0 + kGraphWidth, bottom, newest, maximum);
        if (points.empty()) {
            continue;
        }
        for (size_t i = 1; i < points.size(); ++i) {
            drawLine(float(points[i - 1].x), float(points[i - 1].y), float(points[i].x), float(points[i].y),
                     kGraphColor, kGraphColor);
        }
        // Points match windows one to one, so this is the point of the value in newest; a result
        // that is not empty has at least two.
        const Point& last = points[points.size() - 2];
        drawText({last.x, last.y, formatString(u"%d", newest)}, z);
        drawText({x0, top, formatString(u"%d", maximum)}, z);
        drawText({x0, bottom, graphs[g].label}, z);
    }
}
