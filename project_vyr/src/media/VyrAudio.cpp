/*
 * Brings up sound output and offers it to the rest of the engine. The constructor's order matters:
 * the configuration supplies the rate and the mute switch, the device listing supplies the count
 * that bounds the start attempts, and the capabilities are read from the output once it is
 * started. After that the service reacts to mode changes and keeps track of one current music
 * stream. The free functions at the end tell callers whether sound is off and give them an output
 * even when no service exists.
 */
#include "media/VyrAudio.h"

#include <array>
#include <optional>
#include <utility>

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/TimeKeeper.h"
#include "media/MemoryIniFile.h"
#include "core/Vyr.h"
#include "media/FileManager.h"
#include "media/SoundStream.h"

VYR_REGISTER_ROOT_ABSTRACT(VyrAudio);

namespace {

constexpr char16_t kAudioSection[] = u"VyrAudio";
constexpr char16_t kAudioLabel[] = u"VyrAudio::VyrAudio";

// getBASSErrorString searches this table and treats a code that is not in it as fatal, so a new
// error code needs an entry here before it can be reported.
constexpr std::array<std::pair<int, const char16_t*>, 36> kErrorNames{{
    {0, u"BASS_OK"}, {1, u"BASS_ERROR_MEM"}, {2, u"BASS_ERROR_FILEOPEN"}, {3, u"BASS_ERROR_DRIVER"},
    {4, u"BASS_ERROR_BUFLOST"}, {5, u"BASS_ERROR_HANDLE"}, {6, u"BASS_ERROR_FORMAT"},
    {7, u"BASS_ERROR_POSITION"}, {8, u"BASS_ERROR_INIT"}, {9, u"BASS_ERROR_START"},
    {14, u"BASS_ERROR_ALREADY"}, {18, u"BASS_ERROR_NOCHAN"}, {19, u"BASS_ERROR_ILLTYPE"},
    {20, u"BASS_ERROR_ILLPARAM"}, {21, u"BASS_ERROR_NO3D"}, {22, u"BASS_ERROR_NOEAX"},
    {23, u"BASS_ERROR_DEVICE"}, {24, u"BASS_ERROR_NOPLAY"}, {25, u"BASS_ERROR_FREQ"},
    {27, u"BASS_ERROR_NOTFILE"}, {29, u"BASS_ERROR_NOHW"}, {31, u"BASS_ERROR_EMPTY"},
    {32, u"BASS_ERROR_NONET"}, {33, u"BASS_ERROR_CREATE"}, {34, u"BASS_ERROR_NOFX"},
    {37, u"BASS_ERROR_NOTAVAIL"}, {38, u"BASS_ERROR_DECODE"}, {39, u"BASS_ERROR_DX"},
    {40, u"BASS_ERROR_TIMEOUT"}, {41, u"BASS_ERROR_FILEFORM"}, {42, u"BASS_ERROR_SPEAKER"},
    {43, u"BASS_ERROR_VERSION"}, {44, u"BASS_ERROR_CODEC"}, {45, u"BASS_ERROR_ENDED"},
    {46, u"BASS_ERROR_BUSY"}, {-1, u"BASS_ERROR_UNKNOWN"},
}};

// Output capability flags and their names, in the order they are logged.
constexpr std::array<std::pair<uint32_t, const char16_t*>, 7> kCapabilityNames{{
    {0x10, u" DSCAPS_CONTINUOUSRATE"}, {0x20, u" DSCAPS_EMULDRIVER"}, {0x40, u" DSCAPS_CERTIFIED"},
    {0x100, u" DSCAPS_SECONDARYMONO"}, {0x200, u" DSCAPS_SECONDARYSTEREO"}, {0x400, u" DSCAPS_SECONDARY8BIT"},
    {0x800, u" DSCAPS_SECONDARY16BIT"},
}};

// A missing key is written with its default first, so the saved file lists every key.
int readInt(MemoryIniFile& config, const char16_t* key, int fallback)
{
    if (!config.hasKey(kAudioSection, key)) {
        config.setInt(kAudioSection, key, fallback);
    }
    return config.getInt(kAudioSection, key);
}

bool readBool(MemoryIniFile& config, const char16_t* key, bool fallback)
{
    if (!config.hasKey(kAudioSection, key)) {
        config.setBool(kAudioSection, key, fallback);
    }
    return config.getBool(kAudioSection, key);
}

std::u16string nameOrNone(const std::string& text)
{
    return text.empty() ? std::u16string(u"none") : utf8ToWide(text);
}

}  // namespace

VyrAudio::VyrAudio()
{
    VYR_LOG_AS(kAudioLabel, u"Starting...");
    // Slides and the silent device follow the engine's clock (pauses included: the output leaves them out
    // itself), so that on a fixed step or a test's clock they end at the same frame on every run.
    output.clock = [] { return vyr->pTimeKeeper->getPhysicalTime(); };
    // This must run before startDevice, which uses both frequency and bNoAudio.
    readConfiguration();
    VYR_LOG_AS(kAudioLabel, u"Using BASS version %08x", AudioSystem::version());
    if (AudioSystem::version() < 0x02040a08) {
        failedCheck("BASS_GetVersion() >= 0x02040a08", kAudioLabel, __FILE__, __LINE__);
    }
    startDevice(logDevices());
    logCapabilities();
    VYR_LOG_AS(kAudioLabel, u"Started.");
}

VyrAudio::~VyrAudio()
{
    // The rate is stored before the output is freed.
    saveConfiguration();
    output.free();
}

void VyrAudio::saveConfiguration()
{
    // With no engine or no user configuration nothing is stored, so the destructor can call this
    // in either case. Only the rate is written: startDevice may set bNoAudio because no device
    // started, and storing that would keep later runs silent too.
    if (vyr != nullptr && vyr->pUserConfig != nullptr) {
        vyr->pUserConfig->setInt(kAudioSection, u"frequency", frequency);
    }
}

void VyrAudio::readConfiguration()
{
    MemoryIniFile& config = *vyr->pUserConfig;
    bNoAudio = readBool(config, u"bNoAudio", false);
    frequency = readInt(config, u"frequency", 22050);
    // Kept in the file for players who look for it; the output mixes as many channels as are played.
    readInt(config, u"channels", 32);
}

int VyrAudio::logDevices()
{
    VYR_LOG_AS(kAudioLabel, u"Available audio devices: ");
    VYR_LOG_AS(kAudioLabel, u"-1.  (default device)");
    int device = 0;
    AudioDeviceInfo info;
    // Numbers are asked for from 0 until one is refused, so the result is one past the last listed
    // device: devices 0, 1 and 2 give 3.
    for (; output.getDeviceInfo(device, info); device++) {
        auto flag = [&](uint32_t bit, const char16_t* word) { return (info.flags & bit) ? word : u""; };
        VYR_LOG_AS(kAudioLabel, u"%d.  %s (driver=%s) flags=%s %s %s", device, nameOrNone(info.name),
            nameOrNone(info.driver), flag(AudioDeviceInfo::kEnabled, u"ENABLED"),
            flag(AudioDeviceInfo::kDefault, u"DEFAULT"), flag(AudioDeviceInfo::kInitialised, u"INIT"));
    }
    return device;
}

// Whether the output with the number (-1: the default one) is the output library's silent stand-in.
bool VyrAudio::isSilentOutput(int device, int deviceCount)
{
    AudioDeviceInfo info;
    // Device 0 is left out because startDevice uses it only for the mute case. For -1 the search
    // looks for the device flagged as default; if devices 1 and 2 exist and 2 has the flag, the
    // answer comes from device 2. When nothing matches, the output counts as audible.
    for (int numbered = 1; numbered < deviceCount; numbered++) {
        if (!output.getDeviceInfo(numbered, info)) {
            continue;
        }
        const bool chosen = device == -1 ? (info.flags & AudioDeviceInfo::kDefault) != 0 : numbered == device;
        if (chosen) {
            return (info.flags & AudioDeviceInfo::kSilent) != 0;
        }
    }
    return false;
}

// Tries the default output, then every numbered one; the silent device 0 only when all fail or sound is off.
void VyrAudio::startDevice(int deviceCount)
{
    if (bNoAudio) {
        VYR_LOG_AS(kAudioLabel, u"Sound has been muted.");
    } else {
        VYR_LOG_AS(kAudioLabel, u"Creating audio: %d Hz.", frequency);
        std::optional<int> started;
        // The step of 2 after -1 jumps over the silent device 0: with a deviceCount of 3 the
        // attempts are -1, 1, 2. The default output is tried even when the count is 0. The loop
        // ends at the first success.
        for (int device = -1; device < deviceCount && !started; device += device == -1 ? 2 : 1) {
            VYR_LOG_AS(kAudioLabel, u"Attempting to initialize device %d...", device);
            if (output.init(device, frequency)) {
                VYR_LOG_AS(kAudioLabel, u"...success!");
                started = device;
            } else {
                VYR_LOG_AS(kAudioLabel, u"... failed with '%s'", getBASSErrorString(output.errorCode()));
            }
        }
        // From here bNoAudio covers both cases, sound turned off by the configuration and no
        // device started, so the block below serves both and isAudioOff reports both.
        bNoAudio = !started;
        // The output library's stand-in for a missing device starts like a device: its "...success!" plays nothing.
        if (started && isSilentOutput(*started, deviceCount)) {
            VYR_LOG_AS(kAudioLabel,
                       u"No sound device was found: the output started plays into nothing, so the game "
                       u"runs without sound.");
        }
    }
    if (bNoAudio) {
        VYR_LOG_AS(kAudioLabel, u"Attempting to initialize device 0 (mute)...");
        // Device 0 is the last resort, so its failure is reported through failedCall instead of
        // only being logged.
        if (!output.init(0, frequency)) {
            failedCall(getBASSErrorString(output.errorCode()),
                "BASS_Init(0, frequency, BASS_DEVICE_3D, vyr->hWindowHandle, NULL)", kAudioLabel, __FILE__, __LINE__);
        }
    }
}

void VyrAudio::logCapabilities()
{
    AudioOutputInfo info;
    output.getInfo(info);
    std::u16string supported;
    std::u16string unsupported;
    // Each flag goes into one of two lists. The names begin with a space, so they can be joined
    // without a separator.
    for (const auto& [bit, name] : kCapabilityNames) {
        ((info.flags & bit) ? supported : unsupported) += name;
    }
    VYR_LOG_AS(kAudioLabel, u"\t%s:%s", u"info.flags", supported);
    if (!unsupported.empty()) {
        VYR_LOG_AS(kAudioLabel, u"\t%s %s", u"(unsupported)", unsupported);
    }
    for (const auto& [name, value] : {std::pair{u"info.hwsize", info.hwsize}, {u"info.hwfree", info.hwfree},
             {u"info.freesam", info.freesam}, {u"info.free3d", info.free3d}, {u"info.minrate", info.minrate},
             {u"info.maxrate", info.maxrate}}) {
        VYR_LOG_AS(kAudioLabel, u"\t%s: %u", name, value);
    }
    VYR_LOG_AS(kAudioLabel, u"\tinfo.eax: %s", info.eax ? u"true" : u"false");
    for (const auto& [name, value] : {std::pair{u"info.minbuf", info.minbuf}, {u"info.dsver", info.dsver},
             {u"info.latency", info.latency}, {u"info.initflags", info.initflags}, {u"info.speakers", info.speakers}}) {
        VYR_LOG_AS(kAudioLabel, u"\t%s: %u", name, value);
    }
}

void VyrAudio::onVYRmodeChange(int32_t previousMode, int32_t newMode)
{
    // Only the changes between MODE_OK and MODE_PAUSED act on the output; a change to or from
    // another mode leaves it as it is.
    if (previousMode == Vyr::MODE_OK && newMode == Vyr::MODE_PAUSED) {
        output.pause();
    } else if (previousMode == Vyr::MODE_PAUSED && newMode == Vyr::MODE_OK) {
        output.start();
    }
}

void VyrAudio::setMusic(SoundStream* stream)
{
    // Asking for the stream that is already current does nothing, so the music goes on and does
    // not start over.
    if (stream == currentMusic) {
        return;
    }
    if (currentMusic != nullptr) {
        currentMusic->stop();
    }
    // The pointer is only remembered: this class never deletes the stream.
    currentMusic = stream;
    if (stream != nullptr) {
        stream->play(0);
    }
}

void VyrAudio::stopAll()
{
    output.stop();
    // The output is started again at once so that later sounds can play. Clearing currentMusic
    // matters as well: otherwise setMusic with the same stream would return early and the music
    // would stay silent.
    output.start();
    currentMusic = nullptr;
}

std::u16string VyrAudio::getBASSErrorString(int code)
{
    // A code of -1 is in the table and gives BASS_ERROR_UNKNOWN; a code such as 10, which has no
    // entry, reaches the fatal call.
    for (const auto& [value, name] : kErrorNames) {
        if (value == code) {
            return name;
        }
    }
    VYR_FATAL(u"Unknown BASS error: %08x", code);
}

bool isAudioOff()
{
    return vyr->pAudio == nullptr || vyr->pAudio->bNoAudio;
}

bool loadsAtOnce(const std::u16string& fileName)
{
    if (vyr->bEnableDelayedLoad) {
        // With delayed loading switched on, the file manager must already exist.
        vyr->pFileManager->verifyFile(fileName);
        return false;
    }
    return true;
}

AudioSystem& audioOutput()
{
    // One idle output is created on the first call and shared by every call made without a
    // service. Callers should ask again instead of keeping the reference, because once the service
    // exists the result is a different object.
    static AudioSystem idle;
    return vyr != nullptr && vyr->pAudio != nullptr ? vyr->pAudio->getOutput() : idle;
}
