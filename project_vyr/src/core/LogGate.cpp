/*
 * Gates form a stack for each thread, linked through outer, and a log line is put to the top one.
 * It must get past that gate's own admit and then the nearest bound found walking outwards. The
 * destructor simply restores outer, so gates must end in reverse order of their construction, on
 * the thread that made them.
 */
#include "core/LogGate.h"

#include <utility>

thread_local LogGate* LogGate::innermost = nullptr;
thread_local int LogGate::boundsDeciding = 0;
thread_local int LogGate::GameLines::depth = 0;

LogGate::LogGate(Admit admitLine, Admit boundLine)
    : admit(std::move(admitLine)), bound(std::move(boundLine)), outer(innermost)
{
    innermost = this;
}

LogGate::LogGate(Unbounded) : unbounded(true), outer(innermost) { innermost = this; }

LogGate::~LogGate() { innermost = outer; }

bool LogGate::admits(std::u16string_view label)
{
    LogGate* gate = innermost;
    if (!gate || boundsDeciding > 0) {
        return true;
    }
    if (gate->passing) {
        // Cleared on use, so one passNext call covers a single line.
        gate->passing = false;
        return true;
    }
    return gate->passes(label) && gate->withinBound(label);
}

bool LogGate::passes(std::u16string_view label)
{
    if (!admit || deciding) {
        return true;
    }
    deciding = true;
    const bool admitted = admit(label, GameLines::depth > 0);
    deciding = false;
    return admitted;
}

bool LogGate::withinBound(std::u16string_view label) const
{
    // The walk starts at this gate, so its own bound comes before any further out.
    for (const LogGate* gate = this; gate; gate = gate->outer) {
        if (gate->unbounded) {
            return true;
        }
        if (gate->bound) {
            ++boundsDeciding;
            const bool admitted = gate->bound(label, GameLines::depth > 0);
            --boundsDeciding;
            return admitted;
        }
    }
    return true;
}

void LogGate::passNext()
{
    if (innermost) {
        innermost->passing = true;
    }
}
