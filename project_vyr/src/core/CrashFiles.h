#pragma once
#include <string>

// The files a crash leaves in the user data folder for the crash-report screen.
std::u16string getCrashDumpPath();
std::u16string getCrashLogPath();
std::u16string getCrashScreenshotPath();
// The network traffic of the last wave, recorded by the client role while it runs.
std::u16string getCrashNetTrafficPath();
