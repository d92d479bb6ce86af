#pragma once
#include <cstdint>
#include <memory>
#include <string>

class FileStream;
class NetRandom;
class Packet;

// Layout of a recorded session: a header (game name and version in fixed zero-ended fields, the recording
// host's id, its send period and its whole shared generator), then one record per message: the time it arrived,
// its length and its bytes. Everything little-endian.
namespace NetRecordingFormat {
constexpr size_t kNameBytes = 32;
constexpr size_t kVersionBytes = 16;
constexpr char16_t kGameName[] = u"ZVKGrimtidedemo";
constexpr char16_t kGameVersion[] = u"5.05";
// No message grows beyond what a host joins from fragments.
constexpr uint32_t kMaxRecordBytes = 0x40000;
// A recording grows no larger: it fits a crash report.
constexpr uint32_t kMostFileBytes = 2u << 20;
}

// Writes a recorded session. A file that cannot be created records nothing.
class NetRecording {
public:
    explicit NetRecording(const std::u16string& path);
    ~NetRecording();
    NetRecording(const NetRecording&) = delete;
    NetRecording& operator=(const NetRecording&) = delete;

    void writePlaybackHeader(uint32_t hostUID, double sendPeriod, const NetRandom& generator);
    void writePlaybackRecord(const Packet& message);
    // Whether the message's record keeps the file within NetRecordingFormat::kMostFileBytes.
    bool hasRoomFor(const Packet& message) const;
    bool isOpen() const { return file != nullptr; }

private:
    void writeBytes(const void* bytes, size_t n);
    void writeU32(uint32_t value);
    void writeF64(double value);

    std::unique_ptr<FileStream> file;
    size_t written = 0;
};
