// Decodes arbitrary bytes as a TGA, BMP or JPEG image (the first byte picks the decoder). A damaged image ends in
// a fatal error (the trap turns it into an exception) or in an image; never in a crash, a read outside the bytes
// or an allocation the bytes cannot justify.
#include <cstddef>
#include <cstdint>

#include "core/ErrorManager.h"
#include "media/MemoryImageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) {
        return 0;
    }
    const auto* bytes = data + 1;
    const auto length = static_cast<uint32_t>(size - 1);
    MemoryImageFile image(1, 1);
    FatalErrorTrap trap;
    try {
        switch (data[0] % 3) {
        case 0:
            image.loadTGA(bytes, length);
            break;
        case 1:
            image.loadBMP(bytes, length);
            break;
        default:
            image.loadJPG(bytes, length);
            break;
        }
    } catch (const FatalError&) {
    }
    return 0;
}
