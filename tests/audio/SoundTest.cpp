/*
 * Tests Sound, SoundChannel and SoundGroup against a rendered output. A Sound holds the sample and
 * loads it on first use or at construction, a SoundChannel controls one playback, and a SoundGroup
 * picks among several Sounds. Two kinds of time are at work: run renders audio, which moves
 * playbacks and slides, while clock.seconds moves the engine time that minimum intervals are
 * measured with. Tests read the results from the output by handle.
 */
#include "AudioEngineFixture.h"
#include "core/ErrorManager.h"
#include "core/ResidentMemory.h"
#include "core/TimeKeeper.h"
#include "media/Sound.h"
#include "media/SoundChannel.h"
#include "media/SoundGroup.h"

namespace {

class SoundTest : public AudioEngineTest {
protected:
    void SetUp() override
    {
        AudioEngineTest::SetUp();
        writeTone("tone.ogg", 440, 0.5);
        writeTone("loop.ogg", 440, 0.5);
        startRenderedAudio();
    }

    float attribute(const SoundChannel& channel, AudioAttribute which)
    {
        // Lies outside the values the tests expect for volume, pan and frequency, so an unanswered
        // query shows up as a failure.
        float value = -999;
        audio().getOutput().channelGetAttribute(channel.channel, which, value);
        return value;
    }

    // Counts channels taken from the sample, including those not started yet.
    int playing(const Sound& sound) { return audio().getOutput().sampleGetChannels(sound.pSample); }
};

}  // namespace

TEST_F(SoundTest, LoadsOnFirstUseAndFreesWhenReleased)
{
    int64_t before = soundBytes;
    Sound sound(0, 4, u"tone.ogg");
    EXPECT_EQ(sound.pSample, 0u);
    sound.play();
    ASSERT_NE(sound.pSample, 0u);
    EXPECT_EQ(sound.info.freq, 22050u);
    EXPECT_EQ(soundBytes, before + sound.info.length);
    EXPECT_EQ(playing(sound), 1);
    // Still playing: purge keeps the sample.
    sound.purge();
    EXPECT_NE(sound.pSample, 0u);
    // Outlasts the 0.5 s tone, so the next purge finds no playback and frees the sample.
    run(0.6);
    sound.purge();
    EXPECT_EQ(sound.pSample, 0u);
    EXPECT_EQ(soundBytes, before);
    // A lost device frees it too; the next use loads it again.
    sound.playAtPitch(1);
    // Unlike purge, a lost device frees the sample even though it has just been started.
    sound.onVYRmodeChange(Vyr::MODE_PAUSED, Vyr::MODE_FROZEN);
    EXPECT_EQ(sound.pSample, 0u);
    EXPECT_EQ(soundBytes, before);
}

TEST_F(SoundTest, LoadsAtOnceWithoutDelayedLoading)
{
    // The setting is read by the constructor, so it has to change before the Sound is made.
    vyr->bEnableDelayedLoad = false;
    Sound sound(Sound::kLoop, 2, u"loop.ogg");
    ASSERT_NE(sound.pSample, 0u);
    EXPECT_EQ(sound.info.max, 2u);
    EXPECT_NE(sound.info.flags & AudioSystem::kFlagLoop, 0u);
}

TEST_F(SoundTest, MissingFileIsFatal)
{
    FatalErrorTrap trap;
    // With delayed loading the sample is not read yet, but a missing file is still noticed at
    // construction.
    EXPECT_THROW(Sound(0, 1, u"missing.ogg"), FatalError);
    vyr->bEnableDelayedLoad = false;
    EXPECT_THROW(Sound(0, 1, u"missing.ogg"), FatalError);
}

TEST_F(SoundTest, BrokenFileIsFatalWithTheLibraryError)
{
    std::ofstream("broken.ogg") << "not a sound at all";
    vyr->bEnableDelayedLoad = false;
    FatalErrorTrap trap;
    try {
        Sound sound(0, 1, u"broken.ogg");
        ADD_FAILURE();
    } catch (const FatalError& error) {
        EXPECT_NE(error.message.find(u"Error: BASS_ERROR_FILEFORM\n Statement: pSample = BASS_SampleLoad("),
            std::u16string::npos);
        EXPECT_NE(error.message.find(u"Function: Sound::recreateSound()"), std::u16string::npos);
    }
}

TEST_F(SoundTest, MinimumIntervalDropsAPlaybackTooSoon)
{
    Sound sound(0, 4, u"tone.ogg");
    sound.minInterval = 0.1;
    clock.seconds += 1;
    sound.play();
    EXPECT_EQ(playing(sound), 1);
    double first = sound.lastPlayTime;
    EXPECT_DOUBLE_EQ(first, vyr->pTimeKeeper->getTime());
    clock.seconds += 0.05;
    sound.play();
    EXPECT_EQ(playing(sound), 1);
    // A dropped playback leaves lastPlayTime alone. The next try comes 0.05 + 0.06 = 0.11 s after
    // the first one and is let through; counted from the dropped one it would be only 0.06 s and
    // fail.
    EXPECT_DOUBLE_EQ(sound.lastPlayTime, first);
    clock.seconds += 0.06;
    sound.play();
    EXPECT_EQ(playing(sound), 2);
    EXPECT_GT(sound.lastPlayTime, first);
}

TEST_F(SoundTest, MaxPlaybacksTakeOverTheOldest)
{
    Sound sound(Sound::kLoop, 2, u"loop.ogg");
    SoundChannel first(&sound);
    first.play();
    // The pauses put the first playback at 0.15 s and the second at 0.05 s, so the third takes
    // over the first.
    run(0.1);
    sound.play();
    run(0.05);
    sound.play();
    EXPECT_EQ(playing(sound), 2);
    EXPECT_EQ(audio().getOutput().channelIsActive(first.channel), ChannelState::Stopped);
    // Calls on the channel that was taken over do nothing.
    first.setVolume(0.5f, 0);
    first.play();
    EXPECT_EQ(playing(sound), 2);
}

TEST_F(SoundTest, PitchIsARatioUpToOneHundredThenHertz)
{
    Sound sound(0, 8, u"tone.ogg");
    struct Case {
        float value;
        float hertz;
    };
    // At 22050 Hz, 2 is a ratio and gives 44100, while 44100 is taken as hertz. 100 is still a
    // ratio and gives 2205000, and -1 gives the sample's own rate.
    for (Case c : {Case{2, 44100}, {44100, 44100}, {-1, 22050}, {100, 2205000}, {0.5f, 11025}}) {
        SoundChannel channel(&sound);
        channel.setPitch(c.value, 0);
        EXPECT_FLOAT_EQ(attribute(channel, AudioAttribute::Frequency), c.hertz) << c.value;
    }
    // play draws its ratio between the bounds.
    sound.pitchLow = 1;
    sound.pitchHigh = 1;
    sound.play();
    std::vector<int16_t> out = run(0.2);
    EXPECT_NEAR(toneFrequency(out, 0, kRate, 441), 880, 30);
}

TEST_F(SoundTest, VolumeAndPanSetAtOnceOrSlide)
{
    Sound sound(Sound::kLoop, 8, u"loop.ogg");
    SoundChannel fading(&sound);
    fading.play();
    // A timed fade to 0 ends the playback, while setting 0 at once, as for muted below, leaves it
    // playing silently.
    fading.setVolume(0, 1.5);
    SoundChannel muted(&sound);
    muted.play();
    muted.setVolume(0, 0);
    SoundChannel half(&sound);
    half.play();
    half.setVolume(0.5f, 0.25);
    half.setPan(-3, 0);
    EXPECT_FLOAT_EQ(attribute(muted, AudioAttribute::Volume), 0);
    EXPECT_FLOAT_EQ(attribute(half, AudioAttribute::Pan), -1);
    run(0.25);
    EXPECT_FLOAT_EQ(attribute(half, AudioAttribute::Volume), 0.5f);
    // The fade really aims at -0.001, so it covers 1.001 in 1.5 s: after 0.25 s the volume is
    // about 0.833.
    EXPECT_NEAR(attribute(fading, AudioAttribute::Volume), 1 - 0.25 / 1.5 * 1.001, 0.01);
    // Brings the total to 1.55 s, past the 1.5 s fade.
    run(1.3);
    AudioSystem& output = audio().getOutput();
    EXPECT_EQ(output.channelIsActive(fading.channel), ChannelState::Stopped);
    EXPECT_EQ(output.channelIsActive(muted.channel), ChannelState::Playing);
    EXPECT_EQ(output.channelIsActive(half.channel), ChannelState::Playing);
}

TEST_F(SoundTest, UnstartedChannelStopsWhenDestroyedAndAStartedOnePlaysOn)
{
    Sound sound(0, 4, u"tone.ogg");
    {
        SoundChannel unstarted(&sound);
        SoundChannel started(&sound);
        started.play();
        // Both channels hold a playback here, the unstarted one too. Its destructor gives that up,
        // so it does not use up one of the four.
        EXPECT_EQ(playing(sound), 2);
    }
    EXPECT_EQ(playing(sound), 1);
    FatalErrorTrap trap;
    try {
        SoundChannel none(nullptr);
        ADD_FAILURE();
    } catch (const FatalError& error) {
        EXPECT_NE(error.message.find(u"Statement: pSound != NULL"), std::u16string::npos);
    }
}

TEST_F(SoundTest, GroupNeverRepeatsAMemberOfThreeAndSoundsOncePerInterval)
{
    // The groups take plain pointers, so this vector owns the sounds and is declared first to
    // outlive them.
    std::vector<std::unique_ptr<Sound>> sounds;
    SoundGroup three;
    // Set before the sounds are added, because addSound passes the interval on to each one's
    // minInterval.
    three.interval = 0.2;
    for (int i = 0; i < 3; i++) {
        sounds.push_back(std::make_unique<Sound>(0, 4, u"tone.ogg"));
        three.addSound(sounds.back().get());
    }
    EXPECT_DOUBLE_EQ(sounds[0]->minInterval, 0.2);
    Sound* previous = nullptr;
    for (int i = 0; i < 200; i++) {
        // A full second between picks keeps each of them outside the 0.2 s interval.
        clock.seconds += 1;
        Sound* picked = three.pick();
        EXPECT_NE(picked, previous);
        previous = picked;
    }

    // Asked twice within 0.1 s: both calls return a member, only the first one sounds.
    clock.seconds += 1;
    Sound* first = three.pick();
    first->play();
    clock.seconds += 0.1;
    Sound* second = three.pick();
    second->play();
    // The second pick may be the same member or another, so the count adds the other only if it
    // differs. Another member has not played lately itself, so the interval has to hold across the
    // group.
    EXPECT_EQ(playing(*first) + (first == second ? 0 : playing(*second)), 1);

    SoundGroup two;
    two.addSound(sounds[0].get());
    two.addSound(sounds[1].get());
    bool repeated = false;
    previous = nullptr;
    // With two members a repeat is allowed, and the loop ends at the first one. The null start
    // value cannot match a pick, so the first round never counts.
    for (int i = 0; i < 200 && !repeated; i++) {
        Sound* picked = two.pick();
        repeated = picked == previous;
        previous = picked;
    }
    EXPECT_TRUE(repeated);

    SoundGroup empty;
    FatalErrorTrap trap;
    try {
        empty.pick();
        ADD_FAILURE();
    } catch (const FatalError& error) {
        EXPECT_NE(error.message.find(u"Statement: !sounds.isEmpty()"), std::u16string::npos);
    }
}
