#pragma once
#include <cmath>

#include "core/TimeSource.h"

// A clock that moves only when told to (or when someone sleeps on it). The counter runs at
// `counterRate` times real time, to play a counter that is fast or slow against the millisecond clock.
class FakeTimeSource : public TimeSource {
public:
    struct State {
        double seconds = 100;
        double counterRate = 1;
        double sleptSeconds = 0;
        int64_t counterOverride = -1;
    };
    explicit FakeTimeSource(State& s) : state(s) {}

    int64_t counter() override
    {
        if (state.counterOverride >= 0) {
            return state.counterOverride;
        }
        return static_cast<int64_t>(std::llround(state.seconds * state.counterRate * 1e6));
    }
    int64_t frequency() override { return 1'000'000; }
    uint32_t milliseconds() override { return static_cast<uint32_t>(std::llround(state.seconds * 1000)); }
    void sleep(double s) override
    {
        state.seconds += s;
        state.sleptSeconds += s;
    }

private:
    State& state;
};
