#pragma once
#include <cstdint>
#include <memory>

#include "core/TimeKeeper.h"
#include "scene/VyrEngine.h"
#include "net/VyrNetwork.h"

// A clock that moves only when the target says so.
class ManualTime : public TimeSource {
public:
    int64_t counter() override { return int64_t(seconds * 1e6); }
    int64_t frequency() override { return 1000000; }
    uint32_t milliseconds() override { return uint32_t(seconds * 1000); }
    void sleep(double s) override { seconds += s; }
    double seconds = 100;
};

// The bare engine the network targets need, made once: a time keeper on a manual clock and the network service.
inline ManualTime& fuzzEngineClock()
{
    static ManualTime* clock = [] {
        static VyrEngine engine;
        auto source = std::make_unique<ManualTime>();
        ManualTime* manual = source.get();
        engine.pTimeKeeper = new TimeKeeper(std::move(source));
        engine.pNetwork = new VyrNetwork();
        return manual;
    }();
    return *clock;
}
