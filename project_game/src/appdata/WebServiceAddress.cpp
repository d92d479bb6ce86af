/*
 * Looks the address up in the user configuration on each call; while there is no configuration, it
 * returns the default and stores nothing.
 */
#include "appdata/WebServiceAddress.h"

#include "core/Vyr.h"
#include "media/MemoryIniFile.h"

namespace {
constexpr char16_t kSection[] = u"Online";
constexpr char16_t kKey[] = u"webService";
}  // namespace

std::u16string WebServiceAddress::get()
{
    MemoryIniFile* config = vyr ? vyr->pUserConfig : nullptr;
    if (!config) {
        return kDefault;
    }
    if (!config->hasKey(kSection, kKey)) {
        config->setString(kSection, kKey, kDefault);
    }
    return config->getString(kSection, kKey);
}
