/*
 * Asks the port's limiter first and the address's only if that one agrees.
 */
#include "AddressRateLimiter.h"

AddressRateLimiter::AddressRateLimiter(const Rates& rates, size_t maxSources)
    : ports(rates.portRate, rates.portBurst, maxSources), addresses(rates.addressRate, rates.addressBurst, maxSources)
{}

bool AddressRateLimiter::allow(uint32_t address, uint16_t port, double now)
{
    // The port fills the low 16 bits, so each address and port has its own key.
    return ports.allow(uint64_t(address) << 16 | port, now) && addresses.allow(address, now);
}
