#pragma once
#include <cstdint>
#include <string>

// The types of the sound output's interface, shared by the facade (`AudioSystem`) and its backends.

// What the last call on an output did. The values are those of the library the engine was written against: the
// engine logs them by their old names (`VyrAudio::getBASSErrorString`), so they must not change.
enum class AudioError : int {
    Ok = 0,
    Mem = 1,
    FileOpen = 2,
    Driver = 3,
    Handle = 5,
    Format = 6,
    Position = 7,
    Init = 8,
    Start = 9,
    Already = 14,
    NoChannel = 18,
    IllegalType = 19,
    IllegalParam = 20,
    Device = 23,
    NotAvailable = 37,
    FileForm = 41,
    Unknown = -1,
};

enum class AudioAttribute { Frequency = 1, Volume = 2, Pan = 3 };
enum class AudioCategory { Samples, Streams, Music };

struct AudioDeviceInfo {
    static constexpr uint32_t kEnabled = 1;
    static constexpr uint32_t kDefault = 2;
    static constexpr uint32_t kInitialised = 4;
    // The output plays into nothing: the output library's stand-in when the machine has no sound device.
    static constexpr uint32_t kSilent = 8;
    std::string name;
    std::string driver;  // empty when there is none
    uint32_t flags = 0;
};

// What the output offers, for the capabilities log.
struct AudioOutputInfo {
    uint32_t flags = 0;
    uint32_t hwsize = 0, hwfree = 0, freesam = 0, free3d = 0, minrate = 0, maxrate = 0;
    bool eax = false;
    uint32_t minbuf = 0, dsver = 0, latency = 0, initflags = 0, speakers = 0, freq = 0;
};

struct AudioSampleInfo {
    uint32_t freq = 0;     // default playback rate in Hz
    float volume = 1;
    float pan = 0;
    uint32_t flags = 0;
    uint32_t length = 0;   // bytes of 16-bit PCM
    uint32_t max = 0;      // most simultaneous playbacks
    uint32_t origres = 16;
    uint32_t chans = 0;
};

enum class ChannelState { Stopped = 0, Playing = 1, Stalled = 2, Paused = 3 };
