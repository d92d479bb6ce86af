#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/SendEmulator.h"

// A non-blocking IPv4 UDP socket over POSIX sockets. Addresses and ports are passed in network byte order,
// exactly as they lie in an IPv4 socket-address record. Failures are reported as Winsock-style error codes
// (10035 for "would block" and so on), so that the engine can name them in its log lines. For tests it can send
// through a SendEmulator, which imitates a bad network.
class UdpSocket {
public:
    static constexpr int kWouldBlock = 10035;
    static constexpr int kConnectionReset = 10054;

    UdpSocket() = default;
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // Each step returns false on failure; lastError() then holds the code.
    bool create();
    bool setNonBlocking();
    bool setReceiveBufferSize(int bytes);
    bool allowBroadcast();
    bool bind(uint32_t addressNet, uint16_t portNet);
    // The address the system bound the socket to.
    bool getBoundAddress(uint32_t& addressNet, uint16_t& portNet);
    // Datagrams the emulator still holds go out first, due or not, so that nothing sent is lost by closing.
    void close();
    bool isOpen() const { return handle >= 0; }

    // With an emulator, the datagram is handed to it and the call succeeds; a delayed datagram that then fails
    // to go out is lost, as the emulated network would lose it.
    bool sendTo(const uint8_t* bytes, size_t length, uint32_t addressNet, uint16_t portNet);
    // The length of the datagram received, or -1 (lastError() tells why; kWouldBlock when none is waiting).
    // Datagrams the emulator holds are sent first once they are due.
    int64_t receiveFrom(uint8_t* buffer, size_t capacity, uint32_t& addressNet, uint16_t& portNet);

    // Waits up to the time for a datagram to arrive; false on time-out or when a signal ended the wait.
    bool waitReadable(int milliseconds);

    int lastError() const { return error; }

    // From now on every datagram sent goes through the emulator.
    void emulate(std::unique_ptr<SendEmulator> sendEmulator) { emulator = std::move(sendEmulator); }
    const SendEmulator* getEmulator() const { return emulator.get(); }

    // The first IPv4 address of a host name or dotted address, in network byte order; none when it does not resolve.
    static std::optional<uint32_t> resolveIPv4(const std::string& host);
    // The Winsock code that corresponds to an errno value.
    static int winsockCodeOf(int errnoValue);

private:
    bool fail();
    bool sendNow(const uint8_t* bytes, size_t length, uint32_t addressNet, uint16_t portNet);
    void releaseDue();
    // Hands datagrams the emulator let go to the socket.
    SendEmulator::Sender emulatedSender();

    int handle = -1;
    int error = 0;
    std::unique_ptr<SendEmulator> emulator;
};
