#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/FileStream.h"

class NetRandom;
class Packet;

// Reads a recorded session back at its recorded pace. The file is outside data: the header must name this game,
// its version and the generator size, every record's length is bounded, and a record cut short ends the playback
// without being run.
class NetPlayback {
public:
    explicit NetPlayback(const std::u16string& path);
    ~NetPlayback();
    NetPlayback(const NetPlayback&) = delete;
    NetPlayback& operator=(const NetPlayback&) = delete;

    // Reads the header into the given values and the first record's time; the playback starts when it succeeds.
    void playbackHeader(uint32_t& hostUID, double& sendPeriod, NetRandom& generator);
    // The next record when it is due, else null; sets bFinished after the last one.
    std::unique_ptr<Packet> nextPacket();

    bool bFinished = true;
    double nextRecordTime = 0;
    double timeOffset = 0;

private:
    bool readBytes(void* bytes, size_t n);
    bool readU32(uint32_t& value);
    bool readF64(double& value);
    bool readField(size_t width, const char16_t* expected);
    void finish(const char16_t* why);
    void fastForwardWhileHeld();

    FileStream reader;
};
