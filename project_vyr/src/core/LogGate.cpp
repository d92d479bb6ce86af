#include "core/LogGate.h"

#include <utility>

thread_local LogGate* LogGate::innermost = nullptr;
thread_local int LogGate::GameLines::depth = 0;

LogGate::LogGate(Admit admitLine) : admit(std::move(admitLine)), outer(innermost) { innermost = this; }

LogGate::~LogGate() { innermost = outer; }

bool LogGate::admits(std::u16string_view label)
{
    LogGate* gate = innermost;
    if (!gate || !gate->admit || gate->deciding) {
        return true;
    }
    if (gate->passing) {
        gate->passing = false;
        return true;
    }
    gate->deciding = true;
    const bool admitted = gate->admit(label, GameLines::depth > 0);
    gate->deciding = false;
    return admitted;
}

void LogGate::passNext()
{
    if (innermost) {
        innermost->passing = true;
    }
}
