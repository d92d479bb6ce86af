#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

// A connection to the service from a chosen loopback address, played by hand.
class RawClient {
public:
    RawClient(int port, const std::string& from = "127.0.0.1") : fd(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        ::inet_pton(AF_INET, from.c_str(), &a.sin_addr);
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
        a.sin_port = htons(static_cast<uint16_t>(port));
        connected = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~RawClient() { ::close(fd); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool send(const std::string& bytes)
    {
        return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // Whether the service has sent something or closed the connection, without waiting.
    bool answered() const
    {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0;
    }
    // What the service sent until it closed the connection, waiting at most a bounded time for the close.
    std::string reply()
    {
        std::string got;
        pollfd p{fd, POLLIN, 0};
        char buffer[4096];
        for (ssize_t n = 1; n > 0 && ::poll(&p, 1, 20000) > 0;) {
            n = ::recv(fd, buffer, sizeof buffer, 0);
            got.append(buffer, n > 0 ? static_cast<size_t>(n) : 0);
        }
        return got;
    }
    bool connected = false;

private:
    int fd;
};
