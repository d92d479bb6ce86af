#pragma once
// Whole-program runs of the built executable, headless, each in its own user data folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sys/FramePace.h"
#include "support/StandStill.h"
#include "support/TempFolder.h"

extern char** environ;

// The argument list of a program to start: pointers into the strings, ending in a null pointer.
inline std::vector<char*> argumentList(std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    return argv;
}

class ProgramTest : public ::testing::Test {
protected:
    static inline const std::string kProgram = std::string(VYR_TEST_BIN_DIR) + "/zarvok";
    // A run on a fixed step that goes on until the test stops it.
    static inline const std::vector<std::string> kUntilStopped = {"--frames", "100000000", "--fixed-step", "0.01"};
    // The arguments of a run on a fixed step whose script meets a service's answers: the frame that sends a
    // request waits for its end, so the answer is there in the next frame however long the service takes.
    static std::vector<std::string> awaitingTheService(int requests = 99)
    {
        return {"--await-service", std::to_string(requests)};
    }
    // The arguments of programs on a fixed step that talk to each other: from the frame `from` (about where they
    // begin to talk) they keep pace through a file of the test's folder, so that none runs through a peer's
    // time-out while the peer, starved by a busy machine, draws a frame; and they run at most twice as fast as real
    // time, so that the services of the test, which count real time, keep up with them (a master server forgets
    // a game whose heartbeats stop for a minute: a program on its way through menus holds up no one). A frame that
    // sends a request to the web service waits for its end, so that the script meets the answer in the next frame.
    std::vector<std::string> sideBySide(int from = 1) const
    {
        std::vector<std::string> arguments = awaitingTheService();
        arguments.insert(arguments.end(),
                         {"--most-speed", "2", "--pace-from", std::to_string(from), paceFile().string()});
        return arguments;
    }
    // The file through which the programs of the test keep pace (a host in the test's own process too).
    std::filesystem::path paceFile() const { return folder.path / "side-by-side.pace"; }

    // A run the test left going (a failed assertion ended the test early) does not outlive it.
    void TearDown() override
    {
        for (pid_t pid : running) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    // Where a run given `base` as its user folder keeps its files; tests of several machines give each its own.
    static std::filesystem::path userFolderIn(const std::filesystem::path& base)
    {
        return base / "Quorvane" / "ZVKGrimtidedemo" / "5.05";
    }
    static std::string logIn(const std::filesystem::path& base)
    {
        return readFile(userFolderIn(base) / "ZVKGrimtidedemo.log");
    }
    std::filesystem::path userFolder() const { return userFolderIn(folder.path); }

    // Gives the run with the user folder `base` the web service on the loopback port as its service address.
    static void useWebService(const std::filesystem::path& base, int port)
    {
        std::filesystem::create_directories(userFolderIn(base));
        const std::string address = "http://127.0.0.1:" + std::to_string(port);
        writeFile(userFolderIn(base) / "ZVKGrimtidedemo.cfg", "[Online]\r\nwebService=" + address + "\r\n");
    }
    std::string log() const { return logIn(folder.path); }
    // A configuration that turns the debug features on, the console's commands among them, in place of any there.
    void turnOnDebugFeatures() const
    {
        std::filesystem::create_directories(userFolder());
        writeFile(userFolder() / "ZVKGrimtidedemo.cfg", "[Vyr]\r\ndebugCode=52903\r\n");
    }
    // The same in a window of the virtual screen's own size, 800 x 480, whose pictures show every unit.
    void turnOnDebugFeaturesAtFullSize() const
    {
        std::filesystem::create_directories(userFolder());
        writeFile(userFolder() / "ZVKGrimtidedemo.cfg",
                  "[Vyr]\r\ndebugCode=52903\r\n[VyrGraphics]\r\nvideoModeWidth=800\r\nvideoModeHeight=480\r\n"
                  "bFullScreen=No\r\n");
    }

    pid_t start(std::vector<std::string> extra) { return startIn(folder.path, std::move(extra)); }

    // Starts the program headless with the user folder `base` and the given extra arguments; stderr goes to a
    // file there.
    // `launcher` is a command (with its arguments) that runs the program, as one that enters a network namespace.
    pid_t startIn(const std::filesystem::path& base, std::vector<std::string> extra,
                  std::vector<std::string> launcher = {})
    {
        std::vector<std::string> args = std::move(launcher);
        // The network wizard's test holds a port the system picks, none that another run may hold.
        args.insert(args.end(), {kProgram, "--user-dir", base.string(), "--probe-port", "0"});
        if (headless) {
            args.push_back("--headless");
            if (drawOnlyShots) {
                args.push_back("--draw-only-shots");
            }
            if (smallWindow && std::find(extra.begin(), extra.end(), "-safe") == extra.end()) {
                askForTheSmallWindow(base);
            }
        }
        if (testHooks) {
            args.push_back("--test-hooks");
        }
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv = argumentList(args);
        std::vector<std::string> variables = environmentWith(environmentChanges);
        std::vector<char*> environment = argumentList(variables);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string errors = (base / "stderr.txt").string();
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = -1;
        EXPECT_EQ(posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environment.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        // A program that did not start is not signalled later: a pid of -1 would reach every process.
        if (pid > 0) {
            running.push_back(pid);
        }
        return pid;
    }

    // A configuration without graphics settings gets a window (not the full screen) of the smallest width whose
    // menus keep the font of a larger one (400 pixels, half the virtual screen's width), at the default window's
    // shape: the virtual screen and every layout on it stay as they are, and the software renderer draws a sixth of
    // the pixels.
    static void askForTheSmallWindow(const std::filesystem::path& base)
    {
        const std::filesystem::path file = userFolderIn(base) / "ZVKGrimtidedemo.cfg";
        const std::string configuration = readFile(file);
        if (configuration.find("[VyrGraphics]") == std::string::npos) {
            std::filesystem::create_directories(userFolderIn(base));
            const bool lineOpen = !configuration.empty() && configuration.back() != '\n';
            std::ofstream(file, std::ios::app) << (lineOpen ? "\r\n" : "") << kSmallWindow;
        }
    }
    static inline const std::string kSmallWindow =
        "[VyrGraphics]\r\nvideoModeWidth=400\r\nvideoModeHeight=300\r\nbFullScreen=No\r\n";

    // Waits for the started program to end, for as long as it moves on: one that stands still (asleep on something
    // that never comes) for kQuietLimitMs is a failure that says where it waits, and is killed.
    int finish(pid_t pid)
    {
        StandStill still(pid);
        const int process = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
        pollfd ended{process, POLLIN, 0};
        while (isRunning(pid) && !still.over(kQuietLimitMs)) {
            poll(&ended, process < 0 ? 0 : 1, kLookForStopMs);
        }
        if (process >= 0) {
            close(process);
        }
        if (isRunning(pid)) {
            ADD_FAILURE() << "the program did not end: it " << stoodStill(still);
            kill(pid, SIGKILL);
        }
        int status = 0;
        EXPECT_EQ(waitpid(pid, &status, 0), pid);
        std::erase(running, pid);
        return status;
    }

    int run(std::vector<std::string> extra) { return finish(start(std::move(extra))); }

    // Runs the program on a fixed step (seconds) with the input script (written into the user folder's parent),
    // keeping a screenshot after each listed frame under the artefact name "<prefix>-<frame>.bmp"; returns the wait
    // status.
    int runScript(const std::string& script, int frameLimit, const std::string& prefix, const std::vector<int>& shots,
                  const std::string& step = "0.02", const std::vector<std::string>& more = {})
    {
        return run(scriptArguments(script, frameLimit, prefix, shots, step, more));
    }

    // The arguments of such a run; the script file is named after the prefix.
    std::vector<std::string> scriptArguments(const std::string& script, int frameLimit, const std::string& prefix,
                                             const std::vector<int>& shots, const std::string& step = "0.02",
                                             const std::vector<std::string>& more = {})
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
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    // A run that went on until a line of its log: the frame after which it was asked to close, whose pictures show
    // what the line said (0 when the line did not come), and its wait status.
    struct LoggedRun {
        int frame = 0;
        int status = 0;
    };

    // Runs the script (which does not quit) on the fixed step 0.02 with a hold, a screenshot "<prefix>-<frame>.bmp"
    // and the arguments `alsoAt(frame)` after each of the frames from `first` on, each twice the one before. At each
    // hold the log is read: once it holds the line, the program runs on to the next of those frames and is asked to
    // close after it, as by the window's close button. The run awaits the web service, so its answer is there in
    // the frame after the request.
    LoggedRun runUntilLogged(const std::string& script, const std::string& prefix, int first, const std::string& line,
                             const std::function<std::vector<std::string>(int)>& alsoAt = {})
    {
        std::vector<int> frames;
        for (int frame = first; frame <= kLastLadderFrame; frame *= 2) {
            frames.push_back(frame);
        }
        std::vector<std::string> more = awaitingTheService();
        for (int frame : frames) {
            more.insert(more.end(), {"--hold-at", std::to_string(frame)});
            if (alsoAt) {
                std::vector<std::string> also = alsoAt(frame);
                more.insert(more.end(), also.begin(), also.end());
            }
        }
        const pid_t game = start(scriptArguments(script, frames.back() + 1, prefix, frames, "0.02", more));
        LoggedRun run;
        bool logged = false;
        for (int frame : frames) {
            const ::testing::AssertionResult held = holdsAt(game, folder.path, frame);
            if (!held) {
                ADD_FAILURE() << held.message();
                break;
            }
            if (logged) {
                run.frame = frame;
                break;
            }
            logged = log().find(line) != std::string::npos;
            kill(game, SIGCONT);
        }
        run.status = run.frame != 0 ? closeHeld(game) : finish(game);
        EXPECT_NE(run.frame, 0) << "the log did not come to \"" << line << "\"\n" << log();
        return run;
    }

    // Asks the program, held after a frame, to close as by the window's close button, and waits for its end. It takes
    // the request a few frames on (between two frames, once one of its threads has run the signal's handler, which a
    // busy machine may leave waiting), so it may hold after a later frame first: it is let go on there too.
    int closeHeld(pid_t pid)
    {
        kill(pid, SIGTERM);
        while (kill(pid, SIGCONT) == 0 && holdsAt(pid, folder.path, 0)) {
        }
        return finish(pid);
    }

    // Waits until the started program has entered its game loop.
    void waitForGameLoop(pid_t pid) const
    {
        ASSERT_TRUE(waitForLine(pid, folder.path, "Entering game loop.")) << log();
    }

    // Waits until the log of the program started with the user folder `base` holds the text; false when it ended
    // first, worked for kWorkLimitSeconds of CPU time without writing it, or stood still (workingOn). The user folder is watched, so the log
    // is read again after the program wrote to a file there or closed one (as ending closes them all).
    static bool waitForLine(pid_t pid, const std::filesystem::path& base, const std::string& text)
    {
        std::filesystem::create_directories(userFolderIn(base));
        return waitInFolder(
            userFolderIn(base), [&] { return logIn(base).find(text) != std::string::npos; }, workingOn(pid));
    }

    // Waits until the file exists, for as long as the folder it is made in keeps changing (a minute without any
    // change is the safety net).
    static bool waitForFile(const std::filesystem::path& file)
    {
        return waitInFolder(
            file.parent_path(), [&] { return std::filesystem::exists(file); }, [] { return true; }, kQuietLimitMs);
    }

    // Watches the folder and asks `done` again after every change in it and every second, while `alive` holds (and,
    // with a quiet limit, until the folder has not changed for that many milliseconds).
    template <class Done, class Alive>
    static bool waitInFolder(const std::filesystem::path& watched, Done done, Alive alive, int quietLimitMs = 0)
    {
        const int changes = inotify_init1(IN_CLOEXEC);
        if (changes < 0 ||
            inotify_add_watch(changes, watched.c_str(), IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO) < 0) {
            return done();
        }
        pollfd watch{changes, POLLIN, 0};
        char events[4096];
        int quietMs = 0;
        while (!done() && alive() && (quietLimitMs == 0 || quietMs < quietLimitMs)) {
            const int changed = poll(&watch, 1, kLookAgainMs);
            if (changed < 0 || (changed == 1 && read(changes, events, sizeof events) <= 0)) {
                break;
            }
            quietMs = changed == 1 ? 0 : quietMs + kLookAgainMs;
        }
        close(changes);
        return done();
    }

    // Whether the started program still runs, has worked for less than kWorkLimitSeconds of CPU time since this was
    // asked and has not stood still for kQuietLimitMs (its main thread asleep without any time on a processor): the
    // bound of a wait for a program's progress, which a busy machine slows down but does not end. A program blocked
    // on something that never comes ends the wait as one that works on without end does.
    static std::function<bool()> workingOn(pid_t pid, std::shared_ptr<StandStill> still = {})
    {
        const double start = cpuSeconds(pid);
        still = still ? still : std::make_shared<StandStill>(pid);
        return [pid, start, still] {
            return isRunning(pid) && cpuSeconds(pid) - start < kWorkLimitSeconds && !still->over(kQuietLimitMs);
        };
    }

    // Why a running program's wait ended: it stood still, and where, or it worked on without end.
    static std::string stoodStill(StandStill& still)
    {
        if (!still.over(kQuietLimitMs)) {
            return "worked " + std::to_string(int(kWorkLimitSeconds)) + " s of CPU time";
        }
        return "stood still " + std::to_string(kQuietLimitMs / 1000) +
               " s without any time on a processor, its main thread asleep in " + still.waitingIn();
    }

    // Waits until the started program, run with "--hold-at <frame>", has stopped itself after that frame; a failure
    // with the end of its log when it ended first, worked for kWorkLimitSeconds of CPU time or stood still (asleep,
    // not stopped) without stopping there.
    static ::testing::AssertionResult holdsAt(pid_t pid, const std::filesystem::path& base, int frame)
    {
        const auto still = std::make_shared<StandStill>(pid);
        const std::function<bool()> working = workingOn(pid, still);
        const int process = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
        siginfo_t info{};
        while (waitid(P_PID, static_cast<id_t>(pid), &info, WSTOPPED | WEXITED | WNOHANG | WNOWAIT) == 0 &&
               info.si_code != CLD_STOPPED && working()) {
            // The process's descriptor wakes the wait when the program ends; a stop is looked for every 20 ms.
            pollfd ended{process, POLLIN, 0};
            poll(&ended, process < 0 ? 0 : 1, kLookForStopMs);
            info = {};
        }
        if (process >= 0) {
            close(process);
        }
        if (info.si_code == CLD_STOPPED) {
            return ::testing::AssertionSuccess();
        }
        const std::string ending = logIn(base);
        return ::testing::AssertionFailure()
               << "the program did not hold after frame " << frame << ": it "
               << (isRunning(pid) ? stoodStill(*still) + " without reaching it" : std::string("ended first"))
               << "; its log ends:\n"
               << ending.substr(ending.size() - std::min<size_t>(ending.size(), 1500));
    }

    // Lets the program that holds (run with "--hold-at") go on once `partner` keeps pace with it through the pace
    // file (it has run its first paced frame, in step with the held frame); false when the partner ended first, or
    // worked for kWorkLimitSeconds of CPU time without getting there. A program that starts beside one that is already
    // running so meets it at the same frame of the running one however long it takes to start.
    bool goesOnBeside(pid_t held, pid_t partner) const
    {
        const bool paced = waitInFolder(
            folder.path, [&] { return FramePace::slowestPartner(readFile(paceFile()), held) >= 0; },
            workingOn(partner));
        kill(held, SIGCONT);
        return paced;
    }

    // Whether the started program ends within the limit: the bound for a program that has finished its work and
    // only has to leave. It is left to be waited for.
    static bool endsWithin(pid_t pid, int limitMs)
    {
        const int process = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
        if (process < 0) {
            return !isRunning(pid);
        }
        pollfd ended{process, POLLIN, 0};
        const bool gone = poll(&ended, 1, limitMs) == 1;
        close(process);
        return gone;
    }

    // Where the whole-program runs leave their screenshots for a reviewer: beside the build's programs.
    static std::filesystem::path artefacts() { return std::filesystem::path(VYR_TEST_BIN_DIR) / ".." / "e2e-screenshots"; }
    static std::filesystem::path screenshot(const std::string& prefix, int frame)
    {
        return artefacts() / (prefix + "-" + std::to_string(frame) + ".bmp");
    }

    // The CPU seconds the started program has used (all its threads), or 0 when it is gone.
    static double cpuSeconds(pid_t pid)
    {
        std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
        const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // The fields after the name in parentheses, from the third (the state): user time is the 14th, system
        // time the 15th, in clock ticks.
        std::istringstream fields(stat.substr(std::min(stat.rfind(')') + 1, stat.size())));
        std::string field;
        double ticks = 0;
        for (int number = 3; number <= 15 && fields >> field; ++number) {
            ticks += number >= 14 ? std::stod(field) : 0;
        }
        return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

    // Whether the program has not ended yet; it is left to be waited for.
    static bool isRunning(pid_t pid)
    {
        siginfo_t info{};
        return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
    }

    TempFolder folder;
    // Runs in a real window (on the display the environment names) instead of headless.
    bool headless = true;
    // A headless run without "-safe" whose configuration has no graphics settings asks for the small window
    // (askForTheSmallWindow). The tests that measure their pictures in pixels, that need a folder the program has
    // not touched, or whose checks of the saved configuration the written one would meet, keep the default.
    bool smallWindow = true;
    // A headless run draws only the frames it takes screenshots of (--draw-only-shots): the software renderer's
    // work on every other frame would be most of the run's.
    bool drawOnlyShots = true;
    // Runs with the test hooks (--test-hooks), by which the tests reach a moment of a game and follow its waves.
    bool testHooks = true;
    // Variables ("NAME=value") that the started programs get besides, or instead of, this process's.
    std::vector<std::string> environmentChanges;

private:
    // This process's environment with the changes made.
    static std::vector<std::string> environmentWith(const std::vector<std::string>& changes)
    {
        std::vector<std::string> variables;
        for (char** v = environ; *v; ++v) {
            const std::string variable = *v;
            const std::string name = variable.substr(0, variable.find('=') + 1);
            const bool changed =
                std::ranges::any_of(changes, [&](const std::string& c) { return c.starts_with(name); });
            if (!changed) {
                variables.push_back(variable);
            }
        }
        variables.insert(variables.end(), changes.begin(), changes.end());
        return variables;
    }

    // Far more frames than any run takes to log what it waits for.
    static constexpr int kLastLadderFrame = 200'000;
    // How long a watched folder may stay unchanged, or a program's main thread get no time on a processor, before a
    // wait gives up: far longer than the busiest machine leaves a program that can run without a processor.
    static constexpr int kQuietLimitMs = 60'000;
    static constexpr int kLookAgainMs = 1000;
    static constexpr int kLookForStopMs = 20;
    // More CPU time than any whole-program run takes to reach a step it waits for.
    static constexpr double kWorkLimitSeconds = 300;

    std::vector<pid_t> running;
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
