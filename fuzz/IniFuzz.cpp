// Parses arbitrary bytes as an INI text (the settings and the sheets of images are INI files) and reads and
// writes keys of what came out: nothing may crash or read outside the text.
#include <cstddef>
#include <cstdint>

#include "core/ByteBuffer.h"
#include "media/MemoryIniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ByteBuffer text;
    text.append(data, static_cast<uint32_t>(size));
    MemoryIniFile ini(text);
    for (const char16_t* section : {u"Graphics", u"Skin 0", u""}) {
        for (const char16_t* key : {u"hq2x", u"left", u""}) {
            if (ini.hasKey(section, key)) {
                ini.getInt(section, key);
                ini.getDouble(section, key);
                ini.getBool(section, key);
            }
        }
    }
    ini.setInt(u"Graphics", u"hq2x", 2);
    ini.removeKey(u"Skin 0", u"left");
    ini.countSections();
    return 0;
}
