#pragma once
#include <cstdint>

// What the web service takes of one crash report: each file within its own limit and all files together within
// the report's. The game fits its report within the same bounds, so that a report is never refused for its size.
inline constexpr uint32_t kCrashLogMostBytes = 1u << 20;
inline constexpr uint32_t kCrashMiniDumpMostBytes = 2u << 20;
inline constexpr uint32_t kCrashScreenshotMostBytes = 1u << 20;
inline constexpr uint32_t kCrashNetTrafficMostBytes = 2u << 20;
inline constexpr uint32_t kCrashReportMostBytes = 4u << 20;
