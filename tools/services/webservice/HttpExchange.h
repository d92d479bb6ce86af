#pragma once
#include <httplib.h>

#include <string>

// One request handed to the HTTP library without a socket: the library reads the request's bytes, already
// received whole, and writes the answer into a string.
class HttpExchange : public httplib::Stream {
public:
    HttpExchange(const std::string& request, const std::string& address, int port)
        : request(request), address(address), port(port)
    {}

    const std::string& answer() const { return out; }

    bool is_readable() const override { return at < request.size(); }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& remotePort) const override;
    void get_local_ip_and_port(std::string& ip, int& localPort) const override;
    socket_t socket() const override { return INVALID_SOCKET; }

private:
    const std::string& request;
    size_t at = 0;
    std::string address;
    int port;
    std::string out;
};
