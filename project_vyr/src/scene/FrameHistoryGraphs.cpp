/*
 * Builds two line graphs from the engine's per-frame history and draws them on request. The
 * constructor does all the measuring: it picks a scale for each graph, turns each series into a
 * strip of points through plot, and stores strips and labels. draw only replays what was stored,
 * so an object shows the history as it was at construction and a new one is needed to show later
 * frames.
 */
#include "scene/FrameHistoryGraphs.h"

#include <algorithm>
#include <array>

#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "media/FontGDI.h"
#include "media/ImmediateDraw.h"

namespace {

constexpr UColor kWorkColor = 0xFFFFFFFF;
constexpr UColor kPeriodColor = 0x80FF0000;
constexpr double kMegabyte = 1024.0 * 1024.0;

// The frame of the history that is `age` frames older than the newest one.
size_t historyIndex(const Vyr& engine, int32_t age)
{
    // The histories are ring buffers indexed by frame number. Early on the difference is negative
    // and % keeps the sign, so the length is added before the second %: frame 3 at age 10 gives
    // -7, which becomes 505 with 512 entries.
    const int64_t at = int64_t{engine.frameCounter} - age;
    return static_cast<size_t>(((at % Vyr::kHistoryLength) + Vyr::kHistoryLength) % Vyr::kHistoryLength);
}

struct MemorySeries {
    const char16_t* name;
    // A pointer to member, so one loop can read all four histories from whichever engine it is
    // given.
    const std::array<int32_t, Vyr::kHistoryLength> Vyr::*history;
    UColor color;
};

constexpr std::array<MemorySeries, 4> kMemorySeries{{{u"tex", &Vyr::historyTextures, 0xFF40FF40},
                                                     {u"image", &Vyr::historyImages, 0xFF4090FF},
                                                     {u"stream", &Vyr::historyStreams, 0xFFFFFF40},
                                                     {u"sfx", &Vyr::historySounds, 0xFFFF60FF}}};

double megabytes(int32_t bytes) { return static_cast<double>(bytes) / kMegabyte; }

}  // namespace

FrameHistoryGraphs::FrameHistoryGraphs(const Vyr& engine, float left, float bottom)
{
    addWorkGraph(engine, left, bottom);
    addMemoryGraph(engine, left, bottom + kHeight + kGap);
}

template <class Value>
std::vector<V3> FrameHistoryGraphs::plot(const Vyr& engine, float left, float bottom, double top, Value value) const
{
    std::vector<V3> points;
    points.reserve(Vyr::kHistoryLength);
    // Runs from oldest to newest: with 512 entries, age 511 lands on left and age 0 on left + 511.
    // Callers must pass a top above zero, as each value is divided by it.
    for (int32_t age = Vyr::kHistoryLength - 1; age >= 0; --age) {
        const double share = std::clamp(value(historyIndex(engine, age)) / top, 0.0, 1.0);
        points.emplace_back(left + kWidth - 1 - static_cast<float>(age), bottom + static_cast<float>(share) * kHeight,
                            0.0f);
    }
    return points;
}

void FrameHistoryGraphs::addWorkGraph(const Vyr& engine, float left, float bottom)
{
    // The graph reaches twice the frame period, or the slowest frame when one took longer.
    const double periodMs = engine.timer.period * 1000;
    const int32_t slowest = *std::max_element(engine.historyWork.begin(), engine.historyWork.end());
    // With a 20 ms period and a slowest frame of 30 ms the top is 40, so the period line sits at
    // half height and the slowest frame at three quarters. A 50 ms frame raises the top to 50 and
    // lowers the line to 40%. The 1.0 guards the division when both are zero.
    const double top = std::max({2 * periodMs, static_cast<double>(slowest), 1.0});
    strips.push_back(
        {plot(engine, left, bottom, top, [&](size_t i) { return double(engine.historyWork[i]); }), kWorkColor});
    const float periodY = bottom + static_cast<float>(periodMs / top) * kHeight;
    strips.push_back({{V3(left, periodY, 0), V3(left + kWidth, periodY, 0)}, kPeriodColor});
    texts.push_back({V3(left + kWidth + 4, periodY, 0), kPeriodColor, formatString(u"%.0lfms", periodMs)});
    texts.push_back({V3(left + kWidth + 4, bottom + kHeight, 0), kWorkColor, formatString(u"%.0lfms", top)});
}

void FrameHistoryGraphs::addMemoryGraph(const Vyr& engine, float left, float bottom)
{
    int32_t largest = 0;
    // One scale for all four series, taken from the largest value anywhere in their histories,
    // keeps the lines comparable with each other.
    for (const MemorySeries& series : kMemorySeries) {
        const auto& history = engine.*series.history;
        largest = std::max(largest, *std::max_element(history.begin(), history.end()));
    }
    const double top = std::max(megabytes(largest), 1.0);
    const size_t newest = historyIndex(engine, 0);
    double total = 0;
    for (const MemorySeries& series : kMemorySeries) {
        const auto& history = engine.*series.history;
        std::vector<V3> points = plot(engine, left, bottom, top, [&](size_t i) { return megabytes(history[i]); });
        // Copied before the points are moved into the strip; the last point is the newest frame,
        // so the label sits beside the line's end.
        const V3 end = points.back();
        strips.push_back({std::move(points), series.color});
        texts.push_back({V3(end.x + 4, end.y, 0), series.color,
                         formatString(u"%s %.1lf", series.name, megabytes(history[newest]))});
        total += megabytes(history[newest]);
    }
    texts.push_back({V3(left, bottom + kHeight + kGap, 0), kWorkColor, formatString(u"%.1lfMB", total)});
}

void FrameHistoryGraphs::draw(FontGDI& font) const
{
    for (const Strip& strip : strips) {
        drawLineStrip(strip.points, strip.color);
    }
    // A label's point is the middle of its left edge; the font places texts by their top-left corner.
    const V3 toTop(0, static_cast<float>(font.fontHeight) / 2, 0);
    for (const Label& label : texts) {
        font.drawText(label.at + toTop, label.color, 0, label.text);
    }
}
