#pragma once
#include <functional>
#include <string_view>

// Keeps the lines that outside input causes to the limit of whoever handles that input: while a gate stands (for
// as long as a peer's message is run), every line the program logs is first offered to it, and a line it refuses
// is not written. Gates nest; the innermost one decides. A gate may carry a bound, a limit over all the lines of one
// source together (every peer of a network host): every line that the innermost gate lets through is then offered
// to the nearest bound outwards as well, whatever gates stand inside it, so that no line of that source reaches the
// log past it. Each thread has its own gates.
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

    // A gate that lets every line pass, past every bound outside it too: this program's own lines, a line already
    // judged, the last lines of a fatal error.
    struct Unbounded {};

    // A gate without `admit` lets every line pass (that the bound outside it admits); one with a `bound` offers it
    // every line it and the gates inside it let through.
    explicit LogGate(Admit admit, Admit bound = nullptr);
    explicit LogGate(Unbounded);
    ~LogGate();
    LogGate(const LogGate&) = delete;
    LogGate& operator=(const LogGate&) = delete;

    // Whether a line under the label may be written: always without a gate, and for the lines written while a gate
    // or a bound decides (the summaries of what it held back) and the one line its caller admitted itself (see
    // passNext).
    static bool admits(std::u16string_view label);
    // The caller counted its next line against the same limits, the bound's included, itself: that line passes the
    // innermost gate and the bound uncounted.
    static void passNext();

private:
    // Whether the innermost gate lets the line through.
    bool passes(std::u16string_view label);
    // Whether the nearest bound outwards from this gate admits the line (true when there is none, or an unbounded
    // gate stands first).
    bool withinBound(std::u16string_view label) const;

    Admit admit;
    Admit bound;
    bool unbounded = false;
    LogGate* outer;
    bool deciding = false;
    bool passing = false;

    static thread_local LogGate* innermost;
    // Bounds deciding now: the lines written meanwhile are a bound's own summaries.
    static thread_local int boundsDeciding;
};
