#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct sockaddr_storage;

#include "ServiceLog.h"
#include "ThrottledLog.h"
#include "TrustedProxies.h"

// The service's connections, served by one thread that waits on all of them (epoll) and a few workers. The loop
// accepts a connection and reads its request whole, headers and body, before any worker sees it, so a client
// that sends slowly holds a socket and a buffer but never a worker; a connection that has not delivered its
// request within the deadline is closed, and so is one whose answer is not taken within it. Each client (an IPv4
// address, an IPv6 /64) and each network may hold a few connections at once (a trusted proxy's connections count for
// the client it names, once their headers are in); when the loop holds all it may, the oldest connection still sending
// its request is closed to make room. The body bytes received are bounded per client and in all: past the
// bound the slowest sender is answered 503. A worker turns a request's bytes into its answer's (requests that may
// wait on something outside, such as a locked database, have workers of their own, so that they never hold up the
// others); the loop sends the answer and closes the connection. The lines strangers can cause (refusals, closes) are
// logged a few a minute each and the rest summed up, on the loop's clock; the service's own such lines join them.
class ConnectionLoop {
public:
    using Clock = std::chrono::steady_clock;
    struct Limits {
        // For reading a request whole, and again for sending its answer.
        int requestSeconds = 10;
        // Connections from one client at once (see clientOf).
        int connectionsPerClient = 8;
        // Connections from one network at once: an IPv4 /24, an IPv6 /64.
        int connectionsPerNetwork = 64;
        // All connections at once; fewer when the process may not open that many files.
        int connections = 4096;
        size_t headerBytes = 16384;
        // A longer body is read and thrown away: the request then reaches the worker without it.
        size_t bodyBytes = 1 << 20;
        // The body bytes all connections together hold as they arrive, and those of one client.
        size_t bufferedBytes = 64 << 20;
        size_t bufferedBytesPerClient = 16 << 20;
        int workers = 4;
        // Workers for the requests that may wait.
        int waitingWorkers = 4;
        // The proxies whose connections count for the client they name last in X-Forwarded-For, not for themselves.
        std::vector<std::string> trustedProxies;
    };
    struct Request {
        // The request line, the headers and the body as received (an "Expect: 100-continue" already answered is
        // taken out).
        std::string bytes;
        std::string address;
        int port = 0;
        // The client the request counts for (see clientOf).
        std::string client;
        // When the last of it came in.
        Clock::time_point arrived;
    };
    // Makes the whole answer to a request, on a worker thread.
    using Answer = std::function<std::string(const Request&)>;
    // Whether the request's answer may wait on something outside the service.
    using MayWait = std::function<bool(const Request&)>;

    // The clock is given so that tests can move it.
    ConnectionLoop(const Limits& limits, Answer answer, MayWait mayWait, const ServiceLog& log,
                   std::function<Clock::time_point()> now = Clock::now);
    ~ConnectionLoop();
    ConnectionLoop(const ConnectionLoop&) = delete;
    ConnectionLoop& operator=(const ConnectionLoop&) = delete;

    // Listens on the address and port (0: any free port); the port bound, or -1 when it could not.
    int bind(const std::string& address, int port);
    // Serves until stop().
    void run();
    // Safe from a signal handler.
    void stop();
    // The connections the loop holds at most: the limit, or fewer when the process may not open that many files.
    int capacity() const { return connectionCapacity; }
    // The client an address counts for, as a key: an IPv4 address itself (also when mapped into IPv6), an IPv6
    // address by its /64, all of which one subscriber is given and may send from.
    static std::string clientOf(const sockaddr_storage& address);
    // The network an address belongs to, as a key: its /24 for IPv4 (also when mapped into IPv6), its /64 for IPv6.
    static std::string networkOf(const sockaddr_storage& address);
    // The log of the lines strangers can cause, whose summaries the loop writes as their minutes pass.
    ThrottledLog& strangerLines() { return strangers; }

private:
    enum class Phase { Reading, Working, Writing };
    struct Connection {
        int fd = -1;
        // The address as the log names it, the client and the network it counts for.
        std::string address;
        std::string client;
        std::string network;
        int port = 0;
        // From a trusted proxy: the address, client and network are the proxy's until the headers name the client.
        bool proxied = false;
        // Whether the connection counts in its client's and network's shares.
        bool counted = false;
        Phase phase = Phase::Reading;
        Clock::time_point deadline;
        std::string in;
        // Where the body starts once the headers are in, and its length; a body over the limit is only counted.
        size_t bodyStart = std::string::npos;
        size_t bodyLength = 0;
        size_t bodyReceived = 0;
        // The body bytes held, counted against the budget, and since when the body has been coming in.
        size_t reserved = 0;
        Clock::time_point bodyBegan;
        std::string out;
        size_t sent = 0;
    };
    struct Finished {
        uint64_t id;
        std::string answer;
    };
    // What the connections of one client hold.
    struct Share {
        int connections = 0;
        size_t bytes = 0;
    };
    // The requests of one kind waiting for a worker.
    struct Queue {
        std::condition_variable queued;
        std::deque<std::pair<uint64_t, Request>> requests;
    };

    void accept();
    // Why a new connection may not be held (its answer is then 503), or null when it may; closes the oldest
    // connection still sending its request when the loop is full.
    const char* admit(const Connection& c);
    // Why the connection's client or network may hold no more connections, or null when it may.
    const char* overShare(const Connection& c) const;
    void count(Connection& c);
    // Counts a trusted proxy's connection for the client the headers name (the last line of X-Forwarded-For, when
    // there is one): false when the request is refused, with 400 when it names no client address.
    bool countClient(uint64_t id, Connection& c, const std::optional<std::string>& forwarded);
    // Takes the address, client and network of the connection from the socket address.
    static void place(Connection& c, const sockaddr_storage& address, socklen_t length);
    // Counts body bytes about to be kept against the budgets: false when the connection is refused for them.
    bool hold(uint64_t id, Connection& c, size_t bytes);
    // The connection still receiving its body that receives it most slowly (bytes per second since its body
    // began), counting `bytes` more for `id`.
    uint64_t slowestSender(uint64_t id, size_t bytes) const;
    void release(Connection& c);
    void serve(uint64_t id, Connection& c, uint32_t events);
    void receive(uint64_t id, Connection& c);
    // Reads the headers once they are in: false when the request is refused (its answer is then on its way).
    bool readHeaders(uint64_t id, Connection& c);
    void send(uint64_t id, Connection& c);
    void answerWith(uint64_t id, Connection& c, std::string answer);
    void close(uint64_t id);
    void closeOverdue();
    int waitMilliseconds() const;
    void collectFinished();
    void work(Queue& queue);
    void watch(uint64_t id, const Connection& c, uint32_t events);
    // Logs why the request is refused, within the kind's share of the log, and answers it.
    void refuse(uint64_t id, Connection& c, ThrottledLog::Kind kind, const std::string& why, std::string answer);
    double seconds() const;

    Limits limits;
    Answer answer;
    MayWait mayWait;
    std::function<Clock::time_point()> now;
    int connectionCapacity = 0;
    ThrottledLog strangers;
    const ThrottledLog::Kind refusedConnections;
    const ThrottledLog::Kind closedForNewcomers;
    const ThrottledLog::Kind refusedBodies;
    const ThrottledLog::Kind closedOverdue;
    const ThrottledLog::Kind refusedUnnamed;
    const ThrottledLog::Kind refusedLongHeaders;
    const ThrottledLog::Kind refusedEncodings;
    const ThrottledLog::Kind refusedLengths;
    const ThrottledLog::Kind refusedHeaderLines;
    TrustedProxies proxies;
    int listener = -1;
    int poller = -1;
    int wake = -1;
    std::atomic<bool> stopping{false};
    uint64_t nextId = 2;
    std::map<uint64_t, Connection> connections;
    std::map<std::string, Share> perClient;
    std::map<std::string, int> perNetwork;
    size_t reservedBytes = 0;

    std::mutex queueLock;
    Queue quick;
    Queue waiting;
    std::vector<Finished> finished;
    std::vector<std::thread> workers;
};
