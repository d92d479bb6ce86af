#pragma once
#include <cstring>
#include <optional>
#include <string>

#include "appdata/FixedRecord.h"
#include "core/Md5.h"

// A fixed record whose first 16 bytes are an MD5 digest over a 32-bit check value followed by the whole
// record with those 16 bytes zero: the form of the records the game uploads and the web service checks.
template <size_t Size>
class SignedRecord {
public:
    static constexpr size_t kSize = Size;

    // Writes the digest over the check value and the record with a zero digest field.
    void sign(uint32_t checkValue)
    {
        const Md5Digest sum = digest(checkValue);
        std::memcpy(record.data(), sum.data(), sum.size());
    }

    bool isGenuine(uint32_t checkValue) const
    {
        Md5Digest stored;
        std::memcpy(stored.data(), record.data(), stored.size());
        return digestEquals(stored, digest(checkValue));
    }

    // Takes received bytes; false unless there are exactly Size of them.
    bool assign(const std::string& bytes)
    {
        if (bytes.size() != Size) {
            return false;
        }
        std::memcpy(record.data(), bytes.data(), Size);
        return true;
    }

    FixedRecord<Size> record;

private:
    Md5Digest digest(uint32_t checkValue) const
    {
        FixedRecord<Size> blank = record;
        std::memset(blank.data(), 0, 16);
        return md5OfBlock(checkValue, blank.data(), Size);
    }
};
