/*
 * Carries typed values to and from a fixed-size byte buffer, with the same call serving both
 * directions according to bWriting. Nearly all access goes through take, which checks the room and
 * advances the offset, so reader and writer must make the same calls in the same order. The first
 * error sticks and later reads then yield zeros or nulls, which lets callers test for failure once
 * at the end. Single bits share a byte that stays open while other values are placed after it.
 * Whole packets can also be split, joined and checksummed.
 */
#include "core/Packet.h"

#include <zlib.h>

#include <bit>
#include <cmath>
#include <algorithm>
#include <cstring>

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/ObjectDirectory.h"
#include "core/ResourceNames.h"
#include "core/RuntimeClassManager.h"
#include "core/TextUtils.h"

namespace {
// Five groups of 7 bits give 35, enough for a 32-bit value.
constexpr int32_t kMaxPackedBytes = 5;
// The lower bound encodes as 0x0010, so no nonzero value collides with the code for zero. The
// upper bound still fits the top exponent, which here holds ordinary numbers and not infinity.
constexpr float kFloat16Smallest = 3.1e-05f;
constexpr float kFloat16Largest = 130000.0f;

uint16_t encodeFloat16(float value)
{
    if (value == 0.0f || std::isnan(value)) {
        return 0;
    }
    const float magnitude = std::clamp(std::fabs(value), kFloat16Smallest, kFloat16Largest);
    const uint32_t bits = std::bit_cast<uint32_t>(magnitude);
    const uint32_t exponent = (bits >> 23) & 0xff;
    const uint32_t sign = value < 0 ? 0x8000u : 0u;
    // The exponent is rebased to 5 bits and the mantissa cut to 10 without rounding. 1.0 has
    // exponent 127, and (127 - 16) & 31 is 15, giving 0x3c00; the decoder adds 112 to get 127
    // back. 130000 comes back as 129984.
    return static_cast<uint16_t>(sign | (((exponent - 16) & 31) << 10) | ((bits & 0x7fffff) >> 13));
}

float decodeFloat16(uint16_t half)
{
    if (half == 0) {
        return 0.0f;
    }
    const uint32_t sign = static_cast<uint32_t>(half & 0x8000) << 16;
    const uint32_t exponent = ((half >> 10) & 31u) + 112u;
    return std::bit_cast<float>(sign | (exponent << 23) | (static_cast<uint32_t>(half & 0x3ff) << 13));
}
}

Packet::Packet(int32_t kind_, int32_t capacity_)
    : kind(kind_), buffer(static_cast<size_t>(capacity_ < 0 ? kDefaultCapacity : capacity_)),
      capacity(capacity_ < 0 ? kDefaultCapacity : capacity_), size(capacity)
{
}

Packet::~Packet() = default;

void Packet::clearBits()
{
    // A zero mask makes the next bit take a fresh byte.
    bitByteOffset = -1;
    bitMask = 0;
    bitIndex = 0;
}

void Packet::rewindToRead()
{
    VYR_CHECK(bWriting);
    // What was written becomes the readable extent, so size must be taken before the offset
    // returns to 0.
    size = offset;
    offset = 0;
    clearBits();
    bWriting = false;
    bError = false;
    error.clear();
}

void Packet::rewindToWrite()
{
    bWriting = true;
    offset = 0;
    size = capacity;
    clearBits();
    bError = false;
    error.clear();
}

void Packet::resetForReading()
{
    offset = 0;
    clearBits();
    size = capacity;
    // Contents are treated as coming from outside from here on, so doRawPointer refuses any
    // address in them.
    bInProcess = false;
    bError = false;
    error.clear();
}

bool Packet::loadFrom(const uint8_t* bytes, size_t n)
{
    // Data that does not fit is refused before anything changes, leaving the packet as it was.
    if (n > static_cast<size_t>(capacity)) {
        return false;
    }
    if (n > 0) {
        std::memcpy(buffer.data(), bytes, n);
    }
    bWriting = false;
    resetForReading();
    // Set after resetForReading, which puts size back to the full capacity; otherwise reads could
    // run on into stale bytes.
    size = static_cast<int32_t>(n);
    return true;
}

void Packet::fail(const std::u16string& reason)
{
    // The first reason is kept, since later failures usually follow from it.
    if (!bError) {
        bError = true;
        error = reason;
    }
}

uint8_t* Packet::take(int32_t n)
{
    if (bWriting) {
        // Comparing with the room left avoids the overflow that offset + n could have for a large
        // n.
        if (n < 0 || n > capacity - offset) {
            if (!bFailOnOverflow) {
                VYR_FATAL(u"Packet overflow: %d more bytes do not fit in %d.", n, capacity);
            }
            fail(formatString(u"%d more bytes do not fit in %d", n, capacity));
            return nullptr;
        }
    } else {
        if (bError) {
            return nullptr;
        }
        if (n < 0 || n > size - offset) {
            fail(u"read past the end of the packet");
            return nullptr;
        }
    }
    uint8_t* at = buffer.data() + offset;
    offset += n;
    return at;
}

void Packet::doBytes(void* bytes, int32_t n)
{
    uint8_t* at = take(n);
    if (n <= 0) {
        return;
    }
    if (bWriting) {
        if (at) {
            std::memcpy(at, bytes, static_cast<size_t>(n));
        }
    } else if (at) {
        std::memcpy(bytes, at, static_cast<size_t>(n));
    } else {
        // A failed read clears the destination, so the caller does not go on with uninitialized
        // bytes.
        std::memset(bytes, 0, static_cast<size_t>(n));
    }
}

// The least significant byte goes first on every host. On writing, the value is rebuilt from its
// own bytes and so stays the same.
void Packet::doRaw32(uint32_t& value)
{
    uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
                        static_cast<uint8_t>(value >> 24)};
    doBytes(bytes, 4);
    value = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

// Seven bits per byte, lowest group first, with the top bit set while more follow. 300 is written
// as 0xac 0x02 and read back as 44 + (2 << 7). Values below 128 take one byte.
void Packet::doPackedUInt(uint32_t& value)
{
    if (bWriting) {
        uint32_t rest = value;
        do {
            const uint8_t group = rest & 0x7f;
            rest >>= 7;
            if (uint8_t* at = take(1)) {
                *at = group | (rest ? 0x80 : 0);
            }
        } while (rest);
        return;
    }
    uint32_t result = 0;
    for (int32_t i = 0; i < kMaxPackedBytes; ++i) {
        const uint8_t* at = take(1);
        if (!at) {
            value = 0;
            return;
        }
        result |= static_cast<uint32_t>(*at & 0x7f) << (7 * i);
        if (!(*at & 0x80)) {
            value = result;
            return;
        }
    }
    fail(u"packed integer longer than 5 bytes");
    value = 0;
}

void Packet::doPackedIntIn(int32_t& value, int32_t low, int32_t high)
{
    // A value read outside the range fails the packet and leaves the field as it was.
    int32_t carried = value;
    doPackedInt(carried);
    // A failed read leaves doPackedInt's zero in the local copy, so the field keeps its old value
    // here too.
    if (bWriting || failed()) {
        return;
    }
    if (carried < low || carried > high) {
        fail(formatString(u"value %d outside %d..%d", carried, low, high));
        return;
    }
    value = carried;
}

// The first byte holds 6 bits of magnitude, the sign at 0x40 and the continuation mark at 0x80;
// further groups hold 7 bits. For -100 the magnitude's low bits are 36 and the rest is 1, so the
// bytes are 0xe4 0x01.
void Packet::doPackedInt(int32_t& value)
{
    if (bWriting) {
        const bool negative = value < 0;
        // Negating as unsigned also covers the lowest int32, whose magnitude 2147483648 has no
        // positive int32.
        const uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
        uint32_t rest = magnitude >> 6;
        if (uint8_t* at = take(1)) {
            *at = static_cast<uint8_t>((magnitude & 0x3f) | (negative ? 0x40 : 0) | (rest ? 0x80 : 0));
        }
        if (rest) {
            doPackedUInt(rest);
        }
        return;
    }
    const uint8_t* first = take(1);
    if (!first) {
        value = 0;
        return;
    }
    uint32_t magnitude = *first & 0x3f;
    if (*first & 0x80) {
        // At most four more groups: 6 + 28 bits hold every magnitude.
        uint32_t shift = 6;
        for (int32_t i = 1;; ++i) {
            const uint8_t* at = i < kMaxPackedBytes ? take(1) : nullptr;
            if (!at) {
                // Reached at the end of the data as well; the reason set by take then stands,
                // because fail keeps the first.
                fail(u"packed integer longer than 5 bytes");
                value = 0;
                return;
            }
            magnitude |= static_cast<uint32_t>(*at & 0x7f) << shift;
            shift += 7;
            if (!(*at & 0x80)) {
                break;
            }
        }
    }
    value = static_cast<int32_t>((*first & 0x40) ? 0u - magnitude : magnitude);
}

void Packet::doFloat16(float& value)
{
    uint8_t bytes[2] = {};
    if (bWriting) {
        const uint16_t half = encodeFloat16(value);
        bytes[0] = static_cast<uint8_t>(half);
        bytes[1] = static_cast<uint8_t>(half >> 8);
    }
    doBytes(bytes, 2);
    if (!bWriting) {
        value = decodeFloat16(static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)));
    }
}

// Gives the value a reader would get after doFloat16, without touching a packet.
float Packet::roundFloat16(float value) { return decodeFloat16(encodeFloat16(value)); }

void Packet::doVectorFloat16(V3& value)
{
    doFloat16(value.x);
    doFloat16(value.y);
    doFloat16(value.z);
}

void Packet::doDoubleAsFloat(double& value)
{
    uint32_t bits = std::bit_cast<uint32_t>(static_cast<float>(value));
    doRaw32(bits);
    // The writer's value is narrowed as well, so both sides continue with the same number: 0.1
    // becomes about 0.1000000015.
    value = std::bit_cast<float>(bits);
}

// Moves to the next bit, lowest first, and takes a new byte after the eighth. Byte values carried
// in between do not close the open byte: bool, byte, bool puts both bools in the first byte and
// the data in the second.
uint8_t* Packet::bitByte()
{
    if (bitMask == 0 || bitMask == 0x80) {
        uint8_t* at = take(1);
        if (!at) {
            return nullptr;
        }
        // carryBit only sets bits, so leftovers from earlier use of the buffer must be cleared
        // first.
        if (bWriting) {
            *at = 0;
        }
        bitByteOffset = static_cast<int32_t>(at - buffer.data());
        bitMask = 1;
        bitIndex = 0;
        return at;
    }
    bitMask = static_cast<uint8_t>(bitMask << 1);
    ++bitIndex;
    return buffer.data() + bitByteOffset;
}

void Packet::carryBit(uint8_t& byte, uint8_t mask)
{
    uint8_t* bits = bitByte();
    if (bWriting) {
        if (bits && (byte & mask)) {
            *bits |= bitMask;
        }
    } else if (bits && (*bits & bitMask)) {
        byte |= mask;
    } else {
        // A zero bit and a failed read both end here, and the other bits of the byte are kept.
        byte &= static_cast<uint8_t>(~mask);
    }
}

void Packet::doBit(uint8_t& byte, int32_t bit) { carryBit(byte, static_cast<uint8_t>(1u << (bit & 7))); }

void Packet::doBits(uint8_t& byte, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) {
        doBit(byte, i);
    }
}

void Packet::doBool(bool& value)
{
    uint8_t byte = value ? 1 : 0;
    doBit(byte, 0);
    value = (byte & 1) != 0;
}

void Packet::doUString(std::u16string& text, int32_t maxLength)
{
    if (bWriting) {
        std::string bytes = wideToUtf8(text);
        // The count is in UTF-8 bytes, not characters, and has to stay below BUFFERSIZE, the limit
        // the reader enforces.
        const int32_t length = static_cast<int32_t>(bytes.size());
        VYR_CHECK(length < BUFFERSIZE);
        uint32_t count = static_cast<uint32_t>(length);
        doPackedUInt(count);
        for (char& c : bytes) {
            c = static_cast<char>(c ^ kStringScramble);
        }
        doBytes(bytes.data(), length);
        return;
    }
    uint32_t count = 0;
    doPackedUInt(count);
    if (count >= static_cast<uint32_t>(BUFFERSIZE)) {
        fail(u"string longer than the limit");
    }
    // No return is needed after the failure above: once the packet is in error, take gives null
    // and the text ends up empty.
    const uint8_t* at = take(static_cast<int32_t>(count));
    text.clear();
    if (!at) {
        return;
    }
    std::string bytes;
    // The text stops at the first zero character, though all counted bytes have been consumed and
    // the next value is still read from the right place.
    for (uint32_t i = 0; i < count && (at[i] ^ kStringScramble) != 0; ++i) {
        bytes.push_back(static_cast<char>(at[i] ^ kStringScramble));
    }
    text = utf8ToWide(bytes);
    // The limit counts UTF-16 units after conversion; a negative maxLength means none.
    if (maxLength >= 0 && text.length() > static_cast<size_t>(maxLength)) {
        fail(u"string longer than its field");
        text.clear();
    }
}

void Packet::doAddress(uint32_t& address, uint16_t& port)
{
    doRaw32(address);
    uint8_t bytes[2] = {static_cast<uint8_t>(port), static_cast<uint8_t>(port >> 8)};
    doBytes(bytes, 2);
    port = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

void Packet::doSequence()
{
    // A negative sequence survives the round trip through unsigned but takes the full five bytes.
    uint32_t value = static_cast<uint32_t>(sequence);
    doPackedUInt(value);
    sequence = static_cast<int32_t>(value);
    doBool(bMoreFragments);
}

void Packet::doClassID(const RuntimeClass*& objectClass)
{
    RuntimeClassManager* manager = RuntimeClassManager::getInstance();
    if (bWriting) {
        VYR_CHECK(objectClass != NULL);
    }
    // The kind decides how a class is named: a 4-byte hash, or a packed index that is usually
    // shorter but requires both sides to number their classes alike.
    if (kind & KIND_HASHED_CLASSES) {
        uint32_t hash = bWriting ? objectClass->hash : 0;
        doRaw32(hash);
        if (!bWriting) {
            objectClass = bError ? nullptr : manager->findByHash(hash);
        }
    } else {
        manager->buildClassArray();
        uint32_t index = bWriting ? static_cast<uint32_t>(objectClass->index) : 0;
        doPackedUInt(index);
        if (!bWriting) {
            objectClass = bError ? nullptr : manager->getByIndex(index);
        }
    }
    if (!bWriting && !objectClass) {
        fail(u"unknown class");
    }
}

// Carries just the object's id, with 0 for null, and the reader looks it up in the current
// directory. An object whose id is still 0 therefore reads back as null. On any failure the
// reference is left null.
bool Packet::doPointer2(VyrBase*& object, const RuntimeClass* expected)
{
    if (bWriting) {
        if (object) {
            VYR_CHECK(object->objectUID >= 0);
        }
        uint32_t uid = object ? static_cast<uint32_t>(object->objectUID) : 0;
        doPackedUInt(uid);
        return object != nullptr;
    }
    uint32_t uid = 0;
    doPackedUInt(uid);
    object = nullptr;
    if (uid == 0 || bError) {
        return false;
    }
    const ObjectDirectory* directory = ObjectDirectory::current;
    VyrBase* found = directory ? directory->lookupObject(static_cast<int32_t>(uid)) : nullptr;
    if (!found) {
        fail(formatString(u"reference to unknown object %u", uid));
        return false;
    }
    if (expected && !found->getClass()->isKindOf(expected)) {
        fail(u"reference to an object of the wrong class");
        return false;
    }
    object = found;
    return true;
}

// Resources travel by name and are resolved through the installed naming functions, so each side
// ends up with its own instance. A null resource is sent as a name without characters.
void Packet::doResourcePointer2(VyrBase*& resource, const RuntimeClass* expected)
{
    const ResourceNames& names = resourceNames();
    std::u16string name;
    if (bWriting && resource) {
        name = names.nameOf ? names.nameOf(resource) : std::u16string();
        if (name.empty()) {
            failedCheck("s != TT(\"\")", VYR_SITE);
        }
    }
    doUString(name, -1);
    if (bWriting) {
        return;
    }
    resource = nullptr;
    if (name.empty() || bError) {
        return;
    }
    VyrBase* found = names.find ? names.find(name) : nullptr;
    if (!found) {
        // The failure is logged: the name, from a file or a peer, is written as escapes where it would break the line.
        fail(u"unknown resource " + escapedControls(name));
    } else if (expected && !found->getClass()->isKindOf(expected)) {
        fail(u"resource of the wrong class " + name);
    } else {
        resource = found;
    }
}

void Packet::doRawPointer(VyrBase*& object)
{
    uint64_t value = reinterpret_cast<uintptr_t>(object);
    // Eight bytes are used whatever the host's pointer width, which keeps the layout fixed.
    uint8_t bytes[8];
    for (int i = 0; i < 8; ++i) {
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    }
    doBytes(bytes, 8);
    value = 0;
    for (int i = 0; i < 8; ++i) {
        value |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    }
    // Outside bytes may say "no object" but never name an address.
    if (!bWriting && value != 0 && !bInProcess) {
        fail(u"raw pointer in outside data");
        value = 0;
    }
    object = reinterpret_cast<VyrBase*>(static_cast<uintptr_t>(value));
}

std::unique_ptr<Packet> Packet::extract(int32_t n)
{
    const bool fits = !bError && n >= 0 && n <= size - offset;
    auto part = std::make_unique<Packet>(kind, fits ? n : 0);
    copyMetadata(*part);
    part->bInProcess = bInProcess;
    part->size = part->capacity;
    if (!fits) {
        fail(u"fragment past the end of the packet");
        // The part is still returned, without contents but carrying the first error, so the caller
        // gets a packet it can test and not a null pointer.
        part->fail(error);
        return part;
    }
    if (n > 0) {
        std::memcpy(part->buffer.data(), buffer.data() + offset, static_cast<size_t>(n));
    }
    offset += n;
    return part;
}

std::unique_ptr<Packet> Packet::cloneAppending(const Packet& other, int32_t from, int32_t n) const
{
    VYR_CHECK(from >= 0 && n >= 0 && n <= other.capacity - from);
    const int32_t length = contentLength();
    auto clone = std::make_unique<Packet>(kind, length + n);
    copyMetadata(*clone);
    // Raw pointers stay readable only if both sources came from within the process.
    clone->bInProcess = bInProcess && other.bInProcess;
    std::copy_n(buffer.data(), length, clone->buffer.data());
    std::copy_n(other.buffer.data() + from, n, clone->buffer.data() + length);
    // The offset stands at the end of the joined bytes, which fill the clone's capacity exactly.
    clone->offset = length + n;
    return clone;
}

void Packet::appendTo(Packet& target) const
{
    if (target.contentLength() == 0) {
        copyMetadata(target);
        // The metadata copied from a packet being read would switch the target to reading, and the
        // take below must append. Later pieces leave the target's metadata alone.
        target.bWriting = true;
    }
    const int32_t length = contentLength();
    if (uint8_t* at = target.take(length)) {
        std::copy_n(buffer.data(), length, at);
    }
    target.bInProcess = target.bInProcess && bInProcess;
}

void Packet::copyMetadata(Packet& target) const
{
    target.bWriting = bWriting;
    target.node = node;
    target.addressHost = addressHost;
    target.portHost = portHost;
    target.sequence = sequence;
    target.time = time;
    target.bMoreFragments = bMoreFragments;
}

uint32_t Packet::crc32(int32_t count) const
{
    // A negative count means the whole content; a larger one is held to the buffer's capacity.
    const int32_t n = std::clamp(count < 0 ? contentLength() : count, 0, capacity);
    return static_cast<uint32_t>(::crc32(0L, buffer.data(), static_cast<uInt>(n)));
}
