// Plays arbitrary records back as a recorded session of the test world: the target writes a valid header (the
// game's name and version, a host id, a send period and a generator) and the input follows it as the records
// (time, length, message bytes). A damaged recording must end its playback, or end the game with the reason a
// world out of step gives; never the program (the trap turns a fatal error into an exception, which stops the
// run), never a crash or a read outside the file.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "FuzzEngine.h"
#include "FuzzFile.h"
#include "core/ErrorManager.h"
#include "net/Client.h"
#include "net/NetRandom.h"
#include "net/NetRecording.h"
#include "net/TestWorld.h"

namespace {

constexpr double kStep = 0.05;
constexpr int kMaxFrames = 200;

const std::vector<uint8_t>& recordingHeader()
{
    static const std::vector<uint8_t> header = [] {
        const std::filesystem::path path = fuzzFolder() / "header.rec";
        NetRecording(utf8ToWide(path.string())).writePlaybackHeader(1, kStep, NetRandom());
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return header;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ManualTime& clock = fuzzEngineClock();
    std::vector<uint8_t> file = recordingHeader();
    file.insert(file.end(), data, data + size);
    const std::u16string path = writeFuzzFile(fuzzFolder() / "session.rec", file.data(), file.size());
    FatalErrorTrap trap;
    Client playback(NetHost::GAME_PLAYBACK, u"ZVKGrimtidedemo", 5.05, u"Viewer", kStep);
    playback.admitsClass = isTestWorldClass;
    playback.startPlayback(path);
    for (int frame = 0; frame < kMaxFrames && playback.quitReason == NetRole::QUIT_NONE; ++frame) {
        clock.seconds += kStep;
        playback.tick(0, kStep);
    }
    return 0;
}
