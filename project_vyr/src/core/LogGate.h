#pragma once
#include <functional>
#include <string_view>

// Keeps the lines that outside input causes to the limit of whoever handles that input: while a gate stands (for
// as long as a peer's message is run), every line the program logs is first offered to it, and a line it refuses
// is not written. Gates nest; the innermost one decides. Each thread has its own gates.
class LogGate {
public:
    // Whether a line under the label (empty for a line without one) may be written now.
    using Admit = std::function<bool(std::u16string_view label)>;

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
