#pragma once
// A virtual X server, with a window manager or without one, for whole-program runs in a real window driven by
// xdotool. The server picks a free display number itself; the window manager is up when its start-up command has
// run. The server keeps its screen in a file, so a test can see what the screen shows.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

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

    // Types the text and then presses the keys (xdotool's key names) while the program is held still, so that all of
    // them reach it between two of its frames; true when xdotool succeeded.
    bool typeBetweenFrames(pid_t program, const std::string& text, const std::vector<std::string>& keys = {}) const
    {
        kill(program, SIGSTOP);
        bool typed = xdotool({"type", "--delay", "2", text});
        for (const std::string& key : keys) {
            typed = xdotool({"key", key}) && typed;
        }
        kill(program, SIGCONT);
        return typed;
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

    // One step a person takes while the program runs, made between two of its frames: once the picture `shot` is
    // written, the program is held still while the X server takes the command, which it then reads in one frame.
    bool stepAfter(pid_t game, const std::filesystem::path& shot, const std::vector<std::string>& command)
    {
        if (!Test::waitForFile(shot)) {
            return false;
        }
        kill(game, SIGSTOP);
        const bool done = display.xdotool(command);
        kill(game, SIGCONT);
        return done;
    }

    // One step a person takes while the program runs, made between two of its frames: the program, run with
    // "--hold-at <frame>", stops itself after that frame; the X server takes the command (and answers a question
    // after it, so that the program finds its events waiting) before the program is continued, and the program
    // reads it in its next frame.
    ::testing::AssertionResult stepAtHold(pid_t game, int frame, std::vector<std::string> command)
    {
        const ::testing::AssertionResult held = Test::holdsAt(game, this->folder.path, frame);
        if (!held) {
            return held;
        }
        command.emplace_back("getmouselocation");
        const bool done = display.xdotool(command);
        kill(game, SIGCONT);
        if (!done) {
            return ::testing::AssertionFailure() << "xdotool failed on its step after frame " << frame;
        }
        return ::testing::AssertionSuccess();
    }

    XDisplay display{std::to_string(Width) + "x" + std::to_string(Height) + "x24", WithWindowManager};
};
