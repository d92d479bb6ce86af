#pragma once

// Installs the handler of fatal signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT): once the crash-dump file's
// place is known it writes the signal and a backtrace there and leaves a copy of the log beside it (when the
// engine's logger exists); then it lets the signal end the process. Call first thing.
void installCrashHandler();

// Where the handler writes from now on: the crash-dump path of the user data folder. Call once that folder is
// known (the command line may name it); until then a fatal signal ends the process without a dump.
void setCrashDumpPath();
