#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

// A one-connection-at-a-time TCP server on 127.0.0.1 with a port the system picks. It reads each request
// (headers, then as many body bytes as Content-Length says), keeps it, and answers with a fixed byte string;
// with silent set it keeps the connection open and answers nothing until the server stops.
class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(std::string answer, bool silent = false);
    ~LoopbackHttpServer();

    uint16_t port() const { return boundPort; }
    std::u16string address() const;
    // The last request received, whole.
    std::string lastRequest();

    // An HTTP/1.1 answer with the status and body, closing the connection.
    static std::string reply(int status, const std::string& body);

private:
    void serve();
    void handle(int connection);

    std::string answer;
    bool silent;
    int listener = -1;
    uint16_t boundPort = 0;
    std::atomic<bool> stopping{false};
    std::mutex mutex;
    std::string received;
    std::thread worker;
};
