#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Packet.h"
#include "core/SystemUtils.h"
#include "core/TextUtils.h"
#include "net/VyrNetwork.h"
#include "scene/VyrEngine.h"
#include "support/EngineFrame.h"
#include "support/FakeTimeSource.h"
#include "support/TempFolder.h"

// An engine on a clock that moves when the test says so, with its files in a temporary folder.
class NetFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        setUserDataBaseOverride(utf8ToWide(folder.path.string()));
        setProgramFolderOverride(utf8ToWide(folder.path.string()));
        writeFile(folder.path / "ZVKGrimtidedemo.cfg.static",
                  "[Language]\nsingleLanguage=-1\nlanguageMask=1101\n[Edition]\nbHoliday=No\n[Graphics]\nditherDepth=15\n"
                  "hq2x=1\n");
        new VyrEngine(nullptr, std::make_unique<FakeTimeSource>(clock));
        network = vyr->pNetwork;
    }

    void TearDown() override
    {
        delete vyr;
        setUserDataBaseOverride(u"");
        setProgramFolderOverride(u"");
    }

    void advance(double seconds) { clock.seconds += seconds; }
    // The clock moves on by a frame of `seconds`, which the engine's frame timer then says the last frame lasted.
    void advanceFrame(double seconds)
    {
        advance(seconds);
        passEngineFrame(seconds);
    }
    double now() const { return VyrNetwork::now(); }

    std::string log() const
    {
        return readFile(std::filesystem::path(wideToUtf8(userDataFolder())) / "ZVKGrimtidedemo.log");
    }
    size_t logCount(const std::string& text) const
    {
        const std::string all = log();
        size_t count = 0;
        for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) {
            ++count;
        }
        return count;
    }

    // A packet written with the given bytes, ready to send.
    static std::unique_ptr<Packet> packetOf(const std::string& text)
    {
        auto packet = std::make_unique<Packet>(Packet::KIND_NETWORK, int32_t(text.size()));
        packet->doBytes(const_cast<char*>(text.data()), int32_t(text.size()));
        return packet;
    }

    TempFolder folder;
    FakeTimeSource::State clock;
    VyrNetwork* network = nullptr;
};
