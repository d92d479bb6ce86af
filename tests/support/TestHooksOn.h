#pragma once
#include "core/RunOptions.h"

// The scripted test mode's hooks (--test-hooks) on for as long as it lives: the log lines that follow waves,
// bosses and stories.
class TestHooksOn {
public:
    TestHooksOn() { runOptions().testHooks = true; }
    ~TestHooksOn() { runOptions().testHooks = false; }
    TestHooksOn(const TestHooksOn&) = delete;
    TestHooksOn& operator=(const TestHooksOn&) = delete;
};
