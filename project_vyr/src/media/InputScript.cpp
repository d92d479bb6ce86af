/*
 * Turns the text of an input script into actions filed under their frame numbers, and hands them
 * out frame by frame. Loading reads the whole file and passes it to the parser, which strips
 * comments and gives each remaining line to parseLine. That function checks the line and files one
 * to three entries, since a click or tap is spread over several simpler actions. The first bad
 * line ends the parse with an error, and the entries gathered so far are dropped.
 */
#include "media/InputScript.h"

#include <limits>
#include <sstream>

#include "core/FileStream.h"
#include "core/SystemUtils.h"
#include "core/TextUtils.h"

namespace {

// Exclusive upper bound: parseCode accepts 1 to 455.
constexpr int32_t kInputCodes = 456;
// The most notches one wheel action may turn.
constexpr int32_t kMostNotches = 100;

// Reads a line from left to right through one stream, so the order of the read calls is the order
// of the fields. After a failed read the stream stays failed, and the message names the field that
// was expected.
struct LineParser {
    std::istringstream in;
    std::string error;

    explicit LineParser(const std::string& line) : in(line) {}

    template <class T>
    bool read(T& value, const char* what)
    {
        if (!(in >> value)) {
            error = std::string("expected ") + what;
            return false;
        }
        return true;
    }

    // Takes what the earlier reads left of the line. Leading spaces are dropped, inner and
    // trailing ones stay, and nothing but spaces gives an empty string.
    std::string rest()
    {
        std::string text;
        std::getline(in, text);
        size_t start = text.find_first_not_of(' ');
        return start == std::string::npos ? std::string() : text.substr(start);
    }
};

bool parsePointer(LineParser& p, InputAction& action, bool withButton)
{
    if (!p.read(action.x, "x") || !p.read(action.y, "y")) {
        return false;
    }
    // The button is optional, so a failed extraction is no error here and means button 0. Without
    // withButton the code keeps its initial 0, which passes the range check below.
    if (withButton && !(p.in >> action.code)) {
        action.code = 0;
    }
    if (action.code < 0 || action.code > 2) {
        p.error = "mouse button must be 0, 1 or 2";
        return false;
    }
    return true;
}

bool parseCode(LineParser& p, InputAction& action)
{
    if (!p.read(action.code, "input code")) {
        return false;
    }
    if (action.code <= 0 || action.code >= kInputCodes) {
        p.error = "input code out of range";
        return false;
    }
    return true;
}

// "down|move|up <id> <x> <y>" of a touch into the action.
bool parseTouch(LineParser& p, InputAction& action)
{
    using K = InputAction::Kind;
    std::string phase;
    if (!p.read(phase, "down, move or up")) {
        return false;
    }
    if (phase != "down" && phase != "move" && phase != "up") {
        p.error = "expected down, move or up";
        return false;
    }
    // The kind is stored in the action itself, from where parseLine passes it on to its add
    // helper.
    action.kind = phase == "down" ? K::TouchDown : phase == "move" ? K::TouchMove : K::TouchUp;
    if (!p.read(action.code, "contact id") || !p.read(action.x, "x") || !p.read(action.y, "y")) {
        return false;
    }
    if (action.code < 0) {
        p.error = "negative contact id";
        return false;
    }
    return true;
}

// Parses one action line into the script's entries; false with p.error set on failure.
bool parseLine(LineParser& p, std::multimap<int64_t, InputAction>& out)
{
    int64_t frame = 0;
    std::string verb;
    if (!p.read(frame, "frame number") || !p.read(verb, "action")) {
        return false;
    }
    if (frame < 0) {
        p.error = "negative frame number";
        return false;
    }
    // Taps and clicks also act on the next frame, which must still be a frame number.
    if (frame == std::numeric_limits<int64_t>::max()) {
        p.error = "frame number out of range";
        return false;
    }
    using K = InputAction::Kind;
    InputAction a;
    // Files a copy of the shared action under the given kind and frame. It returns true so that
    // calls can be chained with && behind a parser: if the parser fails, nothing is filed.
    auto add = [&](int64_t at, K kind) {
        a.kind = kind;
        out.emplace(at, a);
        return true;
    };
    if (verb == "key") {
        std::string how;
        if (!parseCode(p, a) || !p.read(how, "down or up")) {
            return false;
        }
        if (how != "down" && how != "up") {
            p.error = "expected down or up";
            return false;
        }
        return add(frame, how == "down" ? K::KeyDown : K::KeyUp);
    }
    if (verb == "tap") {
        return parseCode(p, a) && add(frame, K::KeyDown) && add(frame + 1, K::KeyUp);
    }
    if (verb == "text") {
        a.text = utf8ToWide(p.rest());
        return add(frame, K::Text);
    }
    if (verb == "move") {
        return parsePointer(p, a, false) && add(frame, K::PointerMove);
    }
    if (verb == "down" || verb == "up") {
        // The move is filed before the button, so the pointer is already at x, y when the button
        // changes.
        return parsePointer(p, a, true) && add(frame, K::PointerMove) &&
               add(frame, verb == "down" ? K::PointerDown : K::PointerUp);
    }
    if (verb == "click") {
        // "10 click 5 6" files a move and a press at frame 10 and a release at frame 11, all three
        // with the same position and button.
        return parsePointer(p, a, true) && add(frame, K::PointerMove) && add(frame, K::PointerDown) &&
               add(frame + 1, K::PointerUp);
    }
    if (verb == "wheel") {
        if (!p.read(a.code, "notches")) {
            return false;
        }
        // Both signs are accepted, from -100 to 100, but a wheel action of 0 notches is refused.
        if (a.code == 0 || a.code < -kMostNotches || a.code > kMostNotches) {
            p.error = "notches out of range";
            return false;
        }
        return add(frame, K::Wheel);
    }
    if (verb == "touch") {
        return parseTouch(p, a) && add(frame, a.kind);
    }
    if (verb == "quit") {
        return add(frame, K::Quit);
    }
    p.error = "unknown action '" + verb + "'";
    return false;
}

}  // namespace

std::optional<InputScript> InputScript::parse(std::u16string_view text, std::u16string& error)
{
    InputScript script;
    int lineNumber = 0;
    for (const std::u16string& wide : splitLines(text)) {
        // Counted before blank and comment lines are skipped, so that the number in an error
        // matches the line in the file.
        ++lineNumber;
        std::string line = wideToUtf8(wide);
        // Everything from the first '#' is cut before the action is known, so a text action cannot
        // type that character. Without a '#', find returns npos and the whole line is kept.
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        LineParser p(line);
        if (!parseLine(p, script.actions)) {
            error = formatString(u"line %d: %s", lineNumber, p.error);
            return std::nullopt;
        }
    }
    return script;
}

std::optional<InputScript> InputScript::load(const std::u16string& path, std::u16string& error)
{
    FileStream file(path, FileStream::kRead);
    std::string bytes(file.getSize(), '\0');
    // A read that returns fewer bytes than the file's size counts as a failure, so half a script
    // is never parsed.
    if (!file.isOpen() || file.read(bytes.data(), file.getSize()) != int32_t(file.getSize())) {
        error = formatString(u"cannot read '%s' (%s)", path, file.failureText());
        return std::nullopt;
    }
    return parse(utf8ToWide(bytes), error);
}

std::vector<InputAction> InputScript::actionsAt(int64_t frame) const
{
    std::vector<InputAction> list;
    // A multimap keeps entries with equal keys in the order they were inserted, which is what
    // preserves the script order within a frame.
    auto [first, last] = actions.equal_range(frame);
    for (auto it = first; it != last; ++it) {
        list.push_back(it->second);
    }
    return list;
}

// The highest key comes last in the map. An empty script gives -1, which no action can have
// because negative frames are refused; a tap at frame 20 gives 21, the frame of its release.
int64_t InputScript::lastFrame() const { return actions.empty() ? -1 : actions.rbegin()->first; }
