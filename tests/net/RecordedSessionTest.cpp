#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RoleSession.h"
#include "core/TextUtils.h"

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
    bool play(int maxFrames = 5000)
    {
        playback = std::make_unique<Client>(NetHost::GAME_PLAYBACK, u"ZVKGrimtidedemo", 5.05, u"Viewer", kSendPeriod);
        playback->startPlayback(path());
        for (int i = 0; i < maxFrames && playback->quitReason == 0; ++i) {
            advance(kStep);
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

TEST_F(RecordedSession, PlaybackNeverRecordsOverItsOwnFile)
{
    recordScript();
    const auto size = std::filesystem::file_size(folder.path / "session.rec");
    playback = std::make_unique<Client>(NetHost::GAME_PLAYBACK, u"ZVKGrimtidedemo", 5.05, u"Viewer", kSendPeriod);
    playback->startPlayback(path());
    playback->startRecording(path());
    EXPECT_FALSE(playback->isRecording());
    EXPECT_EQ(std::filesystem::file_size(folder.path / "session.rec"), size);
}

}
