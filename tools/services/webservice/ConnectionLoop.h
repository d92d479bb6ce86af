#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ServiceLog.h"

// The service's connections, served by one thread that waits on all of them (epoll) and a few workers. The loop
// accepts a connection and reads its request whole, headers and body, before any worker sees it, so a client
// that sends slowly holds a socket and a buffer but never a worker; a connection that has not delivered its
// request within the deadline is closed, and so is one whose answer is not taken within it. Each address may
// hold a few connections at once and the loop a bounded number in all, and the bodies being received are bounded
// together; more are answered 503 and closed. A
// worker turns a request's bytes into its answer's; the loop sends the answer and closes the connection.
class ConnectionLoop {
public:
    struct Limits {
        // For reading a request whole, and again for sending its answer.
        int requestSeconds = 10;
        int connectionsPerAddress = 8;
        int connections = 512;
        size_t headerBytes = 16384;
        // A longer body is read and thrown away: the request then reaches the worker without it.
        size_t bodyBytes = 1 << 20;
        // The bodies all connections together may be receiving; a request whose body does not fit beside the
        // others is answered 503.
        size_t bufferedBytes = 64 << 20;
        int workers = 4;
    };
    struct Request {
        // The request line, the headers and the body as received (an "Expect: 100-continue" already answered is
        // taken out).
        std::string bytes;
        std::string address;
        int port = 0;
    };
    // Makes the whole answer to a request, on a worker thread.
    using Answer = std::function<std::string(const Request&)>;

    ConnectionLoop(const Limits& limits, Answer answer, const ServiceLog& log);
    ~ConnectionLoop();
    ConnectionLoop(const ConnectionLoop&) = delete;
    ConnectionLoop& operator=(const ConnectionLoop&) = delete;

    // Listens on the address and port (0: any free port); the port bound, or -1 when it could not.
    int bind(const std::string& address, int port);
    // Serves until stop().
    void run();
    // Safe from a signal handler.
    void stop();

private:
    using Clock = std::chrono::steady_clock;
    enum class Phase { Reading, Working, Writing };
    struct Connection {
        int fd = -1;
        std::string address;
        int port = 0;
        Phase phase = Phase::Reading;
        Clock::time_point deadline;
        std::string in;
        // Where the body starts once the headers are in, and its length; a body over the limit is only counted.
        size_t bodyStart = std::string::npos;
        size_t bodyLength = 0;
        size_t bodyReceived = 0;
        // The part of the buffered bytes' budget the body holds.
        size_t reserved = 0;
        std::string out;
        size_t sent = 0;
    };
    struct Finished {
        uint64_t id;
        std::string answer;
    };

    void accept();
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
    void work();
    void watch(uint64_t id, const Connection& c, uint32_t events);

    Limits limits;
    Answer answer;
    const ServiceLog& log;
    int listener = -1;
    int poller = -1;
    int wake = -1;
    std::atomic<bool> stopping{false};
    uint64_t nextId = 2;
    std::map<uint64_t, Connection> connections;
    std::map<std::string, int> perAddress;
    size_t reservedBytes = 0;

    std::mutex queueLock;
    std::condition_variable queued;
    std::deque<std::pair<uint64_t, Request>> requests;
    std::vector<Finished> finished;
    std::vector<std::thread> workers;
};
