#pragma once
#include <string>
#include <vector>

// Some tests need an audio library configured differently (its configuration is read once per process):
// they run their playing half in a child copy of this program. The child half of such a test skips
// itself unless it runs as that child.
constexpr const char* kChildVariable = "VYR_TEST_CHILD";

bool isChildRun();
// Runs one test of this program in a child with the ALSOFT_ variables replaced by `environment`;
// true when the child passed.
bool runTestInChild(const std::string& testName, const std::vector<std::string>& environment);
