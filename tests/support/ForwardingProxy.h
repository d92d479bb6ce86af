#pragma once
#include <string>
#include <thread>
#include <vector>

// A small HTTP proxy on 127.0.0.1 (a port the system picks) in front of a service on loopback, as an HTTPS proxy
// stands in front of the web service: it connects to the service from its own address, passes the bytes both ways
// as they come, and adds an "X-Forwarded-For" line naming the client's address after the client's own headers. It
// serves on a thread of its own until it is destroyed.
class ForwardingProxy {
public:
    ForwardingProxy(int servicePort, const std::string& ownAddress);
    ~ForwardingProxy();
    ForwardingProxy(const ForwardingProxy&) = delete;
    ForwardingProxy& operator=(const ForwardingProxy&) = delete;

    // 0 when it could not listen.
    int port() const { return listenPort; }

private:
    struct Relay {
        int client = -1;
        int service = -1;
        std::string clientAddress;
        // The client's bytes until its headers are whole, then nothing: the rest passes as it comes.
        std::string head;
        bool headersSent = false;
        bool clientDone = false;
    };
    void run();
    void accept();
    void fromClient(Relay& r);
    // False when the service has closed the connection.
    bool fromService(Relay& r);

    int servicePort;
    std::string ownAddress;
    int listener = -1;
    int listenPort = 0;
    int stopPipe[2] = {-1, -1};
    std::vector<Relay> relays;
    std::thread serving;
};
