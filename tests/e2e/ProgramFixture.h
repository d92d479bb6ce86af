#pragma once
// Whole-program runs of the built executable, headless, each in its own user data folder.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/TempFolder.h"

extern char** environ;

class ProgramTest : public ::testing::Test {
protected:
    static inline const std::string kProgram = std::string(VYR_TEST_BIN_DIR) + "/zarvok";

    std::filesystem::path userFolder() const { return folder.path / "Quorvane" / "ZVKGrimtidedemo" / "5.05"; }
    std::string log() const { return readFile(userFolder() / "ZVKGrimtidedemo.log"); }

    // Starts the program headless with our user folder and the given extra arguments; stderr goes to a file.
    pid_t start(std::vector<std::string> extra)
    {
        std::vector<std::string> args = {kProgram, "--headless", "--user-dir", folder.path.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string errors = (folder.path / "stderr.txt").string();
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = -1;
        EXPECT_EQ(posix_spawn(&pid, kProgram.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    static int finish(pid_t pid)
    {
        int status = 0;
        EXPECT_EQ(waitpid(pid, &status, 0), pid);
        return status;
    }

    int run(std::vector<std::string> extra) { return finish(start(std::move(extra))); }

    // Runs the program on a fixed step (seconds) with the input script (written into the user folder's parent),
    // keeping a screenshot after each listed frame under the artefact name "<prefix>-<frame>.bmp"; returns the wait
    // status.
    int runScript(const std::string& script, int frameLimit, const std::string& prefix, const std::vector<int>& shots,
                  const std::string& step = "0.02")
    {
        const std::filesystem::path scriptFile = folder.path / (prefix + ".txt");
        writeFile(scriptFile, script);
        std::vector<std::string> args = {"--frames", std::to_string(frameLimit), "--fixed-step", step,
                                         "--input-script", scriptFile.string()};
        std::filesystem::create_directories(artefacts());
        for (int shot : shots) {
            const std::filesystem::path file = screenshot(prefix, shot);
            std::filesystem::remove(file);
            args.insert(args.end(), {"--screenshot-at", std::to_string(shot), file.string()});
        }
        return run(args);
    }

    // Waits until the running program has entered its game loop (or gives up after a generous bound).
    void waitForGameLoop() const
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (log().find("Entering game loop.") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_NE(log().find("Entering game loop."), std::string::npos);
    }

    // Where the whole-program runs leave their screenshots for a reviewer: beside the build's programs.
    static std::filesystem::path artefacts() { return std::filesystem::path(VYR_TEST_BIN_DIR) / ".." / "e2e-screenshots"; }
    static std::filesystem::path screenshot(const std::string& prefix, int frame)
    {
        return artefacts() / (prefix + "-" + std::to_string(frame) + ".bmp");
    }

    TempFolder folder;
};

// Whether a 24-bit BMP shows a picture: a good share of lit pixels in many colours, not one flat fill.
inline bool showsAPicture(const std::string& bmp)
{
    if (bmp.size() < 54 || bmp.compare(0, 2, "BM") != 0) {
        return false;
    }
    std::set<uint32_t> colours;
    size_t lit = 0;
    const size_t pixels = (bmp.size() - 54) / 3;
    for (size_t at = 54; at + 3 <= bmp.size(); at += 3) {
        const auto b = static_cast<uint8_t>(bmp[at]);
        const auto g = static_cast<uint8_t>(bmp[at + 1]);
        const auto r = static_cast<uint8_t>(bmp[at + 2]);
        colours.insert(static_cast<uint32_t>(r) << 16 | g << 8 | b);
        lit += r + g + b > 96 ? 1 : 0;
    }
    return lit * 20 > pixels && colours.size() > 100;
}

// The number of frames the run's log says it rendered, or -1.
inline int renderedFrames(const std::string& log)
{
    std::smatch match;
    return std::regex_search(log, match, std::regex("Rendered (\\d+) frames")) ? std::stoi(match[1]) : -1;
}
