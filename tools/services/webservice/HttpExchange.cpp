/*
 * Reads a request already held in memory from front to back through one moving position, and
 * gathers each write in order into the string that answer() returns.
 */
#include "HttpExchange.h"

#include <algorithm>
#include <cstring>

ssize_t HttpExchange::read(char* ptr, size_t size)
{
    // With the position at the end, n is 0.
    const size_t n = std::min(size, request.size() - at);
    std::memcpy(ptr, request.data() + at, n);
    at += n;
    return static_cast<ssize_t>(n);
}

ssize_t HttpExchange::write(const char* ptr, size_t size)
{
    out.append(ptr, size);
    return static_cast<ssize_t>(size);
}

void HttpExchange::get_remote_ip_and_port(std::string& ip, int& remotePort) const
{
    ip = address;
    remotePort = port;
}

void HttpExchange::get_local_ip_and_port(std::string& ip, int& localPort) const
{
    ip.clear();
    localPort = 0;
}
