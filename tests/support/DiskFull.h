#pragma once
#include <signal.h>
#include <sys/resource.h>

#include <cstdint>

// Makes the disk look full to this process while it lives: no regular file may grow beyond `bytes` (writes past
// that fail, as on a full disk), through the file-size limit, which needs no privileges. The signal the limit
// raises is ignored, so the writes fail instead of ending the process. Pipes and terminals are not affected.
class DiskFull {
public:
    explicit DiskFull(uint64_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &before);
        previousHandler = ::signal(SIGXFSZ, SIG_IGN);
        const rlimit cap{bytes, before.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &cap);
    }
    ~DiskFull()
    {
        ::setrlimit(RLIMIT_FSIZE, &before);
        ::signal(SIGXFSZ, previousHandler);
    }
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;

private:
    rlimit before{};
    sighandler_t previousHandler = SIG_DFL;
};
