#pragma once
#include <string>

// The program's identity: the names of its files, folders and the version it writes into saved files.
inline constexpr char16_t kProductId[] = u"ZVKGrimtidedemo";
inline constexpr char16_t kVersion[] = u"5.05";
inline constexpr char16_t kPatch[] = u"ze";
// The width of this build's addresses, as the log header names it.
inline constexpr const char16_t* kBuildWidth = sizeof(void*) == 8 ? u"64bit" : u"32bit";
inline constexpr char16_t kMakerFolder[] = u"Quorvane";
inline constexpr char16_t kPlatformName[] = u"WIN";

std::u16string getProductId();
std::u16string getPlatformName();
// "<product> v<version>.<patch> <width> " with a trailing blank.
std::u16string getVersionBanner();
