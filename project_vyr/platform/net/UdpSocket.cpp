/*
 * Wraps one IPv4 datagram socket and turns its errno failures into Winsock numbers through fail().
 * sendTo() goes straight to sendNow() or, with an emulator, through its queue, which drains back
 * into sendNow() on later sends, receives and close(). create() comes before the other socket
 * calls, since they work on the handle it stores.
 */
#include "platform/net/UdpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace {

sockaddr_in makeAddress(uint32_t addressNet, uint16_t portNet)
{
    // Zeroing clears the padding too. Port and address are stored without a byte swap because
    // callers pass them in network order.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = portNet;
    address.sin_addr.s_addr = addressNet;
    return address;
}

} // namespace

UdpSocket::~UdpSocket() { close(); }

bool UdpSocket::fail()
{
    // Must run right after the failing call, before another call can change errno. The constant
    // false lets callers write "|| fail()".
    error = winsockCodeOf(errno);
    return false;
}

bool UdpSocket::create()
{
    // Closing first keeps a repeated create() from leaking the old descriptor, and sends what the
    // emulator still holds through the old socket.
    close();
    handle = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    return handle >= 0 || fail();
}

bool UdpSocket::waitReadable(int milliseconds)
{
    pollfd wanted{handle, POLLIN, 0};
    // A time-out gives 0 and a signal -1, so both read as false. lastError() is not updated here,
    // and a negative time waits without limit.
    return ::poll(&wanted, 1, milliseconds) > 0 && (wanted.revents & POLLIN) != 0;
}

bool UdpSocket::setNonBlocking()
{
    // The present flags are read first so that setting O_NONBLOCK keeps the others.
    const int flags = ::fcntl(handle, F_GETFL, 0);
    return (flags >= 0 && ::fcntl(handle, F_SETFL, flags | O_NONBLOCK) == 0) || fail();
}

bool UdpSocket::setReceiveBufferSize(int bytes)
{
    return ::setsockopt(handle, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes) == 0 || fail();
}

bool UdpSocket::allowBroadcast()
{
    const int on = 1;
    return ::setsockopt(handle, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) == 0 || fail();
}

bool UdpSocket::bind(uint32_t addressNet, uint16_t portNet)
{
    const sockaddr_in address = makeAddress(addressNet, portNet);
    return ::bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 || fail();
}

bool UdpSocket::getBoundAddress(uint32_t& addressNet, uint16_t& portNet)
{
    sockaddr_in address{};
    socklen_t size = sizeof address;
    // After a bind to port 0 this is how the caller learns the port the system chose. On failure
    // the outputs stay unchanged.
    if (::getsockname(handle, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        return fail();
    }
    addressNet = address.sin_addr.s_addr;
    portNet = address.sin_port;
    return true;
}

void UdpSocket::close()
{
    if (handle >= 0) {
        if (emulator) {
            // Needs the handle still open, so it must come before the close below. The emulator
            // itself is kept and serves the socket again after another create().
            emulator->releaseAll(emulatedSender());
        }
        ::close(handle);
        handle = -1;
    }
}

bool UdpSocket::sendTo(const uint8_t* bytes, size_t length, uint32_t addressNet, uint16_t portNet)
{
    if (!emulator) {
        return sendNow(bytes, length, addressNet, portNet);
    }
    emulator->submit(bytes, length, addressNet, portNet);
    // Releasing right after the submit lets a datagram without delay go out within this same call.
    releaseDue();
    return true;
}

void UdpSocket::releaseDue()
{
    // While the socket is closed, queued datagrams stay queued instead of being spent on a bad
    // handle.
    if (emulator && handle >= 0) {
        emulator->release(emulatedSender());
    }
}

SendEmulator::Sender UdpSocket::emulatedSender()
{
    // The result of the send is dropped, but a failure still changes lastError(). The callback
    // holds this object's pointer, so it is made anew for each release and not stored.
    return [this](const uint8_t* bytes, size_t length, uint32_t addressNet, uint16_t portNet) {
        sendNow(bytes, length, addressNet, portNet);
    };
}

bool UdpSocket::sendNow(const uint8_t* bytes, size_t length, uint32_t addressNet, uint16_t portNet)
{
    const sockaddr_in address = makeAddress(addressNet, portNet);
    const ssize_t sent = ::sendto(handle, bytes, length, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&address),
                                  sizeof address);
    return sent >= 0 || fail();
}

int64_t UdpSocket::receiveFrom(uint8_t* buffer, size_t capacity, uint32_t& addressNet, uint16_t& portNet)
{
    releaseDue();
    sockaddr_in address{};
    socklen_t size = sizeof address;
    const ssize_t received =
        ::recvfrom(handle, buffer, capacity, 0, reinterpret_cast<sockaddr*>(&address), &size);
    if (received < 0) {
        // Overwrites any code left by a released send above, so -1 comes with the receive's own
        // error.
        fail();
        return -1;
    }
    addressNet = address.sin_addr.s_addr;
    portNet = address.sin_port;
    // A length of 0 is a valid empty datagram, not a failure; one longer than the capacity is cut
    // to fit.
    return received;
}

std::optional<uint32_t> UdpSocket::resolveIPv4(const std::string& host)
{
    addrinfo hints{};
    // Asking for IPv4 only is what makes the cast to sockaddr_in below valid.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (host.empty() || ::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) {
        return std::nullopt;
    }
    // The address is copied out before the list that holds it is freed.
    const uint32_t address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    ::freeaddrinfo(found);
    return address;
}

int UdpSocket::winsockCodeOf(int errnoValue)
{
    switch (errnoValue) {
    case EINTR: return 10004;
    case EBADF: return 10009;
    case EACCES:
    case EPERM: return 10013;
    case EFAULT: return 10014;
    case EINVAL: return 10022;
    case EMFILE:
    case ENFILE: return 10024;
    // EWOULDBLOCK has the same value on Linux, so a second case for it would not compile.
    case EAGAIN: return kWouldBlock;
    case EINPROGRESS: return 10036;
    case EALREADY: return 10037;
    case ENOTSOCK: return 10038;
    case EDESTADDRREQ: return 10039;
    case EMSGSIZE: return 10040;
    case EPROTOTYPE: return 10041;
    case ENOPROTOOPT: return 10042;
    case EPROTONOSUPPORT: return 10043;
    case EOPNOTSUPP: return 10045;
    case EAFNOSUPPORT: return 10047;
    case EADDRINUSE: return 10048;
    case EADDRNOTAVAIL: return 10049;
    case ENETDOWN: return 10050;
    case ENETUNREACH: return 10051;
    case ENETRESET: return 10052;
    case ECONNABORTED: return 10053;
    // An ICMP "port unreachable" for an earlier datagram: Linux says ECONNREFUSED, Winsock says WSAECONNRESET.
    case ECONNRESET:
    case ECONNREFUSED: return kConnectionReset;
    case ENOBUFS:
    case ENOMEM: return 10055;
    case EISCONN: return 10056;
    case ENOTCONN: return 10057;
    case ETIMEDOUT: return 10060;
    case EHOSTDOWN: return 10064;
    case EHOSTUNREACH: return 10065;
    // Unknown values stay as they are; the engine logs them as unknown codes.
    default: return errnoValue;
    }
}
