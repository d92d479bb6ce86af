/*
 * Hands out the identity constants as strings and formats four of them into the banner.
 */
#include "core/Identity.h"

#include "core/TextUtils.h"

std::u16string getProductId() { return kProductId; }

std::u16string getPlatformName() { return kPlatformName; }

std::u16string getVersionBanner()
{
    return formatString(u"%s v%s.%s %s %s", kProductId, kVersion, kPatch, kBuildWidth, u"");
}
