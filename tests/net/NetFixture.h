#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "core/Vyr.h"
#include "net/VyrNetwork.h"

// An engine with only the network service, on a clock that moves when the test says so.
class NetFixture : public ::testing::Test {
protected:
    NetFixture()
    {
        network = std::make_unique<VyrNetwork>();
        network->clock = [this] { return fakeNow; };
        engine.pNetwork = network.get();
    }
    ~NetFixture() override { engine.pNetwork = nullptr; }

    void advance(double seconds) { fakeNow += seconds; }

    Vyr engine;
    std::unique_ptr<VyrNetwork> network;
    double fakeNow = 100.0;
};
