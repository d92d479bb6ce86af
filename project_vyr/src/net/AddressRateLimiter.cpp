/*
 * Passes each datagram through its port's limiter, then its address's, and falls back on the
 * repeat limiter only for ports noted in turnedAway.
 */
#include "net/AddressRateLimiter.h"

AddressRateLimiter::AddressRateLimiter(const Rates& rates, size_t maxSources)
    : ports(rates.portRate, rates.portBurst, maxSources),
      addresses(rates.addressRate, rates.addressBurst, maxSources),
      repeats(2 * rates.addressRate, 2 * rates.addressBurst, maxSources),
      turnedAway(kRememberedAddresses, kRememberedPorts)
{}

bool AddressRateLimiter::allow(uint32_t address, uint16_t port, double now)
{
    // The port fills the low 16 bits, so no two pairs share a key.
    if (!ports.allow(uint64_t(address) << 16 | port, now)) {
        return false;
    }
    if (addresses.allow(address, now) || (turnedAway.contains(address, port) && repeats.allow(address, now))) {
        return true;
    }
    turnedAway.note(address, port);
    return false;
}
