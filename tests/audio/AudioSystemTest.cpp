/*
 * Exercises AudioSystem by rendering it into memory and measuring the result, so the tests need
 * neither a sound card nor real time. The fixture opens a render output at 44100 Hz. Tests load
 * generated OGG tones, take channel handles from samples or streams, and advance time by asking
 * for frames in 10 ms steps. Checks combine two views: levels and pitch measured in the rendered
 * frames, and the states, positions and error codes AudioSystem reports. The last test uses the
 * silent device with a clock of its own instead. Error codes are read straight after the call that
 * failed.
 */
#include <gtest/gtest.h>

#include "OggTone.h"
#include "platform/audio/AudioSystem.h"

namespace {

constexpr int kRate = 44100;

// A render device driven in fixed steps: every step mixes, then pumps the layer like a frame would.
class AudioSystemTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so tests can rely on an open
    // output.
    void SetUp() override { ASSERT_TRUE(audio.initRender(kRate)); }

    // Returns interleaved stereo, two values a frame, with the length rounded up to whole steps:
    // 0.2 s is 20 steps of 441 frames. With pump off, nothing calls update, so AudioSystem has to
    // live on what it has already buffered. The step must come to at least one frame, or the loop
    // would not advance.
    std::vector<int16_t> run(double seconds, bool pump = true, double step = 0.01)
    {
        std::vector<int16_t> out;
        int stepFrames = int(step * kRate);
        for (int done = 0; done < int(seconds * kRate); done += stepFrames) {
            size_t at = out.size();
            out.resize(at + size_t(stepFrames) * 2);
            // The write address is formed only after the resize, which may have moved the buffer.
            EXPECT_TRUE(audio.render(out.data() + at, stepFrames));
            if (pump) {
                audio.update();
            }
        }
        return out;
    }

    uint32_t loadTone(double hz, double seconds, int maxPlaybacks = 4, uint32_t flags = 0, int channels = 1)
    {
        // The encoded bytes stay in the fixture. When the outer vector grows, it moves the inner
        // ones, so addresses handed out for earlier tones do not change.
        tones.push_back(makeOggTone(hz, seconds, channels));
        return audio.sampleLoad(tones.back().data(), tones.back().size(), maxPlaybacks,
            flags | AudioSystem::kFlagOverridePosition | AudioSystem::kFlagVam);
    }

    uint32_t playTone(uint32_t sample, float volume = 1)
    {
        uint32_t channel = audio.sampleGetChannel(sample);
        // Volume is set before playback starts, so the first mixed frame already has it.
        audio.channelSetAttribute(channel, AudioAttribute::Volume, volume);
        audio.channelPlay(channel, false);
        return channel;
    }

    AudioSystem audio;
    std::vector<std::vector<uint8_t>> tones;
};

}  // namespace

TEST_F(AudioSystemTest, SampleDecodesAndReportsItsFormat)
{
    uint32_t sample = loadTone(440, 0.5);
    ASSERT_NE(sample, 0u);
    AudioSampleInfo info;
    ASSERT_TRUE(audio.sampleGetInfo(sample, info));
    EXPECT_EQ(info.freq, 22050u);
    EXPECT_EQ(info.chans, 1u);
    EXPECT_EQ(info.max, 4u);
    // 0.5 s at 22050 Hz is 11025 mono frames of two bytes, so 22050 bytes. The tolerance of 64
    // bytes allows 32 frames of difference.
    EXPECT_NEAR(double(info.length), 0.5 * 22050 * 2, 64);
}

TEST_F(AudioSystemTest, ToneIsPlayedAtTheSetVolume)
{
    uint32_t sample = loadTone(440, 0.3);
    playTone(sample, 1.0f);
    // 0.35 s outlasts the 0.3 s tone, so the second playback is heard alone. The measured window,
    // frames 2205 to 11025, runs from 0.05 s to 0.25 s and stays clear of the tone's start and
    // end.
    std::vector<int16_t> full = run(0.35);
    playTone(sample, 0.5f);
    std::vector<int16_t> half = run(0.35);
    double fullLevel = channelLevel(full, 0, 2205, 8820);
    ASSERT_GT(fullLevel, 0.05);
    EXPECT_NEAR(channelLevel(half, 0, 2205, 8820) / fullLevel, 0.5, 0.05);
    EXPECT_NEAR(toneFrequency(full, 0, kRate, 2205, 8820), 440, 20);
    // The sample has ended: its channel is gone and the output falls silent.
    EXPECT_EQ(audio.sampleGetChannels(sample), 0);
    EXPECT_LT(channelLevel(run(0.1), 0), 0.001);
}

// The tone is stored at 22050 Hz, so a rate of 44100 plays it twice as fast and 400 Hz is heard as
// 800. Setting 0 reads back as 22050, not as 0. The two runs use 0.4 s and 0.2 s of the 1 s tone,
// so it does not run out.
TEST_F(AudioSystemTest, FrequencyChangesPitchAndZeroMeansTheOriginalRate)
{
    uint32_t sample = loadTone(400, 1.0);
    uint32_t channel = playTone(sample);
    audio.channelSetAttribute(channel, AudioAttribute::Frequency, 44100);
    EXPECT_NEAR(toneFrequency(run(0.2), 0, kRate), 800, 30);
    audio.channelSetAttribute(channel, AudioAttribute::Frequency, 0);
    float frequency = 0;
    audio.channelGetAttribute(channel, AudioAttribute::Frequency, frequency);
    EXPECT_EQ(frequency, 22050);
    EXPECT_NEAR(toneFrequency(run(0.2), 0, kRate), 400, 30);
}

TEST_F(AudioSystemTest, PanMovesMonoAndStereoSoundsToOneSide)
{
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        uint32_t sample = loadTone(440, 0.5, 4, 0, channels);
        uint32_t channel = playTone(sample);
        audio.channelSetAttribute(channel, AudioAttribute::Pan, -1);
        std::vector<int16_t> left = run(0.2);
        EXPECT_GT(channelLevel(left, 0), 4 * channelLevel(left, 1));
        audio.channelSetAttribute(channel, AudioAttribute::Pan, 1);
        std::vector<int16_t> right = run(0.2);
        // Measuring from frame 441 leaves out the first 10 ms after the pan is switched from one
        // side to the other.
        EXPECT_GT(channelLevel(right, 1, 441), 4 * channelLevel(right, 0, 441));
        // Each round plays 0.4 s of a 0.5 s tone; stopping it keeps the rest out of the next
        // round's measurement.
        audio.channelStop(channel);
    }
}

// A volume slide that ends below zero stops the channel. The sample loops, so it cannot end by
// running out and only the slide can have stopped it.
TEST_F(AudioSystemTest, VolumeSlideToTheStopValueEndsTheChannel)
{
    uint32_t sample = loadTone(440, 0.5, 4, AudioSystem::kFlagLoop);
    uint32_t channel = playTone(sample);
    ASSERT_TRUE(audio.channelSlideAttribute(channel, AudioAttribute::Volume, -0.001f, 300));
    // After 0.25 s of the 0.3 s slide the volume is about 1 - 0.25 / 0.3 = 0.17, so the channel
    // still plays. The first 50 ms average about 0.92 and the last 50 ms about 0.25, well over the
    // factor of two asked for.
    std::vector<int16_t> fading = run(0.25);
    EXPECT_EQ(audio.channelIsActive(channel), ChannelState::Playing);
    EXPECT_GT(channelLevel(fading, 0, 0, 2205), 2 * channelLevel(fading, 0, 8820, 2205));
    // Brings the total to 0.31 s, just past the end of the slide.
    run(0.06);
    EXPECT_EQ(audio.channelIsActive(channel), ChannelState::Stopped);
    EXPECT_EQ(audio.errorCode(), AudioError::Handle);
    EXPECT_EQ(audio.sampleGetChannels(sample), 0);
    EXPECT_LT(channelLevel(run(0.1), 0), 0.001);
}

TEST_F(AudioSystemTest, SlidesMoveOverTimeAndANewSetOrSlideReplacesTheOld)
{
    uint32_t sample = loadTone(440, 0.5, 4, AudioSystem::kFlagLoop);
    uint32_t channel = playTone(sample);
    audio.channelSlideAttribute(channel, AudioAttribute::Volume, 0.0f, 1000);
    run(0.5);
    float volume = 0;
    audio.channelGetAttribute(channel, AudioAttribute::Volume, volume);
    EXPECT_NEAR(volume, 0.5, 0.02);
    // A new slide starts from where the old one got to.
    audio.channelSlideAttribute(channel, AudioAttribute::Volume, 1.0f, 500);
    // Half of the 500 ms slide from 0.5 to 1 gives 0.75. A slide that started again from 1 would
    // read 1 here.
    run(0.25);
    audio.channelGetAttribute(channel, AudioAttribute::Volume, volume);
    EXPECT_NEAR(volume, 0.75, 0.02);
    // Setting the attribute ends the slide; a slide of zero time sets at once.
    audio.channelSetAttribute(channel, AudioAttribute::Volume, 0.2f);
    EXPECT_FALSE(audio.channelIsSliding(channel, AudioAttribute::Volume));
    // Longer than the 0.25 s the replaced slide had left, so a slide still at work would have
    // brought the volume to 1.
    run(0.3);
    audio.channelGetAttribute(channel, AudioAttribute::Volume, volume);
    EXPECT_FLOAT_EQ(volume, 0.2f);
    // The pan target 2 is out of range and is held at 1. The variable named volume receives the
    // pan here.
    audio.channelSlideAttribute(channel, AudioAttribute::Pan, 2.0f, 0);
    audio.channelGetAttribute(channel, AudioAttribute::Pan, volume);
    EXPECT_FLOAT_EQ(volume, 1.0f);
    // No frame is rendered between this call and the check, so a zero-time slide below zero must
    // stop the channel within the call itself.
    audio.channelSlideAttribute(channel, AudioAttribute::Volume, -0.001f, 0);
    EXPECT_EQ(audio.channelIsActive(channel), ChannelState::Stopped);
}

TEST_F(AudioSystemTest, MaxPlaybacksTakeOverThePlaybackFurthestAlong)
{
    uint32_t sample = loadTone(440, 1.0, 2);
    uint32_t oldest = playTone(sample);
    // The pauses between playbacks give them different positions. When the third one is asked for,
    // the oldest is 0.15 s in and the newer 0.05 s, so the oldest is the one to give way.
    run(0.1);
    uint32_t newer = playTone(sample);
    run(0.05);
    uint32_t third = playTone(sample);
    ASSERT_NE(third, 0u);
    // The new playback gets a handle of its own, so the old handle cannot control it by mistake.
    EXPECT_NE(third, oldest);
    EXPECT_EQ(audio.sampleGetChannels(sample), 2);
    EXPECT_EQ(audio.channelIsActive(newer), ChannelState::Playing);
    // The taken-over handle is stale: every call on it fails quietly.
    EXPECT_EQ(audio.channelIsActive(oldest), ChannelState::Stopped);
    EXPECT_FALSE(audio.channelSetAttribute(oldest, AudioAttribute::Volume, 0.5f));
    EXPECT_FALSE(audio.channelPlay(oldest, false));
    EXPECT_EQ(audio.errorCode(), AudioError::Handle);
    EXPECT_EQ(audio.channelGetPosition(oldest), -1);
}

// Without the override flag a full sample refuses instead of taking over. The first channel is
// never played, so a channel uses up one of the playbacks from the moment it is handed out.
TEST_F(AudioSystemTest, SampleWithoutTakeOverRefusesWhenFull)
{
    std::vector<uint8_t> tone = makeOggTone(440, 0.5);
    uint32_t sample = audio.sampleLoad(tone.data(), tone.size(), 1, 0);
    EXPECT_NE(audio.sampleGetChannel(sample), 0u);
    EXPECT_EQ(audio.sampleGetChannel(sample), 0u);
    EXPECT_EQ(audio.errorCode(), AudioError::NoChannel);
}

TEST_F(AudioSystemTest, LoopingStreamKeepsPlayingAcrossAStall)
{
    std::vector<uint8_t> music = makeOggTone(330, 0.4, 2);
    uint32_t stream = audio.streamCreate(music.data(), music.size(), AudioSystem::kFlagLoop);
    ASSERT_NE(stream, 0u);
    ASSERT_TRUE(audio.channelPlay(stream, true));
    // One second passes the end of the 0.4 s loop twice before the stall begins.
    run(1.0);
    // A loader step: a quarter second without any pumping, then a paused frame or two.
    std::vector<int16_t> stalled = run(0.25, false);
    std::vector<int16_t> after = run(0.05, false);
    stalled.insert(stalled.end(), after.begin(), after.end());
    // Checks 30 blocks of 10 ms one by one, since an average over the whole stall could hide a
    // short gap.
    for (size_t block = 0; block < stalled.size() / 2; block += 441) {
        ASSERT_GT(channelLevel(stalled, 0, block, 441), 0.05) << "starved at frame " << block;
    }
    audio.update();
    EXPECT_EQ(audio.channelIsActive(stream), ChannelState::Playing);
    EXPECT_GT(channelLevel(run(1.0), 1), 0.05);
}

TEST_F(AudioSystemTest, StreamReportsLengthAndSeeksAndEnds)
{
    std::vector<uint8_t> music = makeOggTone(330, 1.0, 2);
    uint32_t stream = audio.streamCreate(music.data(), music.size(), 0);
    int64_t length = audio.channelGetLength(stream);
    // Positions and lengths count decoded bytes: one second is 22050 frames of two 16-bit values,
    // 88200 bytes.
    EXPECT_NEAR(double(length), 22050 * 4, 256);
    audio.channelPlay(stream, true);
    // Dividing and multiplying by 4 rounds down to a whole stereo frame, so the seek does not land
    // between left and right.
    ASSERT_TRUE(audio.channelSetPosition(stream, length / 2 / 4 * 4));
    run(0.2);
    // 0.2 s at 22050 Hz stereo is 17640 bytes further on.
    EXPECT_NEAR(double(audio.channelGetPosition(stream)), double(length / 2 + 17640), 2000);
    EXPECT_FALSE(audio.channelSetPosition(stream, length * 2));
    EXPECT_EQ(audio.errorCode(), AudioError::Position);
    // From 0.5 s, runs of 0.2 s and 0.5 s lead past the end of the 1 s tone, and this stream does
    // not loop.
    run(0.5);
    EXPECT_EQ(audio.channelIsActive(stream), ChannelState::Stopped);
    // A stopped stream plays again from where it was asked to.
    audio.channelPlay(stream, true);
    EXPECT_EQ(audio.channelIsActive(stream), ChannelState::Playing);
    EXPECT_LT(audio.channelGetPosition(stream), 20000);
    audio.channelStop(stream);
    EXPECT_EQ(audio.channelIsActive(stream), ChannelState::Stopped);
}

TEST_F(AudioSystemTest, GlobalVolumesScaleTheirOwnCategoryOnly)
{
    uint32_t sample = loadTone(440, 1.0, 4, AudioSystem::kFlagLoop);
    std::vector<uint8_t> music = makeOggTone(660, 1.0, 1);
    uint32_t stream = audio.streamCreate(music.data(), music.size(), AudioSystem::kFlagLoop);
    uint32_t channel = playTone(sample);
    double sampleFull = channelLevel(run(0.2), 0, 441);
    // 5000 halves the level, which makes 10000 full volume on this scale.
    audio.setGlobalVolume(AudioCategory::Samples, 5000);
    EXPECT_NEAR(channelLevel(run(0.2), 0, 441) / sampleFull, 0.5, 0.05);
    // The looping sample would otherwise be mixed into the stream's level.
    audio.channelStop(channel);
    audio.channelPlay(stream, true);
    double streamFull = channelLevel(run(0.2), 0, 441);
    audio.setGlobalVolume(AudioCategory::Streams, 0);
    EXPECT_LT(channelLevel(run(0.2), 0, 441), streamFull / 50);
    EXPECT_EQ(audio.getGlobalVolume(AudioCategory::Samples), 5000);
}

TEST_F(AudioSystemTest, PausedOutputHoldsPositionsAndSlides)
{
    std::vector<uint8_t> music = makeOggTone(330, 2.0, 2);
    uint32_t stream = audio.streamCreate(music.data(), music.size(), 0);
    audio.channelPlay(stream, true);
    // The target is 0 and not below it, so this slide silences the stream without ending it.
    audio.channelSlideAttribute(stream, AudioAttribute::Volume, 0, 400);
    run(0.2);
    int64_t position = audio.channelGetPosition(stream);
    ASSERT_TRUE(audio.pause());
    // The pause outlasts the 0.2 s left of the slide. If slides ran on while paused, the volume
    // would be 0 afterwards; instead 0.3 s of 0.4 s have counted and it is 0.25.
    std::vector<int16_t> paused = run(0.5);
    EXPECT_LT(channelLevel(paused, 0), 0.0001);
    EXPECT_EQ(audio.channelGetPosition(stream), position);
    EXPECT_NE(audio.channelIsActive(stream), ChannelState::Stopped);
    ASSERT_TRUE(audio.start());
    run(0.1);
    float volume = 0;
    audio.channelGetAttribute(stream, AudioAttribute::Volume, volume);
    EXPECT_NEAR(volume, 0.25, 0.03);
    // Stopping the output ends every playback.
    audio.stop();
    audio.start();
    EXPECT_EQ(audio.channelIsActive(stream), ChannelState::Stopped);
}

TEST_F(AudioSystemTest, BadInputAndBadHandlesFailWithTheirCodes)
{
    std::vector<uint8_t> junk(1000, 0x5a);
    EXPECT_EQ(audio.sampleLoad(junk.data(), junk.size(), 1, 0), 0u);
    EXPECT_EQ(audio.errorCode(), AudioError::FileForm);
    EXPECT_EQ(audio.streamCreate(junk.data(), junk.size(), 0), 0u);
    EXPECT_EQ(audio.errorCode(), AudioError::FileForm);
    std::vector<uint8_t> tone = makeOggTone(440, 0.2);
    std::vector<uint8_t> cut(tone.begin(), tone.begin() + long(tone.size() / 2));
    uint32_t partial = audio.sampleLoad(cut.data(), cut.size(), 1, 0);
    // Half a file may be refused or may load as far as it goes. Both pass, but a loaded part must
    // be shorter than the full 8820 bytes.
    if (partial != 0) {
        AudioSampleInfo info;
        audio.sampleGetInfo(partial, info);
        EXPECT_LT(info.length, 0.2 * 22050 * 2);
    }
    EXPECT_EQ(audio.sampleLoad(tone.data(), tone.size(), 0, 0), 0u);
    EXPECT_EQ(audio.errorCode(), AudioError::IllegalParam);
    EXPECT_FALSE(audio.channelPlay(0, false));
    EXPECT_EQ(audio.errorCode(), AudioError::Handle);
    EXPECT_EQ(audio.sampleGetChannel(0x12345678), 0u);
    // The fixture has already opened an output, and that is reported ahead of any complaint about
    // the device number.
    EXPECT_FALSE(audio.init(-1, 44100));
    EXPECT_EQ(audio.errorCode(), AudioError::Already);
    uint32_t sample = audio.sampleLoad(tone.data(), tone.size(), 1, 0);
    uint32_t channel = audio.sampleGetChannel(sample);
    ASSERT_TRUE(audio.sampleFree(sample));
    EXPECT_FALSE(audio.sampleFree(sample));
    // Freeing a sample also ends the channels taken from it, and their handles go stale.
    EXPECT_EQ(audio.channelIsActive(channel), ChannelState::Stopped);
    EXPECT_EQ(audio.errorCode(), AudioError::Handle);
}

TEST(AudioDevices, SilentDeviceKeepsTimeAndUnknownDevicesFail)
{
    AudioSystem audio;
    AudioDeviceInfo info;
    ASSERT_TRUE(audio.getDeviceInfo(0, info));
    EXPECT_EQ(info.flags & AudioDeviceInfo::kInitialised, 0u);
    // Device 0 is known to exist, so the count starts at 1 and ends at the first index that fails.
    // That failing query leaves the Device code checked next.
    int devices = 1;
    while (audio.getDeviceInfo(devices, info)) {
        devices++;
    }
    EXPECT_EQ(audio.errorCode(), AudioError::Device);
    EXPECT_FALSE(audio.init(devices + 1, 44100));
    EXPECT_EQ(audio.errorCode(), AudioError::Device);

    double now = 0;
    // The silent device takes its time from this function, so the test decides how much time
    // passes between updates.
    audio.clock = [&] { return now; };
    ASSERT_TRUE(audio.init(0, 22050));
    ASSERT_TRUE(audio.getDeviceInfo(0, info));
    EXPECT_NE(info.flags & AudioDeviceInfo::kInitialised, 0u);
    std::vector<uint8_t> tone = makeOggTone(440, 0.3);
    uint32_t sample = audio.sampleLoad(tone.data(), tone.size(), 1, 0);
    uint32_t channel = audio.sampleGetChannel(sample);
    audio.channelPlay(channel, false);
    audio.update();
    EXPECT_EQ(audio.channelIsActive(channel), ChannelState::Playing);
    // 40 frames of 10 ms make 0.4 s, enough for the 0.3 s tone to end although nothing reads the
    // output.
    for (int frame = 0; frame < 40; frame++) {
        now += 0.01;
        audio.update();
    }
    EXPECT_EQ(audio.channelIsActive(channel), ChannelState::Stopped);
    audio.free();
    EXPECT_FALSE(audio.isInitialised());
    EXPECT_EQ(audio.sampleGetChannel(sample), 0u);
}
