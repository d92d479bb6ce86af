// The web service as a whole program, reached without a proxy by one IPv6 client that sends each request from a new
// address of its /64, in a network namespace of the test's own where a whole /64 is local.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "NetworkNamespace.h"
#include "support/WebServiceProcess.h"

namespace {

constexpr int kServicePort = 8642;

sockaddr_in6 ipv6(const std::string& text, int port = 0)
{
    sockaddr_in6 a{};
    a.sin6_family = AF_INET6;
    a.sin6_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET6, text.c_str(), &a.sin6_addr);
    return a;
}

// Connections to the service inside the namespace, one from each address given, made by a child process that enters
// the namespace (a process with threads may not) and hands them back; -1 for one it could not make.
std::vector<int> connectionsFrom(const NetworkNamespace& network, const std::vector<std::string>& from,
                                 const std::string& to)
{
    std::vector<sockaddr_in6> sources;
    for (const std::string& address : from) {
        sources.push_back(ipv6(address));
    }
    const sockaddr_in6 service = ipv6(to, kServicePort);
    const std::string namespaces = "/proc/" + std::to_string(network.holder()) + "/ns/";
    const std::string user = namespaces + "user";
    const std::string net = namespaces + "net";
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0, pair) != 0) {
        return std::vector<int>(from.size(), -1);
    }
    const pid_t child = ::fork();
    if (child == 0) {
        const int userFile = ::open(user.c_str(), O_RDONLY);
        const int netFile = ::open(net.c_str(), O_RDONLY);
        const bool inside = ::setns(userFile, CLONE_NEWUSER) == 0 && ::setns(netFile, CLONE_NEWNET) == 0;
        for (const sockaddr_in6& source : sources) {
            const int fd = inside ? ::socket(AF_INET6, SOCK_STREAM, 0) : -1;
            // The addresses of a local route are bound as those of no interface.
            const int yes = 1;
            const bool made = fd >= 0 && ::setsockopt(fd, SOL_IPV6, IPV6_FREEBIND, &yes, sizeof yes) == 0 &&
                              ::bind(fd, reinterpret_cast<const sockaddr*>(&source), sizeof source) == 0 &&
                              ::connect(fd, reinterpret_cast<const sockaddr*>(&service), sizeof service) == 0;
            char control[CMSG_SPACE(sizeof(int))] = {};
            char made1 = made ? 1 : 0;
            iovec data{&made1, 1};
            msghdr message{};
            message.msg_iov = &data;
            message.msg_iovlen = 1;
            if (made) {
                message.msg_control = control;
                message.msg_controllen = sizeof control;
                cmsghdr* header = CMSG_FIRSTHDR(&message);
                header->cmsg_level = SOL_SOCKET;
                header->cmsg_type = SCM_RIGHTS;
                header->cmsg_len = CMSG_LEN(sizeof(int));
                *reinterpret_cast<int*>(CMSG_DATA(header)) = fd;
            }
            ::sendmsg(pair[1], &message, 0);
            if (fd >= 0) {
                ::close(fd);
            }
        }
        ::_exit(0);
    }
    ::close(pair[1]);
    std::vector<int> connections;
    for (size_t i = 0; i < from.size(); ++i) {
        char control[CMSG_SPACE(sizeof(int))] = {};
        char made = 0;
        iovec data{&made, 1};
        msghdr message{};
        message.msg_iov = &data;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        const bool received = child > 0 && ::recvmsg(pair[0], &message, MSG_CMSG_CLOEXEC) == 1 && made == 1;
        const cmsghdr* header = received ? CMSG_FIRSTHDR(&message) : nullptr;
        connections.push_back(header ? *reinterpret_cast<const int*>(CMSG_DATA(header)) : -1);
    }
    ::close(pair[0]);
    if (child > 0) {
        ::waitpid(child, nullptr, 0);
    }
    return connections;
}

// The status of the answer to a GET of the front page on the connection, which it closes; 0 when none came.
int statusOn(int fd)
{
    if (fd < 0) {
        return 0;
    }
    // A service that never closes the connection fails the test rather than holding it.
    const timeval bound{20, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
    const std::string request = "GET / HTTP/1.1\r\nHost: zvk\r\n\r\n";
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string reply;
    char buffer[4096];
    for (ssize_t n = ::recv(fd, buffer, sizeof buffer, 0); n > 0; n = ::recv(fd, buffer, sizeof buffer, 0)) {
        reply.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return reply.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(reply.c_str() + 9) : 0;
}

// An address of 2001:db8:9:N::/64 told apart by the number.
std::string inSlash64(unsigned network, unsigned number)
{
    char text[64];
    std::snprintf(text, sizeof text, "2001:db8:9:%x:%x:%x:0:%x", network, number, number * 7919 % 65536, number % 3);
    return text;
}

}  // namespace

// One client holds at most its eight connections at once, from whichever addresses of its /64; sixty requests from
// sixty addresses of one /64, one after another, spend its sixty a minute: a request from yet another of them is
// answered 429 and logged by its address, while a client of the next /64 is served.
TEST(WebServiceSlash64Run, OneIPv6ClientSendingFromManyAddressesOfItsSlash64HasOneAllowance)
{
    NetworkNamespace network;
    if (!network.ready) {
        GTEST_SKIP() << network.reason;
    }
    // Every address of 2001:db8:9::/48 is the namespace's own, as a subscriber's /64 is its.
    ASSERT_TRUE(network.run({"ip", "-6", "route", "add", "local", "2001:db8:9::/48", "dev", "lo"}));
    WebServiceProcess service(WebServiceProcess::Defaults{}, network.launcher(), {"--bind", "::"});
    ASSERT_EQ(service.port(), kServicePort) << service.log();
    const std::string to = "2001:db8:9:1::1";

    std::vector<std::string> holding;
    for (unsigned i = 1; i <= 9; ++i) {
        holding.push_back(inSlash64(0xb, i));
    }
    const std::vector<int> held = connectionsFrom(network, holding, to);
    EXPECT_EQ(statusOn(held.back()), 503) << service.log();
    for (size_t i = 0; i + 1 < held.size(); ++i) {
        ASSERT_GE(held[i], 0) << holding[i];
        ::close(held[i]);
    }

    const auto statusFrom = [&](const std::string& address) {
        return statusOn(connectionsFrom(network, {address}, to).front());
    };
    for (unsigned i = 1; i <= 60; ++i) {
        ASSERT_EQ(statusFrom(inSlash64(9, i)), 200) << inSlash64(9, i) << '\n' << service.log();
    }
    EXPECT_EQ(statusFrom(inSlash64(9, 61)), 429);
    EXPECT_EQ(statusFrom(inSlash64(0xa, 1)), 200) << service.log();
    EXPECT_NE(service.log().find("refused GET / from " + inSlash64(9, 61) + ": too many requests"), std::string::npos)
        << service.log();
}
