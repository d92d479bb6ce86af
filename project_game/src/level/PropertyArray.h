#pragma once
#include <cstdint>
#include <vector>

#include "core/ErrorManager.h"
#include "core/Packet.h"
#include "core/PropertyArrayBase.h"
#include "core/V3.h"

// An array whose element count is another field of the same object (read before it): count elements of raw
// floats (4 bytes each, or x, y, z for a vector), with no length of its own. Reading makes the array, which must
// not exist yet: an object's arrays are read once, as the object is made.
template <class T>
class PropertyArray : public PropertyArrayBase {
public:
    PropertyArray(std::u16string name, int32_t flags, std::vector<T>* field, const int32_t* count)
        : PropertyArrayBase(std::move(name), flags), field(field), count(count)
    {}

    void netSerializeProperty(Packet& packet) override
    {
        if (!packet.bWriting) {
            if (!field->empty()) {
                failedCheck("*pData == NULL", VYR_SITE);
            }
            field->assign(size_t(std::max(*count, 0)), T{});
        }
        for (T& element : *field) {
            carry(packet, element);
        }
    }
    std::u16string toString() const override { return formatString(u"array[%d]", *count); }

    std::vector<T>* field;
    const int32_t* count;

private:
    static void carry(Packet& packet, float& value) { packet.doBytes(&value, 4); }
    static void carry(Packet& packet, V3& value)
    {
        for (float* part : {&value.x, &value.y, &value.z}) {
            packet.doBytes(part, 4);
        }
    }
};
