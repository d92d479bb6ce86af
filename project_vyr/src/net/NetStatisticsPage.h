#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "net/NetStats.h"

class NetRole;

// The network debug page of a role: what its last tick and render cost, the traffic of its connection, the
// commands of the current window, every peer's queues, the calls it sent in the last send period, and graphs of
// the incoming and outgoing bytes and the resends. y grows upwards. The texts go through the caller's font.
class NetStatisticsPage {
public:
    // The engine flag that shows the page.
    static constexpr uint32_t kShowFlag = 0x200;

    struct Text {
        double x;
        double y;
        std::u16string text;
    };
    struct Point {
        double x;
        double y;
    };
    // Draws one text at a position (the font's part of the page).
    using TextSink = std::function<void(const Text&, double z)>;

    // Every text line of the page, with its position.
    static std::vector<Text> texts(const NetRole& role, double x, double y);
    // One counter over the history inside a box (x0, y0 top; x1, y1 bottom): a point per window, oldest first;
    // none while fewer than two windows exist. `newest` and `maximum` receive the labels' values.
    static std::vector<Point> graph(const std::deque<NetStats>& history, int32_t NetStats::*counter, double x0,
                                    double y0, double x1, double y1, int32_t& newest, int32_t& maximum);
    // Draws the page when the engine flag is set: the texts through the sink, the graphs as lines.
    static void draw(const NetRole& role, double x, double y, double z, double lineHeight, const TextSink& drawText);
};
