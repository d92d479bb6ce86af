#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "RoleSession.h"
#include "core/ErrorManager.h"
#include "core/TextUtils.h"
#include "media/VyrInput.h"
#include "net/NetPlayback.h"
#include "net/NetRandom.h"
#include "net/NetRecording.h"
#include "platform/input/KeyCodes.h"

namespace {

class RecordedSession : public RoleSession {
protected:
    void TearDown() override
    {
        playback.reset();
        RoleSession::TearDown();
    }

    std::u16string path() const { return utf8ToWide((folder.path / "session.rec").string()); }

    // Records client 0 through the script and leaves the file closed.
    void recordScript()
    {
        startGame(false);
        clients[0]->startRecording(path());
        playScript();
        ASSERT_TRUE(runUntil([this] { return shipOf(1)->x == -3 && allAgree(); }, 2000));
        recorded = describeWorld(*clients[0]);
        clients[0]->stopRecording();
    }

    // Plays the file back in a role of its own until it reports the end.
    bool play(const std::function<bool(const RuntimeClass&)>& admitsClass = {})
    {
        playback = std::make_unique<Client>(NetHost::GAME_PLAYBACK, u"ZVKGrimtidedemo", 5.05, u"Viewer", kSendPeriod);
        playback->admitsClass = admitsClass;
        playback->startPlayback(path());
        const int maxFrames = 5000;
        for (int i = 0; i < maxFrames && playback->quitReason == 0; ++i) {
            advanceFrame(kStep);
            playback->tick(0, kStep);
        }
        return playback->quitReason == NetRole::QUIT_PLAYBACK_FINISHED;
    }

    std::string recorded;
    std::unique_ptr<Client> playback;
};

TEST_F(RecordedSession, PlaybackRebuildsTheRecordedWorld)
{
    recordScript();
    ASSERT_TRUE(play());
    EXPECT_EQ(describeWorld(*playback), recorded);
    EXPECT_EQ(playback->getNodeCount(), 1);
    EXPECT_EQ(playback->getQuitText(), u"Playback finished.");
    playback->quitReason = 5;
    EXPECT_EQ(playback->getQuitText(), u"Quit for an unknown reason.");
}

// Objects made and deleted frame after frame, a flood of messages far past the recording's bound: the file never
// grows past it, as it starts again with the world as it is then (with a line in the log), and it still plays back
// to the world it recorded last.
TEST_F(RecordedSession, AFloodOfMessagesLeavesTheRecordingWithinItsBoundAndPlayable)
{
    startGame(false);
    clients[0]->startRecording(path());
    const auto file = folder.path / "session.rec";
    uintmax_t largest = 0;
    uintmax_t previous = 0;
    int restarts = 0;
    for (int i = 0; i < 200000 && restarts < 2; ++i) {
        as(*server, [this] {
            std::vector<TestDrone*> drones;
            for (BasicLink* child = rootOf(*server).firstChild; child; child = child->next) {
                if (auto* drone = dynamic_cast<TestDrone*>(static_cast<VyrBase*>(child))) {
                    drones.push_back(drone);
                }
            }
            for (TestDrone* drone : drones) {
                drone->destroy();
            }
            rootOf(*server).launchDrones(64);
        });
        frame();
        const uintmax_t size = std::filesystem::file_size(file);
        largest = std::max(largest, size);
        restarts += size < previous ? 1 : 0;
        previous = size;
    }
    ASSERT_EQ(restarts, 2) << "the flood outgrew the bound twice";
    EXPECT_LE(largest, NetRecordingFormat::kMostFileBytes);
    ASSERT_TRUE(runUntil([this] { return allAgree(); }, 2000));
    recorded = describeWorld(*clients[0]);
    clients[0]->stopRecording();
    ASSERT_TRUE(play());
    EXPECT_EQ(describeWorld(*playback), recorded);
}

TEST_F(RecordedSession, HoldingF11MakesTheNextRecordDueAtOnceAndKeepsTheSpacingAfter)
{
    {
        NetRecording recording(path());
        recording.writePlaybackHeader(7, kSendPeriod, NetRandom());
        for (double recordedAt : {100.0, 110.0, 120.0}) {
            Packet message(Packet::KIND_NETWORK, 1);
            uint8_t byte = 1;
            message.doBytes(&byte, 1);
            message.time = recordedAt;
            recording.writePlaybackRecord(message);
        }
    }
    for (bool held : {false, true}) {
        NetPlayback reader(path());
        uint32_t uid = 0;
        double period = 0;
        NetRandom generator;
        reader.playbackHeader(uid, period, generator);
        vyr->pInput->setScriptedCode(KeyCode::F11, held);
        vyr->pInput->poll();
        ASSERT_NE(reader.nextPacket(), nullptr);
        vyr->pInput->setScriptedCode(KeyCode::F11, false);
        vyr->pInput->poll();
        EXPECT_EQ(reader.nextPacket() != nullptr, held) << "held " << held;
        advance(9.9);
        EXPECT_EQ(reader.nextPacket(), nullptr) << "held " << held;
        advance(0.2);
        EXPECT_NE(reader.nextPacket(), nullptr) << "held " << held;
    }
}

TEST_F(RecordedSession, TruncatedFilesEndThePlaybackCleanly)
{
    recordScript();
    const auto file = folder.path / "session.rec";
    const auto full = std::filesystem::file_size(file);
    // Inside the header, inside the first record's bytes, and inside a later length field.
    for (uintmax_t size : {uintmax_t(100), uintmax_t(2580), full - 3}) {
        std::filesystem::copy_file(file, folder.path / "full.rec", std::filesystem::copy_options::overwrite_existing);
        std::filesystem::resize_file(file, size);
        EXPECT_TRUE(play()) << size;
        std::filesystem::copy_file(folder.path / "full.rec", file, std::filesystem::copy_options::overwrite_existing);
    }
}

TEST_F(RecordedSession, ForeignOrOversizedRecordsPlayNothing)
{
    recordScript();
    const auto file = folder.path / "session.rec";
    std::fstream patch(file, std::ios::in | std::ios::out | std::ios::binary);
    // A record length far beyond any message.
    patch.seekp(2564 + 8);
    const char huge[4] = {'\xff', '\xff', '\xff', '\x7f'};
    patch.write(huge, 4);
    patch.close();
    ASSERT_TRUE(play());
    EXPECT_TRUE(playback->objects.empty());

    playback.reset();
    std::fstream rename(file, std::ios::in | std::ios::out | std::ios::binary);
    rename.write("OTHERGAME", 9);
    rename.close();
    ASSERT_TRUE(play());
    EXPECT_TRUE(playback->objects.empty());
}

// A pipe at the recording's name is no recording: the playback ends at once, without waiting for a writer.
TEST_F(RecordedSession, APipeAtTheRecordingsNameEndsThePlaybackAtOnce)
{
    ASSERT_EQ(::mkfifo((folder.path / "session.rec").c_str(), 0600), 0);
    ASSERT_TRUE(play());
    EXPECT_TRUE(playback->objects.empty());
}

TEST_F(RecordedSession, PlaybackNeverRecordsOverItsOwnFile)
{
    recordScript();
    const auto size = std::filesystem::file_size(folder.path / "session.rec");
    playback = std::make_unique<Client>(NetHost::GAME_PLAYBACK, u"ZVKGrimtidedemo", 5.05, u"Viewer", kSendPeriod);
    playback->startPlayback(path());
    playback->startRecording(path());
    EXPECT_FALSE(playback->isRecording());
    EXPECT_EQ(std::filesystem::file_size(folder.path / "session.rec"), size);
    // The other way round: a role recording the file it is then asked to play stops writing it.
    auto recorder = std::make_unique<Client>(NetHost::GAME_PLAYBACK, u"ZVKGrimtidedemo", 5.05, u"Viewer", kSendPeriod);
    recorder->startRecording(utf8ToWide((folder.path / "other.rec").string()));
    recorder->startPlayback(utf8ToWide((folder.path / "other.rec").string()));
    EXPECT_FALSE(recorder->isRecording());
}

TEST_F(RecordedSession, ScrambledRecordingsEndThePlaybackWithoutEndingTheProgram)
{
    recordScript();
    const auto file = folder.path / "session.rec";
    std::filesystem::copy_file(file, folder.path / "good.rec");
    const auto size = std::filesystem::file_size(file);
    FatalErrorTrap trap;
    std::mt19937 generator(5);
    for (int round = 0; round < 40; ++round) {
        std::filesystem::copy_file(folder.path / "good.rec", file, std::filesystem::copy_options::overwrite_existing);
        std::fstream patch(file, std::ios::in | std::ios::out | std::ios::binary);
        for (int flip = 0; flip < 4; ++flip) {
            // Inside the records, after the header and the first record's time and length.
            patch.seekp(std::streamoff(2576 + generator() % (size - 2576)));
            patch.put(char(generator()));
        }
        patch.close();
        // A record whose time the damage put far ahead waits for it, as a viewer would: F11 skips the wait.
        vyr->pInput->setScriptedCode(KeyCode::F11, true);
        vyr->pInput->poll();
        play(isTestWorldClass);
        vyr->pInput->setScriptedCode(KeyCode::F11, false);
        vyr->pInput->poll();
        EXPECT_NE(playback->quitReason, NetRole::QUIT_NONE) << round;
        playback.reset();
    }
}

// A spawn out of step with the client's ids leaves its world unlike its server's: the client gives the game up
// with the reason instead of ending the program.
TEST_F(RoleSession, ClientAbandonsAWorldOutOfStepWithItsServer)
{
    startGame(false);
    Client& client = *clients[0];
    Packet message(Packet::KIND_NETWORK, 64);
    uint8_t code = NetRole::SPAWNOBJ;
    message.doBits(code, 2);
    const RuntimeClass* crate = &TestCrate::classRecord;
    message.doClassID(crate);
    uint32_t uid = uint32_t(client.nextObjectUID + 5);
    message.doPackedUInt(uid);
    Packet received(Packet::KIND_NETWORK, message.contentLength());
    received.loadFrom(message.data(), size_t(message.contentLength()));
    const size_t objectsBefore = client.objects.size();
    FatalErrorTrap trap;
    client.processMessage(received);
    EXPECT_EQ(client.quitReason, NetRole::QUIT_DISCONNECTED);
    EXPECT_NE(client.getQuitText().find(u"ID should be"), std::u16string::npos) << wideToUtf8(client.getQuitText());
    EXPECT_EQ(client.objects.size(), objectsBefore);
}
}
