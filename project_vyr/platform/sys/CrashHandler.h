#pragma once

// Installs the handler of fatal signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT): it writes the signal and
// a backtrace to the crash-dump file, leaves a copy of the log beside it (when the engine's logger exists)
// and then lets the signal end the process. Call once the user data folder is known.
void installCrashHandler();
