#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "UploadStore.h"
#include "appdata/ChecksumSettings.h"
#include "online/CrashReportLimits.h"

// What the web service is started with. The two check values must equal the game's; they are settings so
// that a host can change them together with the game's, and they are never logged.
struct WebServiceSettings {
    std::string bindAddress = "127.0.0.1";
    // 0 lets the system pick a free port (the program prints the one it got).
    int port = 8642;
    std::string database = "zarvok-web.sqlite";
    // The master server the network test names, "a.b.c.d:port"; empty leaves it out of the reply. Read from the
    // arguments, it is the static configuration's (where the master server listens by default) unless given.
    std::string masterServer;
    uint32_t scoreCheckValue = kScoreUploadCheckValue;
    uint32_t careerCheckValue = kProductChecksum;
    // Requests one client (an IPv4 address, an IPv6 /64) may make in a minute; more are answered with 429.
    int requestsPerMinute = 60;
    // The time a client has to send its request whole (headers and body), and again to take the answer.
    int requestSeconds = 10;
    // Connections one client (an IPv4 address, an IPv6 /64) may hold open at once; more are answered with 503.
    int connectionsPerAddress = 8;
    // Connections one network (an IPv4 /24, an IPv6 /64) may hold open at once; more are answered with 503.
    int connectionsPerNetwork = 64;
    // All connections at once (fewer when the process may not open that many files); when they are taken, the
    // oldest one still sending its request is closed for a new one.
    int connections = 4096;
    // The proxies (numeric addresses) whose connections count for the client they name last in X-Forwarded-For;
    // a request from one that names none there is refused with 400.
    std::vector<std::string> trustedProxies;
    // The busy wait for a database another process has locked (counted from when a request came in), and the
    // bounds of the stored crash reports.
    UploadStore::Limits storeLimits;
    // The largest crash report with room for the form around it (standard fields, part headers), so that a
    // report over its limits reaches the service's own check and is refused with its reason.
    size_t maxBodyBytes = kCrashReportMostBytes + (1u << 20);

    // Reads "--name value" options over the defaults; none when an option is unknown or its value is bad
    // (the text then says which).
    static std::optional<WebServiceSettings> fromArguments(int argc, char** argv, std::string& error);
};
