#pragma once
// A virtual X server, with a window manager or without one, for whole-program runs in a real window driven by
// xdotool. The server picks a free display number itself; the window manager is up when its start-up command has
// run. The server keeps its screen in a file, so a test can see what the screen shows.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include <string>
#include <string_view>
#include <vector>

#include "ProgramFixture.h"

class XDisplay {
public:
    // A screen of the given size ("WIDTHxHEIGHTxDEPTH").
    explicit XDisplay(const std::string& screen = "1280x800x24", bool withWindowManager = true)
    {
        char folder[] = "/tmp/xdisplay-XXXXXX";
        if (mkdtemp(folder) == nullptr) {
            reason = "no folder for the virtual screen";
            return;
        }
        screenFolder = folder;
        const auto isNumber = [](const std::string& line) {
            return !line.empty() && line.find_first_not_of("0123456789") == std::string::npos;
        };
        const std::string number = startReporting({"Xvfb", "-displayfd", "1", "-screen", "0", screen, "-nolisten",
                                                   "tcp", "-fbdir", screenFolder},
                                                  {}, server, isNumber);
        if (number.empty()) {
            reason = "no virtual X server could start here (Xvfb)";
            return;
        }
        name = ":" + number;
        const auto isUp = [](const std::string& line) { return line == "up"; };
        if (withWindowManager &&
            startReporting({"openbox", "--startup", "echo up"}, {"DISPLAY=" + name}, windowManager, isUp).empty()) {
            reason = "no window manager could start on the virtual X server (openbox)";
            return;
        }
        if (!xdotool({"getmouselocation"})) {
            reason = "xdotool cannot reach the virtual X server";
            return;
        }
        ready = true;
    }
    ~XDisplay()
    {
        for (pid_t pid : {windowManager, server}) {
            if (pid > 0) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
            }
        }
        if (!screenFolder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(screenFolder, ignored);
        }
    }
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // Runs xdotool with the arguments on this display; true when it succeeded.
    bool xdotool(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin(), "xdotool");
        return command(std::move(arguments));
    }

    // Runs a program (the first of the words) with the others as its arguments on this display; true when it
    // succeeded.
    bool command(std::vector<std::string> arguments) const
    {
        std::vector<char*> argv = argumentList(arguments);
        std::vector<std::string> variables = {"DISPLAY=" + name};
        std::vector<char*> environment = argumentList(variables);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environment.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            return false;
        }
        int status = 0;
        return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // The standard output of a shell command line run on this display (at most 4 KiB), or empty.
    std::string shellOutput(const std::string& command) const
    {
        std::string output;
        FILE* pipe = popen(("DISPLAY=" + name + " " + command + " 2>/dev/null").c_str(), "r");
        if (!pipe) {
            return output;
        }
        char buffer[4096];
        output.assign(buffer, fread(buffer, 1, sizeof buffer, pipe));
        pclose(pipe);
        return output;
    }

    // What the screen shows now, as 0xRRGGBB pixels in rows from the top.
    struct Screen {
        int width = 0;
        int height = 0;
        std::vector<uint32_t> pixels;
        uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    };
    Screen screenNow() const
    {
        // The server's screen file is an X window dump: a header of big-endian 32-bit fields, a colour table of
        // 12 bytes an entry, then the rows of 32-bit pixels in the server's byte order.
        Screen shown;
        const std::string dump = readFile(screenFolder + "/Xvfb_screen0");
        const auto field = [&dump](int index) {
            uint32_t value = 0;
            for (int i = 0; i < 4; ++i) {
                value = value << 8 | static_cast<uint8_t>(dump[static_cast<size_t>(index) * 4 + i]);
            }
            return value;
        };
        if (dump.size() < 100 || field(11) != 32) {
            return shown;
        }
        const size_t start = field(0) + static_cast<size_t>(field(19)) * 12;
        const size_t stride = field(12);
        const bool mostSignificantFirst = field(7) != 0;
        shown.width = static_cast<int>(field(4));
        shown.height = static_cast<int>(field(5));
        if (dump.size() < start + stride * shown.height) {
            return Screen{};
        }
        for (int y = 0; y < shown.height; ++y) {
            for (int x = 0; x < shown.width; ++x) {
                const auto* p = reinterpret_cast<const uint8_t*>(dump.data() + start + y * stride + x * 4);
                shown.pixels.push_back(mostSignificantFirst ? (p[1] << 16 | p[2] << 8 | p[3])
                                                            : (p[2] << 16 | p[1] << 8 | p[0]));
            }
        }
        return shown;
    }

    bool ready = false;
    // Why the display is not ready.
    std::string reason;
    // The display's name, as DISPLAY takes it.
    std::string name;

private:
    // Starts a program and reads its standard output until the line that tells it is up; that line, or empty when
    // it could not start or did not say so within the limit.
    template <class IsUp>
    static std::string startReporting(std::vector<std::string> arguments, std::vector<std::string> variables,
                                      pid_t& pid, IsUp isUp)
    {
        int out[2];
        if (pipe(out) != 0) {
            return {};
        }
        for (char** v = environ; *v; ++v) {
            if (!std::string_view(*v).starts_with("DISPLAY=")) {
                variables.emplace_back(*v);
            }
        }
        std::vector<char*> argv = argumentList(arguments);
        std::vector<char*> environment = argumentList(variables);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid, arguments[0].c_str(), &actions, nullptr, argv.data(), environment.data()) != 0) {
            pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        std::string line;
        pollfd wanted{out[0], POLLIN, 0};
        char c = 0;
        while (pid > 0 && poll(&wanted, 1, kStartLimitMs) == 1 && read(out[0], &c, 1) == 1) {
            if (c != '\n') {
                line += c;
            } else if (isUp(line)) {
                break;
            } else {
                line.clear();
            }
        }
        close(out[0]);
        return isUp(line) ? line : std::string();
    }

    static constexpr int kStartLimitMs = 20'000;
    std::string screenFolder;
    pid_t server = -1;
    pid_t windowManager = -1;
};

// xdotool's arguments that move the pointer onto a point of the program's virtual 800 x 480 screen (origin bottom
// left) in a window that covers a screen of that size, whose pixel rows count from the top.
inline std::vector<std::string> moveToVirtual(int x, float y)
{
    return {"mousemove", std::to_string(x), std::to_string(480 - static_cast<int>(std::lround(y)))};
}

// A whole-program test (ProgramTest or a fixture built on it) whose runs open a real window on a display of their
// own, driven as a player drives it, on a screen of `Width` x `Height` pixels, with a window manager or without.
// Skipped, with the reason, where no X server can start.
template <class Test, int Width = 1280, int Height = 800, bool WithWindowManager = true>
class InARealWindow : public Test {
protected:
    void SetUp() override
    {
        if (!display.ready) {
            GTEST_SKIP() << display.reason;
        }
        this->headless = false;
        // The test programs choose SDL's offscreen video for themselves; the window needs the X server's.
        this->environmentChanges = {"DISPLAY=" + display.name, "SDL_VIDEODRIVER=x11"};
    }

    // The program's arguments followed by those that make it stop itself after each of the frames (SIGSTOP, until
    // it is continued); the frames are kept, in order, as the holds the test has still to come to.
    std::vector<std::string> holdingAfter(std::vector<int> frames, std::vector<std::string> arguments = {})
    {
        std::sort(frames.begin(), frames.end());
        frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
        holds = frames;
        heldFrame = -1;
        for (int frame : frames) {
            arguments.insert(arguments.end(), {"--hold-at", std::to_string(frame)});
        }
        return arguments;
    }

    // Waits until the program holds after the frame, letting it go on from the hold it stands at and from each
    // earlier one it comes to first: whatever the test does then reaches the program between that frame and the
    // next, however busy the machine. A frame that is neither the hold the program stands at nor one still to come
    // is a fault of the test.
    ::testing::AssertionResult heldAfter(pid_t game, int frame)
    {
        if (heldFrame == frame) {
            return ::testing::AssertionSuccess();
        }
        if (std::find(holds.begin(), holds.end(), frame) == holds.end()) {
            return ::testing::AssertionFailure() << "the program was not to hold after frame " << frame << " any more";
        }
        goOn(game);
        const ::testing::AssertionResult passed = passHolds(game, frame);
        if (!passed) {
            return passed;
        }
        holds.erase(holds.begin());
        const ::testing::AssertionResult held = Test::holdsAt(game, this->folder.path, frame);
        if (held) {
            heldFrame = frame;
        }
        return held;
    }

    // One step a person takes while the program runs, made between two of its frames: the program holds after the
    // frame (see `heldAfter`); the X server takes the command before the program goes on, and the program reads it
    // in its next frame.
    ::testing::AssertionResult stepAtHold(pid_t game, int frame, const std::vector<std::string>& command)
    {
        return actAtHold(game, frame, {command});
    }

    // The text typed and then the keys (xdotool's key names) pressed while the program holds after the frame, so that
    // all of them reach it in its next frame.
    ::testing::AssertionResult typeAtHold(pid_t game, int frame, const std::string& text,
                                          const std::vector<std::string>& keys)
    {
        std::vector<std::vector<std::string>> commands = {{"type", "--delay", "2", text}};
        for (const std::string& key : keys) {
            commands.push_back({"key", key});
        }
        return actAtHold(game, frame, commands);
    }

    // Continues the program and lets it go on from each hold left, then waits for its end: its wait status.
    int finishHeld(pid_t game)
    {
        goOn(game);
        passHolds(game, std::numeric_limits<int>::max());
        holds.clear();
        return Test::finish(game);
    }

private:
    // The xdotool commands run, one after the other, while the program holds after the frame; the X server answers
    // a question after them, so that the program finds their events waiting when it goes on.
    ::testing::AssertionResult actAtHold(pid_t game, int frame, std::vector<std::vector<std::string>> commands)
    {
        const ::testing::AssertionResult held = heldAfter(game, frame);
        if (!held) {
            return held;
        }
        commands.back().emplace_back("getmouselocation");
        bool done = true;
        for (const std::vector<std::string>& command : commands) {
            done = display.xdotool(command) && done;
        }
        goOn(game);
        if (!done) {
            return ::testing::AssertionFailure() << "xdotool failed on its step after frame " << frame;
        }
        return ::testing::AssertionSuccess();
    }

    // Waits for each hold still to come before the frame and lets the program go on from it.
    ::testing::AssertionResult passHolds(pid_t game, int frame)
    {
        while (!holds.empty() && holds.front() < frame) {
            const ::testing::AssertionResult held = Test::holdsAt(game, this->folder.path, holds.front());
            holds.erase(holds.begin());
            if (!held) {
                return held;
            }
            kill(game, SIGCONT);
        }
        return ::testing::AssertionSuccess();
    }

    // The program goes on from the hold it stands at, if any.
    void goOn(pid_t game)
    {
        if (heldFrame >= 0) {
            kill(game, SIGCONT);
            heldFrame = -1;
        }
    }

    // The frames after which the program stops itself that the test has still to come to, in order, and the one it
    // holds after now (-1 while it runs).
    std::vector<int> holds;
    int heldFrame = -1;

protected:
    XDisplay display{std::to_string(Width) + "x" + std::to_string(Height) + "x24", WithWindowManager};
};
