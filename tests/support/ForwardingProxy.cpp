/*
 * Relays TCP connections between clients and a loopback service on one thread. Once the
 * constructor has started it, that thread alone works on the relays, so they need no lock. Each
 * pass passes on what is ready on either side, drops the relays whose service side has ended and
 * only then takes a new client. A byte in the stop pipe ends the loop, and the destructor joins
 * the thread before it closes the sockets.
 */
#include "support/ForwardingProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace {

sockaddr_in loopback(const std::string& address, int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    ::inet_pton(AF_INET, address.c_str(), &a.sin_addr);
    a.sin_port = htons(static_cast<uint16_t>(port));
    return a;
}

// A send may take only part of the bytes, so the next one goes on from there. MSG_NOSIGNAL turns a
// closed peer into an error return instead of a SIGPIPE that would end the process.
void sendAll(int fd, const char* bytes, size_t size)
{
    for (size_t at = 0; at < size;) {
        const ssize_t n = ::send(fd, bytes + at, size - at, MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        at += static_cast<size_t>(n);
    }
}

}  // namespace

ForwardingProxy::ForwardingProxy(int servicePort, const std::string& ownAddress)
    : servicePort(servicePort), ownAddress(ownAddress)
{
    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a = loopback("127.0.0.1", 0);
    socklen_t length = sizeof a;
    // Port 0 lets the system pick, and getsockname reads the choice back. If a step fails, the
    // port stays 0 and no thread starts, hence the joinable check in the destructor.
    if (::pipe(stopPipe) != 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&a), length) != 0 ||
        ::listen(listener, 64) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &length) != 0) {
        return;
    }
    listenPort = ntohs(a.sin_port);
    serving = std::thread([this] { run(); });
}

ForwardingProxy::~ForwardingProxy()
{
    if (serving.joinable()) {
        [[maybe_unused]] const ssize_t written = ::write(stopPipe[1], "x", 1);
        serving.join();
    }
    for (const Relay& r : relays) {
        ::close(r.client);
        ::close(r.service);
    }
    for (int fd : {listener, stopPipe[0], stopPipe[1]}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

void ForwardingProxy::run()
{
    for (;;) {
        std::vector<pollfd> watched = {{stopPipe[0], POLLIN, 0}, {listener, POLLIN, 0}};
        for (const Relay& r : relays) {
            // Poll ignores a negative descriptor, so a finished client no longer wakes the loop,
            // yet relay i keeps its entries 2 + 2i and 3 + 2i.
            watched.push_back({r.clientDone ? -1 : r.client, POLLIN, 0});
            watched.push_back({r.service, POLLIN, 0});
        }
        if (::poll(watched.data(), watched.size(), -1) < 0 || watched[0].revents) {
            return;
        }
        // Relays are only added at the end and removed after the pass, so the watched entries stay in step.
        const size_t before = relays.size();
        for (size_t i = 0; i < before; ++i) {
            if (watched[2 + 2 * i].revents) {
                fromClient(relays[i]);
            }
            if (watched[3 + 2 * i].revents && !fromService(relays[i])) {
                ::close(relays[i].client);
                ::close(relays[i].service);
                relays[i].client = relays[i].service = -1;
            }
        }
        std::erase_if(relays, [](const Relay& r) { return r.service < 0; });
        if (watched[1].revents) {
            accept();
        }
    }
}

void ForwardingProxy::accept()
{
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    Relay r;
    r.client = ::accept4(listener, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
    if (r.client < 0) {
        return;
    }
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text);
    r.clientAddress = text;
    r.service = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Binding before connecting makes the service see this address as its peer; port 0 leaves the
    // port to the system.
    const sockaddr_in own = loopback(ownAddress, 0);
    const sockaddr_in service = loopback("127.0.0.1", servicePort);
    if (::bind(r.service, reinterpret_cast<const sockaddr*>(&own), sizeof own) != 0 ||
        ::connect(r.service, reinterpret_cast<const sockaddr*>(&service), sizeof service) != 0) {
        ::close(r.client);
        ::close(r.service);
        return;
    }
    relays.push_back(std::move(r));
}

void ForwardingProxy::fromClient(Relay& r)
{
    char buffer[65536];
    const ssize_t n = ::recv(r.client, buffer, sizeof buffer, 0);
    if (n <= 0) {
        // Only the sending direction is shut: the service sees the end of the request and can
        // still answer.
        r.clientDone = true;
        ::shutdown(r.service, SHUT_WR);
        return;
    }
    if (r.headersSent) {
        return sendAll(r.service, buffer, static_cast<size_t>(n));
    }
    r.head.append(buffer, static_cast<size_t>(n));
    const size_t end = r.head.find("\r\n\r\n");
    if (end != std::string::npos) {
        // The line goes between the last header's line end and the empty line: in "GET /
        // HTTP/1.1\r\nHost: a\r\n\r\n" the find gives 23 and the insert is at 25.
        r.head.insert(end + 2, "X-Forwarded-For: " + r.clientAddress + "\r\n");
        sendAll(r.service, r.head.data(), r.head.size());
        r.head.clear();
        r.headersSent = true;
    }
}

bool ForwardingProxy::fromService(Relay& r)
{
    char buffer[65536];
    const ssize_t n = ::recv(r.service, buffer, sizeof buffer, 0);
    if (n <= 0) {
        return false;
    }
    sendAll(r.client, buffer, static_cast<size_t>(n));
    return true;
}
