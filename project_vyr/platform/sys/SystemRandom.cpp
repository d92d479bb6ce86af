#include "platform/sys/SystemRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <random>

uint32_t systemRandom32()
{
    uint32_t value = 0;
    ssize_t got = -1;
    do {
        got = ::getrandom(&value, sizeof value, 0);
    } while (got < 0 && errno == EINTR);
    if (got == ssize_t(sizeof value)) {
        return value;
    }
    // Without getrandom (very old kernels) the C++ library's device source still draws from the system.
    std::random_device device;
    return uint32_t(device());
}
