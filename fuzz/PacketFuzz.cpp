// libFuzzer entry: arbitrary bytes to every reader of outside data in the object model.
#include <cstddef>
#include <cstdint>

#include "core/HostileInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    feedHostileBytes(data, size);
    return 0;
}
