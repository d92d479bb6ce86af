/*
 * Replays a recorded session by handing out its messages when they fall due on the present clock.
 * playbackHeader has to succeed first: it restores the host id, send period and generator, sets
 * the offset between recorded and present time, and clears bFinished, without which nextPacket
 * returns null. The time of a record is read ahead, with the header or at the end of the record
 * before it, so testing whether it is due needs no file access.
 */
#include "net/NetPlayback.h"

#include <cstring>
#include <vector>

#include "core/FileStream.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "core/TextUtils.h"
#include "core/Utf8Field.h"
#include "core/Vyr.h"
#include "media/VyrInput.h"
#include "net/NetRandom.h"
#include "net/NetRecording.h"
#include "net/VyrNetwork.h"
#include "platform/input/KeyCodes.h"

NetPlayback::NetPlayback(const std::u16string& path) : reader(path, FileStream::kRead) {}

NetPlayback::~NetPlayback() = default;

bool NetPlayback::readBytes(void* bytes, size_t n)
{
    // A short read counts as a failure, even when some of the bytes arrived.
    return reader.read(bytes, static_cast<uint32_t>(n)) == static_cast<int32_t>(n);
}

bool NetPlayback::readU32(uint32_t& value)
{
    uint8_t b[4];
    if (!readBytes(b, 4)) {
        return false;
    }
    value = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
}

bool NetPlayback::readF64(double& value)
{
    uint32_t low = 0;
    uint32_t high = 0;
    if (!readU32(low) || !readU32(high)) {
        return false;
    }
    const uint64_t bits = uint64_t(high) << 32 | low;
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

// A zero-ended text field; the bytes after the zero are not significant.
bool NetPlayback::readField(size_t width, const char16_t* expected)
{
    std::vector<char> field(width);
    if (!readBytes(field.data(), width)) {
        return false;
    }
    // The zero is looked for first, so a field filled to its last byte is refused before its text
    // is converted.
    return std::memchr(field.data(), 0, width) != nullptr && toWideString(field.data(), width) == expected;
}

void NetPlayback::finish(const char16_t* why)
{
    VYR_LOG(u"%s", why);
    bFinished = true;
}

// While F11 is held the next record is due at once; the records after it keep their recorded spacing.
void NetPlayback::fastForwardWhileHeld()
{
    if (vyr && vyr->pInput && vyr->pInput->isDown(KeyCode::F11)) {
        const double now = VyrNetwork::now();
        // Moving the offset along with the due time keeps the later gaps: with a record due at
        // 12.0 and now at 10.0, the offset drops by 2, and a record due at 12.5 comes at 10.5.
        timeOffset -= nextRecordTime - now;
        nextRecordTime = now;
    }
}

void NetPlayback::playbackHeader(uint32_t& hostUID, double& sendPeriod, NetRandom& generator)
{
    if (!reader.isOpen()) {
        return;
    }
    uint32_t uid = 0;
    double period = 0;
    uint32_t generatorSize = 0;
    uint8_t state[NetRandom::kBytes];
    double firstTime = 0;
    // Everything is read into locals, so a refused header leaves the caller's values untouched.
    // The period test is written in the negative so that a NaN fails it too.
    if (!readField(NetRecordingFormat::kNameBytes, NetRecordingFormat::kGameName) ||
        !readField(NetRecordingFormat::kVersionBytes, NetRecordingFormat::kGameVersion) || !readU32(uid) ||
        !readF64(period) || !readU32(generatorSize) || generatorSize != NetRandom::kBytes ||
        !readBytes(state, sizeof state) || !readF64(firstTime) || !(period >= 0 && period < 60)) {
        finish(u"Not a recording of this game and version; nothing to play back.");
        return;
    }
    hostUID = uid;
    sendPeriod = period;
    generator.load(state);
    bFinished = false;
    const double now = VyrNetwork::now();
    timeOffset = now - firstTime;
    nextRecordTime = now;
}

std::unique_ptr<Packet> NetPlayback::nextPacket()
{
    if (!reader.isOpen() || bFinished || nextRecordTime > VyrNetwork::now()) {
        return nullptr;
    }
    uint32_t length = 0;
    // The length is bounded before the buffer is allocated from it.
    if (!readU32(length) || length > NetRecordingFormat::kMaxRecordBytes) {
        finish(u"The recording ends inside a record.");
        return nullptr;
    }
    std::vector<uint8_t> bytes(length);
    if (!readBytes(bytes.data(), length)) {
        finish(u"The recording ends inside a record.");
        return nullptr;
    }
    auto message = std::make_unique<Packet>(Packet::KIND_NETWORK, int32_t(length));
    message->loadFrom(bytes.data(), length);
    message->bInProcess = false;
    double next = 0;
    if (readF64(next)) {
        nextRecordTime = next + timeOffset;
        fastForwardWhileHeld();
    } else {
        // No further time means this was the last record; it is still returned, so the caller must
        // run it before acting on bFinished.
        bFinished = true;
    }
    return message;
}
