#pragma once
#include <functional>
#include <string_view>

// Keeps the lines that outside input causes to the limit of whoever handles that input: while a gate stands (for
// as long as a peer's message is run), every line the program logs is first offered to it, and a line it refuses
// is not written. Gates nest; the innermost one decides. Each thread has its own gates.
class LogGate {
public:
    // Whether a line under the label (empty for a line without one) may be written now; `gameLine` when the line is
    // the game's account of what it shows (see GameLines).
    using Admit = std::function<bool(std::u16string_view label, bool gameLine)>;

    // While one stands, the lines written are the game's account of what this machine shows (its waves, its end):
    // lines that an ordinary game writes, which a gate holds back only past what a game writes.
    class GameLines {
    public:
        GameLines() { ++depth; }
        ~GameLines() { --depth; }
        GameLines(const GameLines&) = delete;
        GameLines& operator=(const GameLines&) = delete;

    private:
        friend class LogGate;
        static thread_local int depth;
    };

    // A gate without `admit` lets every line pass.
    explicit LogGate(Admit admit);
    ~LogGate();
    LogGate(const LogGate&) = delete;
    LogGate& operator=(const LogGate&) = delete;

    // Whether a line under the label may be written: always without a gate, and for the lines written while the gate
    // decides (the summaries of what it held back) and the one line its caller admitted itself (see passNext).
    static bool admits(std::u16string_view label);
    // The caller counted its next line against the same limit itself: that line passes the gate uncounted.
    static void passNext();

private:
    Admit admit;
    LogGate* outer;
    bool deciding = false;
    bool passing = false;

    static thread_local LogGate* innermost;
};
