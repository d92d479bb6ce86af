#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/V3.h"
#include "core/VyrBase.h"
#include "core/ZeroedBuffer.h"

// The binary buffer through which everything leaves a process or a file: datagrams, replicated calls,
// saved games and level files. Every do-function is symmetric: in write mode it writes the value at
// the cursor, in read mode it reads it back into the same variable.
//
// Reading is bounds-checked throughout. A read past the end, or bytes that do not decode (an overlong
// integer, a string over the limit, an unknown class, a reference to nothing), put the packet into an
// error state: that read and every later one yield zero values, and `failed()` tells the caller, who
// rejects the whole message or file. Writing past the capacity is a programming error and fatal, unless
// the packet was told that its writer cannot know the size beforehand (bFailOnOverflow).
class Packet : public VyrBase {
public:
    static constexpr int32_t KIND_NETWORK = 1;
    static constexpr int32_t KIND_OBJECT = 2;
    static constexpr int32_t KIND_HASHED_CLASSES = 4;
    static constexpr int32_t BUFFERSIZE = 1024;
    static constexpr int32_t kDefaultCapacity = 0x40000;
    static constexpr uint8_t kStringScramble = 0x5a;

    // A negative capacity means the default.
    explicit Packet(int32_t kind, int32_t capacity = -1);
    ~Packet() override;

    // Switches a written packet to reading its content from the start.
    virtual void rewindToRead();
    // Drops the content (and any error) and starts writing again from the start of the same buffer.
    void rewindToWrite();
    // Starts reading a block copied into the buffer from outside (a file, a datagram): the content is
    // not trusted, so in-process encodings are refused.
    void resetForReading();
    // Copies outside bytes into the buffer and makes them readable; false when they do not fit.
    bool loadFrom(const uint8_t* data, size_t n);

    void doBytes(void* data, int32_t n);
    void doRaw32(uint32_t& value);
    void doPackedInt(int32_t& value);
    // A packed number that must lie in [low, high]: a value read outside puts the packet into its error state and
    // leaves the field as it was.
    void doPackedIntIn(int32_t& value, int32_t low, int32_t high);
    void doPackedUInt(uint32_t& value);
    void doFloat16(float& value);
    // The value as a peer reads it back after doFloat16: a sender runs its own calls with it.
    static float roundFloat16(float value);
    void doVectorFloat16(V3& value);
    void doDoubleAsFloat(double& value);
    void doBit(uint8_t& byte, int32_t bit);
    void doBits(uint8_t& byte, int32_t n);
    void doBool(bool& value);
    // A maximum length of 0 or more refuses longer texts when reading.
    void doUString(std::u16string& text, int32_t maxLength = -1);
    // An IPv4 address and port, both in host order.
    void doAddress(uint32_t& address, uint16_t& port);
    void doSequence();
    void doClassID(const RuntimeClass*& objectClass);
    // An object reference; reading refuses an object that is not of the expected class (when given).
    // Returns whether an object was carried.
    virtual bool doPointer2(VyrBase*& object, const RuntimeClass* expected = nullptr);
    // A registered resource by its name; reading refuses a resource of another class.
    void doResourcePointer2(VyrBase*& resource, const RuntimeClass* expected);
    // The pointer itself, 8 bytes, for packets that never leave the process; refused in outside data.
    void doRawPointer(VyrBase*& object);

    // A new packet with the next n bytes of this one (same kind and mode); this cursor moves past them.
    std::unique_ptr<Packet> extract(int32_t n);
    // A new packet holding this content followed by n bytes of the other's buffer from the offset.
    std::unique_ptr<Packet> cloneAppending(const Packet& other, int32_t offset, int32_t n) const;
    void appendTo(Packet& target) const;
    void copyMetadata(Packet& target) const;
    // CRC-32 of the first count bytes; -1 means the content length.
    uint32_t crc32(int32_t count = -1) const;

    // Bytes written so far in write mode; the readable size in read mode.
    int32_t contentLength() const { return bWriting ? offset : size; }
    int32_t remaining() const { return size - offset; }
    int32_t tell() const { return offset; }
    const uint8_t* data() const { return buffer.data(); }
    int32_t getCapacity() const { return capacity; }

    bool failed() const { return bError; }
    const std::u16string& errorText() const { return error; }
    // Puts the packet into the error state (the first reason is kept).
    void fail(const std::u16string& reason);

    int32_t kind;
    bool bWriting = true;
    void* node = nullptr;
    uint32_t addressHost = 0;
    uint16_t portHost = 0;
    double time = 0;
    int32_t sequence = -1;
    bool bMoreFragments = false;
    bool bPointersAsReferences = false;
    // Set while the content was written by this process; only then may in-process encodings be read.
    bool bInProcess = true;
    // Set on a packet that holds what a user chose (an editor copy) rather than what the program sized: a write
    // that does not fit writes nothing and puts the packet into its error state instead of ending the program.
    bool bFailOnOverflow = false;

protected:
    // Reserves n bytes at the cursor: their start, or null (and the error state) when they are not there or,
    // with bFailOnOverflow, do not fit.
    uint8_t* take(int32_t n);
    void clearBits();

private:
    uint8_t* bitByte();
    void carryBit(uint8_t& byte, uint8_t mask);

    ZeroedBuffer buffer;
    int32_t capacity;
    int32_t size;
    int32_t offset = 0;
    int32_t bitByteOffset = -1;
    uint8_t bitMask = 0;
    int32_t bitIndex = 0;
    bool bError = false;
    std::u16string error;
};
