#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ChildRun.h"
#include "OggTone.h"
#include "platform/audio/AudioSystem.h"

// OpenAL Soft's file-writing backend records what was really played; the playing half runs in a child.

namespace {

constexpr int kOutputRate = 44100;

uint32_t readLe(const std::vector<uint8_t>& bytes, size_t at, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; i--) {
        value = (value << 8) | bytes[at + size_t(i)];
    }
    return value;
}

// The 16-bit stereo frames of a WAV file; empty when it is not one.
std::vector<int16_t> readWave(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<int16_t> frames;
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF") {
        return frames;
    }
    bool stereo16 = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::string id(bytes.begin() + long(at), bytes.begin() + long(at) + 4);
        size_t size = std::min<size_t>(readLe(bytes, at + 4, 4), bytes.size() - at - 8);
        if (id == "fmt " && size >= 16) {
            stereo16 = readLe(bytes, at + 10, 2) == 2 && readLe(bytes, at + 22, 2) == 16;
        } else if (id == "data" && stereo16) {
            // The size is only final once the writer closed; take what is there.
            size = bytes.size() - at - 8;
            for (size_t i = 0; i + 1 < size; i += 2) {
                frames.push_back(int16_t(readLe(bytes, at + 8 + i, 2)));
            }
            break;
        }
        at += 8 + size + (size & 1);
    }
    return frames;
}

// The frames between the first and last loud ones.
std::vector<int16_t> audiblePart(const std::vector<int16_t>& frames)
{
    auto loud = [](int16_t value) { return std::abs(int(value)) > 300; };
    auto first = std::find_if(frames.begin(), frames.end(), loud);
    auto last = std::find_if(frames.rbegin(), frames.rend(), loud).base();
    if (first >= last) {
        return {};
    }
    size_t begin = size_t(first - frames.begin()) & ~size_t(1);
    size_t end = size_t(last - frames.begin() + 1) & ~size_t(1);
    return std::vector<int16_t>(frames.begin() + long(begin), frames.begin() + long(end));
}

uint32_t playTone(AudioSystem& audio, const std::vector<uint8_t>& tone, float volume)
{
    uint32_t sample = audio.sampleLoad(tone.data(), tone.size(), 1, 0);
    uint32_t channel = audio.sampleGetChannel(sample);
    audio.channelSetAttribute(channel, AudioAttribute::Volume, volume);
    audio.channelPlay(channel, false);
    return channel;
}

}  // namespace

TEST(WaveOutput, PlayerChild)
{
    if (!isChildRun()) {
        GTEST_SKIP() << "runs only as the child of WaveOutput.HoldsTheToneAtTheSetVolume";
    }
    // When the test that waits for this run is ended (by its time limit), this run ends with it.
    ASSERT_EQ(prctl(PR_SET_PDEATHSIG, SIGKILL), 0);
    AudioSystem audio;
    ASSERT_TRUE(audio.init(-1, kOutputRate));
    std::vector<uint8_t> tone = makeOggTone(440, 0.3);
    uint32_t channel = playTone(audio, tone, 0.5f);
    // The backend mixes in real time on a thread of its own and tells no one when a tone ends: look again every
    // few milliseconds for as long as it takes.
    while (audio.channelIsActive(channel) != ChannelState::Stopped) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        audio.update();
    }
    // Closing the output stops the backend's thread once it has written out everything it mixed.
    audio.free();
}

TEST(WaveOutput, HoldsTheToneAtTheSetVolume)
{
    std::vector<uint8_t> tone = makeOggTone(440, 0.3);
    std::vector<int16_t> reference;
    {
        AudioSystem audio;
        ASSERT_TRUE(audio.initRender(kOutputRate));
        playTone(audio, tone, 1.0f);
        reference.resize(size_t(kOutputRate));  // half a second of stereo frames
        audio.render(reference.data(), kOutputRate / 2);
    }

    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("vyr-wave-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::path output = folder / "out.wav";
    std::filesystem::path config = folder / "alsoft.conf";
    std::ofstream(config) << "[general]\nchannels=stereo\nsample-type=int16\nfrequency=44100\n"
                          << "[wave]\nfile=" << output.string() << "\n";

    ASSERT_TRUE(runTestInChild("WaveOutput.PlayerChild", {"ALSOFT_DRIVERS=wave", "ALSOFT_CONF=" + config.string()}));

    std::vector<int16_t> played = audiblePart(readWave(output));
    std::filesystem::remove_all(folder);
    std::vector<int16_t> expected = audiblePart(reference);
    ASSERT_GT(played.size(), expected.size() / 2);
    EXPECT_NEAR(toneFrequency(played, 0, kOutputRate), 440, 20);
    EXPECT_NEAR(channelLevel(played, 0) / channelLevel(expected, 0), 0.5, 0.06);
}
