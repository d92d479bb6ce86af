#pragma once
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/V3.h"

class Vyr;
class FontGDI;

// The debug display's two graphs of the last 512 ticking frames, oldest on the left: the work time of each frame
// against the frame period (a red line), and the resident memory of textures, images, streams and sounds in
// megabytes with their total.
class FrameHistoryGraphs {
public:
    static constexpr float kWidth = 512;
    static constexpr float kHeight = 100;
    static constexpr float kGap = 20;

    struct Label {
        V3 at;
        UColor color;
        std::u16string text;
    };

    // The lines and labels of both graphs, drawn upwards from (left, bottom) in the console camera's units.
    FrameHistoryGraphs(const Vyr& engine, float left, float bottom);
    void draw(FontGDI& font) const;

    const std::vector<Label>& labels() const { return texts; }

private:
    struct Strip {
        std::vector<V3> points;
        UColor color;
    };

    void addWorkGraph(const Vyr& engine, float left, float bottom);
    void addMemoryGraph(const Vyr& engine, float left, float bottom);
    // One point per frame of the history, each value scaled so `top` reaches the graph's height.
    template <class Value>
    std::vector<V3> plot(const Vyr& engine, float left, float bottom, double top, Value value) const;

    std::vector<Strip> strips;
    std::vector<Label> texts;
};
