#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "core/DatagramEmulation.h"

// Sends one socket's datagrams as over a bad network: each is lost, or queued with its due time on the given
// clock (a duplicate gets a due time of its own) and handed to the sender by release() once due, in the order of
// the due times. Nothing waits: the socket releases whenever it sends or is asked for a datagram. The draws come
// from a generator of this emulator only, seeded from the settings' seed and `stream` (one per socket), so the
// same datagrams sent at the same clock readings meet the same fate.
class SendEmulator {
public:
    using Clock = std::function<double()>;  // seconds
    using Sender = std::function<void(const uint8_t* bytes, size_t length, uint32_t addressNet, uint16_t portNet)>;

    // Datagrams waiting beyond this many, or beyond this many bytes in all, are lost, so a long delay on a busy
    // socket cannot use memory unbounded.
    static constexpr size_t kMostWaiting = 4096;
    static constexpr size_t kMostWaitingBytes = 8 << 20;

    SendEmulator(const DatagramEmulation& settings, uint64_t stream, Clock clock);

    // Takes a datagram to send: lost, or queued once or twice.
    void submit(const uint8_t* bytes, size_t length, uint32_t addressNet, uint16_t portNet);
    // Hands every queued datagram that is due now to `send`, the earliest first.
    void release(const Sender& send);
    // Hands every queued datagram to `send`, due or not, the earliest first: what a closing socket still owes.
    void releaseAll(const Sender& send);

    size_t waiting() const { return queue.size(); }
    size_t waitingBytes() const { return queuedBytes; }
    uint64_t lost() const { return lostCount; }

private:
    struct Waiting {
        double due;
        uint32_t addressNet;
        uint16_t portNet;
        std::vector<uint8_t> bytes;
    };

    // A fraction 0 <= u < 1.
    double draw();
    // The time a copy sent now is due.
    double dueTime(double now);
    void queueCopy(double due, const uint8_t* bytes, size_t length, uint32_t addressNet, uint16_t portNet);
    // Hands the queued datagrams due by `time` to `send`.
    void releaseUntil(double time, const Sender& send);

    DatagramEmulation settings;
    Clock clock;
    uint64_t state;
    uint64_t lostCount = 0;
    size_t queuedBytes = 0;
    // Ordered by due time; copies due at the same time keep the order they were sent in.
    std::deque<Waiting> queue;
};
