#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/TextUtils.h"
#include "core/Utf8Field.h"

// A record of fixed size whose byte layout is its file format: every field is read and written at its
// offset, little-endian, byte by byte, so the record means the same on every machine.
template <size_t Size>
class FixedRecord {
public:
    static constexpr size_t kSize = Size;

    void clear() { bytes.fill(0); }

    uint8_t getU8(size_t at) const { return bytes[at]; }
    void setU8(size_t at, uint8_t v) { bytes[at] = v; }

    uint32_t getU32(size_t at) const
    {
        return uint32_t(bytes[at]) | (uint32_t(bytes[at + 1]) << 8) | (uint32_t(bytes[at + 2]) << 16) |
               (uint32_t(bytes[at + 3]) << 24);
    }
    void setU32(size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i) {
            bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
        }
    }
    int32_t getI32(size_t at) const { return static_cast<int32_t>(getU32(at)); }
    void setI32(size_t at, int32_t v) { setU32(at, static_cast<uint32_t>(v)); }

    int64_t getI64(size_t at) const { return static_cast<int64_t>(uint64_t(getU32(at)) | (uint64_t(getU32(at + 4)) << 32)); }
    void setI64(size_t at, int64_t v)
    {
        setU32(at, static_cast<uint32_t>(static_cast<uint64_t>(v)));
        setU32(at + 4, static_cast<uint32_t>(static_cast<uint64_t>(v) >> 32));
    }

    float getF32(size_t at) const { return fromBits<float>(getU32(at)); }
    void setF32(size_t at, float v) { setU32(at, toBits<uint32_t>(v)); }
    double getF64(size_t at) const { return fromBits<double>(static_cast<uint64_t>(getI64(at))); }
    void setF64(size_t at, double v) { setI64(at, static_cast<int64_t>(toBits<uint64_t>(v))); }

    // A UTF-8 text field of the given width; the text ends at the first zero or at the field's end.
    std::u16string getText(size_t at, size_t width) const
    {
        return toWideString(reinterpret_cast<const char*>(bytes.data() + at), width);
    }
    void setText(size_t at, size_t width, const std::u16string& text)
    {
        copyUtf8Field(reinterpret_cast<char*>(bytes.data() + at), width, text);
    }
    // Makes sure a text field ends with a zero inside its width (a damaged file may lack it).
    void terminateText(size_t at, size_t width) { bytes[at + width - 1] = 0; }

    uint8_t* data() { return bytes.data(); }
    const uint8_t* data() const { return bytes.data(); }

private:
    template <class Float, class Raw>
    static Float fromBits(Raw raw)
    {
        static_assert(sizeof(Float) == sizeof(Raw));
        Float v;
        std::memcpy(&v, &raw, sizeof v);
        return v;
    }
    template <class Raw, class Float>
    static Raw toBits(Float v)
    {
        static_assert(sizeof(Float) == sizeof(Raw));
        Raw raw;
        std::memcpy(&raw, &v, sizeof raw);
        return raw;
    }

    std::array<uint8_t, Size> bytes{};
};
