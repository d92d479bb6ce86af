/*
 * Writes a session in the layout NetPlayback reads: the header once, then a record for each
 * message. Numbers and blocks alike pass through writeBytes, which counts what was written and
 * drops the file at the first failure. After that the later writes do nothing, so the writers need
 * no checks of their own and isOpen reports the loss.
 */
#include "net/NetRecording.h"

#include <cstring>
#include <vector>

#include "core/FileStream.h"
#include "core/Packet.h"
#include "core/TextUtils.h"
#include "net/NetRandom.h"

namespace {
void putField(std::vector<uint8_t>& out, const std::u16string& text, size_t width)
{
    std::string utf8 = wideToUtf8(text);
    // Leaves room for at least one ending zero, which the reader insists on: a field of 16 bytes
    // holds at most 15 of text.
    utf8.resize(std::min(utf8.size(), width - 1));
    std::vector<uint8_t> field(width, 0);
    std::memcpy(field.data(), utf8.data(), utf8.size());
    out.insert(out.end(), field.begin(), field.end());
}
}

NetRecording::NetRecording(const std::u16string& path) : file(std::make_unique<FileStream>(path, FileStream::kWrite))
{
    if (!file->isOpen()) {
        file.reset();
    }
}

NetRecording::~NetRecording() = default;

void NetRecording::writeBytes(const void* bytes, size_t n)
{
    if (!file || n == 0) {
        return;
    }
    if (!file->write(bytes, n)) {
        file.reset();
        return;
    }
    written += n;
}

void NetRecording::writeU32(uint32_t value)
{
    const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    writeBytes(bytes, 4);
}

void NetRecording::writeF64(double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // The low half goes first, as NetPlayback::readF64 expects.
    writeU32(uint32_t(bits));
    writeU32(uint32_t(bits >> 32));
}

void NetRecording::writePlaybackHeader(uint32_t hostUID, double sendPeriod, const NetRandom& generator)
{
    std::vector<uint8_t> names;
    putField(names, NetRecordingFormat::kGameName, NetRecordingFormat::kNameBytes);
    putField(names, NetRecordingFormat::kGameVersion, NetRecordingFormat::kVersionBytes);
    writeBytes(names.data(), names.size());
    writeU32(hostUID);
    writeF64(sendPeriod);
    writeU32(uint32_t(NetRandom::kBytes));
    uint8_t state[NetRandom::kBytes];
    generator.save(state);
    writeBytes(state, sizeof state);
}

bool NetRecording::hasRoomFor(const Packet& message) const
{
    // The record's time takes 8 bytes and its length 4, so a message of 100 bytes needs 112 and
    // still fits when 2097040 are written.
    constexpr size_t kRecordHeadBytes = 8 + 4;
    return written + kRecordHeadBytes + size_t(message.contentLength()) <= NetRecordingFormat::kMostFileBytes;
}

void NetRecording::writePlaybackRecord(const Packet& message)
{
    const uint32_t length = uint32_t(message.contentLength());
    writeF64(message.time);
    writeU32(length);
    writeBytes(message.data(), length);
    // One of the writes above may have dropped the file.
    if (file) {
        file->flush();
    }
}
