/*
 * Holds bytes in a block sized exactly to its contents and decodes them as text on request.
 * Copying goes through append, which allocates a new block for every non-empty addition, so many
 * small appends copy the earlier bytes again each time.
 */
#include "core/ByteBuffer.h"

#include <cstring>

#include "core/TextUtils.h"

ByteBuffer::ByteBuffer(const ByteBuffer& other) { append(other.data(), other.size()); }

ByteBuffer& ByteBuffer::operator=(const ByteBuffer& other)
{
    // Without this check, self-assignment would clear the bytes it is about to copy.
    if (this != &other) {
        clear();
        append(other.data(), other.size());
    }
    return *this;
}

void ByteBuffer::allocate(uint32_t n)
{
    block = n ? std::make_unique<uint8_t[]>(n) : nullptr;
    length = n;
}

void ByteBuffer::append(const void* bytes, uint32_t n)
{
    if (n == 0) {
        return;
    }
    auto grown = std::make_unique<uint8_t[]>(size_t(length) + n);
    if (length) {
        std::memcpy(grown.get(), block.get(), length);
    }
    std::memcpy(grown.get() + length, bytes, n);
    // The old block is released only after both copies, so the appended bytes may lie inside this
    // same buffer.
    block = std::move(grown);
    length += n;
}

void ByteBuffer::clear()
{
    block.reset();
    length = 0;
}

std::u16string ByteBuffer::toText() const
{
    const uint8_t* p = block.get();
    if (length >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
        return utf8ToWide(std::string_view(reinterpret_cast<const char*>(p) + 3, length - 3));
    }
    if (length >= 2 && p[0] == 0xFF && p[1] == 0xFE) {
        // An odd trailing byte is dropped: 7 bytes give (7 - 2) / 2 = 2 characters.
        std::u16string text((length - 2) / 2, u'\0');
        for (size_t i = 0; i < text.size(); ++i) {
            text[i] = static_cast<char16_t>(p[2 + 2 * i] | (p[3 + 2 * i] << 8));
        }
        return text;
    }
    return p ? utf8ToWide(std::string_view(reinterpret_cast<const char*>(p), length)) : std::u16string();
}
