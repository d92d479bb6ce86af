#include "ChildRun.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Tests run without an audio device: the null output unless a test configures another.
[[maybe_unused]] const bool headlessAudio = [] { return setenv("ALSOFT_DRIVERS", "null", 0) == 0; }();

}  // namespace

bool isChildRun()
{
    return std::getenv(kChildVariable) != nullptr;
}

bool runTestInChild(const std::string& testName, const std::vector<std::string>& environment)
{
    std::vector<std::string> texts;
    for (char** entry = environ; *entry != nullptr; entry++) {
        std::string text(*entry);
        // The child runs the one test it is given whatever share of the tests its parent runs.
        if (text.rfind("ALSOFT_", 0) != 0 && text.rfind("GTEST_SHARD", 0) != 0 &&
            text.rfind("GTEST_TOTAL_SHARDS", 0) != 0) {
            texts.push_back(text);
        }
    }
    texts.insert(texts.end(), environment.begin(), environment.end());
    texts.push_back(std::string(kChildVariable) + "=1");
    std::vector<char*> envp;
    for (std::string& text : texts) {
        envp.push_back(text.data());
    }
    envp.push_back(nullptr);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=" + testName;
    std::vector<char*> argv{self.data(), filter.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) {
        return false;
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
