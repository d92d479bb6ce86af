#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A one-connection-at-a-time TCP server on 127.0.0.1 with a port the system picks. It reads each request
// (headers, then as many body bytes as Content-Length says), keeps it, and answers it as told: with a fixed
// byte string, with a byte string followed by filler without end, or with nothing while it keeps the
// connection open until the client or the server goes; an answer may come only after a delay.
class LoopbackHttpServer {
public:
    struct Answer {
        enum Manner { Once, Endless, Silent };
        std::string bytes;
        Manner manner = Once;
        std::chrono::milliseconds delay{0};
    };

    // The connections are answered in turn; the last answer serves every later one.
    explicit LoopbackHttpServer(std::vector<Answer> answers);
    explicit LoopbackHttpServer(std::string answer, bool silent = false);
    ~LoopbackHttpServer();

    uint16_t port() const { return boundPort; }
    std::u16string address() const;
    // The last request received, whole.
    std::string lastRequest();
    // The connections answered so far, the one being answered included.
    int connections() const { return accepted.load(); }
    // Waits until at least `count` connections were taken (a connection queued behind a long answer is taken only
    // once that answer ends); false when the limit passed first.
    bool waitForConnections(int count, std::chrono::milliseconds limit);

    // An HTTP/1.1 answer with the status and body, closing the connection.
    static std::string reply(int status, const std::string& body);

private:
    void serve();
    void handle(int connection, const Answer& answer);
    void pourFiller(int connection);

    std::vector<Answer> answers;
    int listener = -1;
    uint16_t boundPort = 0;
    std::atomic<bool> stopping{false};
    std::atomic<int> accepted{0};
    std::mutex mutex;
    std::condition_variable taken;
    std::string received;
    std::thread worker;
};
