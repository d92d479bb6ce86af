/*
 * Finds the master server's address by parsing the configuration file beside the program, read
 * afresh at each call.
 */
#include "ConfiguredMasterServer.h"

#include <fstream>
#include <iterator>

#include "core/ByteBuffer.h"
#include "core/Identity.h"
#include "core/SystemUtils.h"
#include "core/TextUtils.h"
#include "media/MemoryIniFile.h"

std::u16string staticConfigurationPath() { return getProgramFolder() + getProductId() + u".cfg.static"; }

std::string configuredMasterServer()
{
    std::ifstream file(nativePath(staticConfigurationPath()), std::ios::binary);
    if (!file) {
        return {};
    }
    // The parser takes a buffer, not a stream, so the whole file is read into memory first.
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ByteBuffer bytes;
    bytes.append(text.data(), static_cast<uint32_t>(text.size()));
    return wideToUtf8(MemoryIniFile(bytes).getString(u"Network", u"masterServer"));
}
