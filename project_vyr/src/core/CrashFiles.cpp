/*
 * Joins each crash path from the user data folder, "crash.", the product id and an extension,
 * adding no separator after the folder.
 */
#include "core/CrashFiles.h"

#include "core/Identity.h"
#include "core/SystemUtils.h"

std::u16string getCrashDumpPath() { return userDataFolder() + u"crash." + getProductId() + u".mdmp"; }

std::u16string getCrashLogPath() { return userDataFolder() + u"crash." + getProductId() + u".log"; }

std::u16string getCrashScreenshotPath() { return userDataFolder() + u"crash." + getProductId() + u".jpg"; }

std::u16string getCrashNetTrafficPath() { return userDataFolder() + u"crash." + getProductId() + u".net"; }
