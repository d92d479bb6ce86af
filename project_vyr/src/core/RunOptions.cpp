/*
 * Turns the command line into a RunOptions record and a list of game parameters. parseCommandLine
 * walks the arguments once: switches set a bool, flags with two values are read first, flags with
 * one value are picked out by takesValue and then told apart, and the rest goes to the game. Flags
 * that depend on each other are compared after the walk, so their order does not matter. The first
 * error ends the call with false and a text, and what was stored before it stays in the record.
 */
#include "core/RunOptions.h"

#include <cstdlib>

#include "core/TextUtils.h"

// The record is built with its defaults on the first call, and later calls return the same object.
// parseCommandLine does not use it by itself; it fills the record it is given.
RunOptions& runOptions()
{
    static RunOptions options;
    return options;
}

// Adjacent literals join into one text. Nothing ties it to the parser, so a new flag or a changed
// limit, such as wave 119 or port 65535, has to be written here as well as in the code and its
// error text. The parser does not recognise -safe and -edit; they pass through to gameParameters.
const char* const kRunOptionsHelp =
    "Usage: zarvok [options] [game parameters]\n"
    "\n"
    "Options for tests, benchmarks and headless runs (they change nothing in the game's rules but through the\n"
    "test commands that --test-hooks lets the debug console take):\n"
    "  --help                  show this text and exit\n"
    "  --headless              assume the window has focus, show no message boxes, use video and audio\n"
    "                          drivers that need no display (SDL offscreen, silent audio)\n"
    "  --draw-only-shots       with --headless: draw the picture of only those frames that a screenshot is\n"
    "                          taken of (--screenshot-at, F9); every other frame does all its work but the\n"
    "                          drawing itself (its texts are laid out, so --text-rects-at lists them), which\n"
    "                          spares the software renderer in runs that look at few pictures; a fatal\n"
    "                          error's screenshot then shows the last frame drawn\n"
    "  --frames N              quit cleanly after N frames\n"
    "  --user-dir DIR          keep the user data (configuration, log, saved files) under DIR\n"
    "  --data-dir DIR          read the data and the static configuration from DIR\n"
    "  --test-hooks            the debug console (with the debug code) also takes the test commands god,\n"
    "                          weapon, damage, satellite and screen (docs/TESTING.md), and the log names\n"
    "                          each wave as it begins and ends, each boss beaten, each story with its\n"
    "                          scenes, and where each level played or opened in the editor was read\n"
    "  --console-command CMD   run a debug console command after the first frame (\"crash\" forces a fatal\n"
    "                          error)\n"
    "  --console-command-at N CMD\n"
    "                          run a debug console command after frame N (may be given more than once)\n"
    "  --fixed-step S          every frame advances the engine time by S seconds, as fast as it can run, so\n"
    "                          runs are reproducible\n"
    "  --most-speed F          with --fixed-step: run at most F times as fast as real time, so that programs\n"
    "                          that run side by side and talk to each other keep their time-outs\n"
    "  --pace-from N FILE      with --fixed-step: from frame N on, keep pace with the other programs given the\n"
    "                          same FILE, never running more than a few frames ahead of the slowest of them\n"
    "                          that still runs, so that their time-outs count alike however the machine\n"
    "                          shares its time\n"
    "  --await-service N       with --fixed-step: each of the first N requests to the web service holds\n"
    "                          the frame that starts it until it ends (an answer, a failure or its own\n"
    "                          time-out), so that a script meets its outcome in the next frame however busy\n"
    "                          the machine is\n"
    "  --probe-port N          the network wizard's test holds UDP port N (0: any free port) instead of the\n"
    "                          game's own, so that runs side by side hold no port another run may hold\n"
    "  --input-script FILE     play input from FILE, by frame number: one action a line, '#' starts a comment\n"
    "                            N key C down|up   hold or release input code C\n"
    "                            N tap C           down at frame N, up at N+1\n"
    "                            N text T          type the rest of the line, one character a frame\n"
    "                            N move X Y        move the pointer (virtual screen, origin bottom left)\n"
    "                            N down|up X Y [B] press or release mouse button B (0 left, 1 right, 2 middle)\n"
    "                            N click X Y [B]   down at frame N, up at N+1\n"
    "                            N wheel D         turn the mouse wheel D notches (forward above 0)\n"
    "                            N touch down|move|up I X Y\n"
    "                                              a finger (contact id I, 0 or more) lands, moves or lifts\n"
    "                            N quit            end the run as if the window were closed\n"
    "  --screenshot-at N FILE  write the picture of frame N as a BMP file (may be given more than once)\n"
    "  --hold-at N             after frame N the program stops itself (SIGSTOP) until it is continued\n"
    "                          (SIGCONT), so that a test acts between two frames (may be given more than once)\n"
    "  --text-rects-at N FILE  write every text drawn in frame N with its rectangle on the virtual screen to\n"
    "                          FILE: a line \"screen WIDTH HEIGHT\", then in drawing order \"text LEFT BOTTOM\n"
    "                          RIGHT TOP TEXT\" a text and \"cover LEFT BOTTOM RIGHT TOP\" a dialog's panel that\n"
    "                          hides what lies under it (virtual units, origin bottom left; may be given more\n"
    "                          than once); a symbol glyph (a character below 32) is written as its control\n"
    "                          picture (U+2400 plus the code)\n"
    "  --pictures-at N FILE    write every object drawn in frame N with a picture to FILE: a line \"screen\n"
    "                          WIDTH HEIGHT\", then in drawing order \"picture LEFT BOTTOM RIGHT TOP CLASS NAME\",\n"
    "                          the box around the object's bounding circle on the virtual screen (origin bottom\n"
    "                          left), its class and the registered name of its picture (\"-\" for one the object\n"
    "                          makes itself; may be given more than once)\n"
    "  --start-wave N          the game this machine hosts starts at wave N (0..119) instead of its planet's\n"
    "                          first wave\n"
    "  --net-emulation SPEC    every socket sends as over a bad network (the game's rules stay as they are):\n"
    "                          SPEC is key=value pairs joined by commas, e.g. loss=0.1,latency=80,jitter=20\n"
    "                            loss=F       share of the datagrams lost (0..1)\n"
    "                            latency=MS   delay of every datagram, on the engine's clock\n"
    "                            jitter=MS    each delay varies by up to MS either way\n"
    "                            duplicate=F  share sent twice\n"
    "                            reorder=F    share held back so that later datagrams overtake them\n"
    "                            seed=N       seed of the draws (default 1): a run on a fixed step repeats\n"
    "\n"
    "Game parameters:\n"
    "  -safe                   start in an 800 pixels wide window\n"
    "  -edit NAME              open a level in the level editor once loading is done: NAME is a level of the\n"
    "                          level archive (water, cave, storm, earth; the copy saved in the user folder when\n"
    "                          there is one) or the path of a .lev file. The debug console command \"edit NAME\"\n"
    "                          does the same. In the editor F5 saves the level as NAME.lev in the user folder.\n";

namespace {

// The campaign's last wave.
constexpr int64_t kLastStartWave = 119;
// UDP ports are 16-bit numbers. The bound also ensures that the value fits the int32_t it is
// narrowed to.
constexpr int64_t kLastPort = 65535;

// A whole number of at least `minimum`; false for anything else.
bool parseWholeNumber(const char* text, long long minimum, int64_t& out)
{
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    // strtoll stops at the first character it cannot use, so end must have reached the terminator:
    // 12 reads, 12x stops at the x and fails. Empty text needs its own test, because end then
    // points at the terminator too. A number beyond the 64-bit range arrives as the nearest end of
    // that range.
    if (*text == 0 || *end != 0 || value < minimum) {
        return false;
    }
    // Written only on success, so an option passed in directly keeps its default or earlier value
    // when the text does not read.
    out = value;
    return true;
}

// A frame number from 1 and a file name ending in `suffix` (any non-empty name when the suffix is empty).
bool parseFrameAndFile(const char* frame, const char* file, std::string_view suffix,
                       std::vector<RunOptions::Screenshot>& into)
{
    // The frame is a placeholder until the parse below fills it; the entry joins the list only
    // when both parts are accepted.
    RunOptions::Screenshot at{0, utf8ToWide(file)};
    const std::string_view name(file);
    // The name must be longer than the suffix: for .bmp, shot.bmp passes (8 > 4) and a bare .bmp
    // fails (4 <= 4). With an empty suffix the same test refuses the empty name, as 0 <= 0. Case
    // counts, so shot.BMP fails.
    if (!parseWholeNumber(frame, 1, at.frame) || name.size() <= suffix.size() || !name.ends_with(suffix)) {
        return false;
    }
    into.push_back(at);
    return true;
}

// This wrapper and the next two differ in their list, suffix and error text. They share their
// signature with parseConsoleCommand, so that parseCommandLine can pick one of the four through a
// single pointer.
bool parseScreenshot(const char* frame, const char* file, RunOptions& options, std::string& error)
{
    if (!parseFrameAndFile(frame, file, ".bmp", options.screenshots)) {
        error = "--screenshot-at needs a frame number from 1 and a .bmp file name";
        return false;
    }
    return true;
}

bool parseTextPlacement(const char* frame, const char* file, RunOptions& options, std::string& error)
{
    // The same frame may be listed twice with different files; entries are appended and not
    // merged.
    if (!parseFrameAndFile(frame, file, "", options.textPlacements)) {
        error = "--text-rects-at needs a frame number from 1 and a file name";
        return false;
    }
    return true;
}

bool parsePictureList(const char* frame, const char* file, RunOptions& options, std::string& error)
{
    if (!parseFrameAndFile(frame, file, "", options.pictureLists)) {
        error = "--pictures-at needs a frame number from 1 and a file name";
        return false;
    }
    return true;
}

// Only the frame number can make this fail. The command text is stored unchecked, even when it is
// empty.
bool parseConsoleCommand(const char* frame, const char* text, RunOptions& options, std::string& error)
{
    RunOptions::ConsoleCommand command{0, utf8ToWide(text)};
    if (!parseWholeNumber(frame, 1, command.frame)) {
        error = "--console-command-at needs a frame number from 1 and a command";
        return false;
    }
    // --console-command adds to this list too, with frame 1, so commands for the same frame stay
    // in command-line order.
    options.consoleCommands.push_back(command);
    return true;
}

// A flag named here consumes the next argument and needs its own branch in parseCommandLine;
// without one it reaches the last else there, and its value is stored as a console command. A flag
// that is missing here ends up among the game parameters. Flags with two values are handled before
// this test.
bool takesValue(std::string_view flag)
{
    return flag == "--frames" || flag == "--user-dir" || flag == "--data-dir" || flag == "--console-command" ||
           flag == "--fixed-step" || flag == "--input-script" || flag == "--start-wave" || flag == "--net-emulation" ||
           flag == "--most-speed" || flag == "--hold-at" || flag == "--await-service" || flag == "--probe-port";
}

}  // namespace

// When a flag is repeated, single values keep the last one given, while screenshots, text and
// picture lists, commands and holds accumulate. gameParameters is appended to and not cleared, and
// error is written only when the result is false.
bool parseCommandLine(int argc, const char* const* argv, RunOptions& options,
                      std::vector<std::u16string>& gameParameters, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        std::string_view arg(argv[i]);
        if (arg == "--help") {
            // Reading goes on after this, so a later flag with a bad value still makes the call
            // return false.
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--test-hooks") {
            options.testHooks = true;
        } else if (arg == "--draw-only-shots") {
            options.drawOnlyShots = true;
        } else if (arg.starts_with("--net-emulation=")) {
            // Without this branch the joined form would match no flag and pass as a game
            // parameter, and the run would go on without the emulation.
            error = "--net-emulation takes its SPEC as the next argument: --net-emulation SPEC";
            return false;
        } else if (arg == "--screenshot-at" || arg == "--console-command-at" || arg == "--text-rects-at" ||
                   arg == "--pictures-at") {
            const bool command = arg == "--console-command-at";
            // Both values must exist: with argc 4, a flag at index 1 has them at 2 and 3, while
            // one at index 2 fails because 4 >= 4.
            if (i + 2 >= argc) {
                error = std::string(arg) +
                        (command ? " needs a frame number and a command" : " needs a frame number and a file name");
                return false;
            }
            // The last arm serves --text-rects-at by elimination. A flag added to the condition
            // above needs its own arm here, or its file lands in textPlacements.
            const auto parse = command                    ? parseConsoleCommand
                               : arg == "--screenshot-at" ? parseScreenshot
                               : arg == "--pictures-at"   ? parsePictureList
                                                          : parseTextPlacement;
            if (!parse(argv[i + 1], argv[i + 2], options, error)) {
                return false;
            }
            // Steps over the two values; the loop's own increment then moves to the next flag.
            i += 2;
        } else if (arg == "--pace-from") {
            // The bounds test comes first, so the frame is parsed only when both arguments are
            // there.
            if (i + 2 >= argc || !parseWholeNumber(argv[i + 1], 1, options.paceFrom)) {
                error = "--pace-from needs a frame number from 1 and a file name";
                return false;
            }
            // The file name, not the frame, is what the check after the loop uses to tell that
            // pacing was asked for.
            options.paceWith = utf8ToWide(argv[i + 2]);
            i += 2;
        } else if (takesValue(arg)) {
            // The next argument is taken as the value whatever it looks like: --frames --headless
            // tries to read --headless as a number and fails.
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            // From here on argv[i] is the value, while arg still names the flag. Numbers and the
            // emulation settings are read from the raw argument; folders, the script file and the
            // command use this wide copy.
            std::u16string value = utf8ToWide(argv[++i]);
            if (arg == "--frames") {
                // Zero is accepted and differs from the default of -1, which sets no limit.
                if (!parseWholeNumber(argv[i], 0, options.frames)) {
                    error = "--frames needs a whole number of frames";
                    return false;
                }
            } else if (arg == "--fixed-step") {
                char* end = nullptr;
                double step = std::strtod(argv[i], &end);
                // The range is written as a negated condition so that NaN, which strtod reads and
                // which fails both comparisons, is refused too. A step of 0.02 passes; 0 and 1.5
                // do not.
                if (*argv[i] == 0 || *end != 0 || !(step > 0 && step <= 1)) {
                    error = "--fixed-step needs a number of seconds above 0 and at most 1";
                    return false;
                }
                options.fixedStep = step;
            } else if (arg == "--most-speed") {
                char* end = nullptr;
                const double speed = std::strtod(argv[i], &end);
                // Negated for NaN, as for the step. Since accepted speeds start at 1, the default
                // 0 can mark a flag that was not given.
                if (*argv[i] == 0 || *end != 0 || !(speed >= 1 && speed <= 1000)) {
                    error = "--most-speed needs a number from 1 to 1000";
                    return false;
                }
                options.mostSpeed = speed;
            } else if (arg == "--hold-at") {
                int64_t frame = 0;
                if (!parseWholeNumber(argv[i], 1, frame)) {
                    error = "--hold-at needs a frame number from 1";
                    return false;
                }
                options.holds.push_back(frame);
            } else if (arg == "--await-service") {
                // The minimum of 1 keeps 0 free to mean that no request is awaited, which the
                // check after the loop relies on.
                if (!parseWholeNumber(argv[i], 1, options.awaitedRequests)) {
                    error = "--await-service needs a number of requests from 1";
                    return false;
                }
            } else if (arg == "--probe-port") {
                int64_t port = -1;
                // Port 0 is a real choice here, so the unset mark is -1 and not 0.
                if (!parseWholeNumber(argv[i], 0, port) || port > kLastPort) {
                    error = "--probe-port needs a port number from 0 to 65535";
                    return false;
                }
                options.probePort = int32_t(port);
            } else if (arg == "--start-wave") {
                int64_t wave = -1;
                // Wave 0 can be asked for, hence the default of -1. The message below spells out
                // the limit in digits and has to change together with kLastStartWave.
                if (!parseWholeNumber(argv[i], 0, wave) || wave > kLastStartWave) {
                    error = "--start-wave needs a wave number from 0 to 119";
                    return false;
                }
                options.startWave = int32_t(wave);
            } else if (arg == "--net-emulation") {
                std::string reason;
                // The result is stored before it is tested, so a failed parse also drops the
                // settings of an earlier --net-emulation. The parser's reason becomes the middle
                // of the error text.
                options.netEmulation = DatagramEmulation::parse(argv[i], reason);
                if (!options.netEmulation) {
                    error = "--net-emulation: " + reason + " (e.g. loss=0.1,latency=80,jitter=20)";
                    return false;
                }
            } else if (arg == "--input-script") {
                options.inputScript = value;
            } else if (arg == "--user-dir") {
                options.userDir = value;
            } else if (arg == "--data-dir") {
                options.dataDir = value;
            } else {
                // Only --console-command gets here, being the one flag of takesValue without a
                // branch above.
                options.consoleCommands.push_back({1, value});
            }
        } else {
            // Arguments that match no flag land here in their order, a misspelled flag included;
            // none is reported as an error by this function.
            gameParameters.push_back(utf8ToWide(arg));
        }
    }
    // These checks wait for the end of the loop so that --most-speed 2 --fixed-step 0.02 works in
    // either order. In a fresh record a step of 0 means that the flag was not given, because
    // accepted steps lie above 0.
    if (options.mostSpeed > 0 && options.fixedStep <= 0) {
        error = "--most-speed needs --fixed-step: it paces runs on a fixed step only";
        return false;
    }
    if (options.awaitedRequests > 0 && options.fixedStep <= 0) {
        error = "--await-service needs --fixed-step: a frame that waits is one of a run on a fixed step";
        return false;
    }
    if (options.drawOnlyShots && !options.headless) {
        error = "--draw-only-shots needs --headless: a window shows every frame";
        return false;
    }
    if (!options.paceWith.empty() && options.fixedStep <= 0) {
        error = "--pace-from needs --fixed-step: it compares the frames of runs on a fixed step";
        return false;
    }
    return true;
}
