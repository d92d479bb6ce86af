/*
 * Builds the service's settings from the command line, starting from the struct's defaults and the
 * configured master server. Options come as name and value pairs; a table maps each name to a
 * function that both stores the value and says whether it is acceptable. The first unknown name,
 * missing value or refused value ends the parse with a message in `error` and no settings, so a
 * half-filled set never reaches the caller.
 */
#include "WebServiceSettings.h"

#include <charconv>
#include <cstring>
#include <functional>
#include <map>

#include "ConfiguredMasterServer.h"
#include "TrustedProxies.h"
#include "core/TextUtils.h"
#include "net/NetAddress.h"
#include "online/NetTestReply.h"

namespace {

// The whole text must be the number: "80x" stops at the x and fails, as do empty text and a value
// too large for T. In base 16 a "0x" prefix fails too, since parsing stops after the 0. A minus
// sign passes for signed types, so callers check the range.
template <class T>
bool number(const std::string& text, T& into, int base = 10)
{
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, into, base);
    return error == std::errc() && at == end;
}

// An address the games read as it stands, "a.b.c.d:port" and nothing more; a game ignores any other, and with it
// every internet game.
bool masterServerAddress(const std::string& text)
{
    const std::u16string wide = utf8ToWide(text);
    const auto address = NetTestReply::parseAddress(wide);
    // Writing the parsed address out again and comparing refuses any spelling the parser tolerates
    // but toString() would write differently.
    return address && NetAddress(address->ip, address->port).toString() == wide;
}

}  // namespace

std::optional<WebServiceSettings> WebServiceSettings::fromArguments(int argc, char** argv, std::string& error)
{
    WebServiceSettings s;
    // A configured address the games could not read names none, as an unreadable one given by hand is refused.
    s.masterServer = configuredMasterServer();
    if (!masterServerAddress(s.masterServer)) {
        s.masterServer.clear();
    }
    // The functions write into `s` before they check, so after a refusal it may hold the bad
    // value; it is then discarded.
    const std::map<std::string, std::function<bool(const std::string&)>> options = {
        {"--bind",
         [&](const std::string& v) {
             s.bindAddress = v;
             return !v.empty();
         }},
        {"--port", [&](const std::string& v) { return number(v, s.port) && s.port >= 0 && s.port <= 65535; }},
        {"--database",
         [&](const std::string& v) {
             s.database = v;
             return !v.empty();
         }},
        {"--master-server",
         [&](const std::string& v) {
             s.masterServer = v;
             // An empty value is allowed and clears the configured address; the network test then
             // names no master server.
             return v.empty() || masterServerAddress(v);
         }},
        {"--score-check-value", [&](const std::string& v) { return number(v, s.scoreCheckValue, 16); }},
        {"--career-check-value", [&](const std::string& v) { return number(v, s.careerCheckValue, 16); }},
        {"--requests-per-minute",
         [&](const std::string& v) { return number(v, s.requestsPerMinute) && s.requestsPerMinute > 0; }},
        {"--request-seconds",
         [&](const std::string& v) { return number(v, s.requestSeconds) && s.requestSeconds > 0; }},
        {"--connections-per-address",
         [&](const std::string& v) { return number(v, s.connectionsPerAddress) && s.connectionsPerAddress > 0; }},
        {"--connections-per-network",
         [&](const std::string& v) { return number(v, s.connectionsPerNetwork) && s.connectionsPerNetwork > 0; }},
        {"--connections", [&](const std::string& v) { return number(v, s.connections) && s.connections > 0; }},
        {"--trusted-proxy",
         [&](const std::string& v) {
             // Repeating this option adds another proxy, whereas repeating any other replaces its
             // earlier value.
             s.trustedProxies.push_back(v);
             return TrustedProxies::isAddress(v);
         }},
        {"--database-wait-ms",
         [&](const std::string& v) {
             return number(v, s.storeLimits.busyMilliseconds) && s.storeLimits.busyMilliseconds >= 0;
         }},
        {"--crash-reports-kept",
         [&](const std::string& v) { return number(v, s.storeLimits.crashReports) && s.storeLimits.crashReports > 0; }},
        {"--crash-bytes-kept",
         [&](const std::string& v) { return number(v, s.storeLimits.crashBytes) && s.storeLimits.crashBytes > 0; }},
    };
    // With "--port 80 --bind", argc is 4: at i = 3 the value would be argv[4], so the bound is
    // checked before it is read.
    for (int i = 1; i < argc; i += 2) {
        const auto option = options.find(argv[i]);
        if (option == options.end() || i + 1 >= argc) {
            error = std::string("unknown option or missing value: ") + argv[i];
            return std::nullopt;
        }
        if (!option->second(argv[i + 1])) {
            error = std::string("bad value for ") + argv[i];
            return std::nullopt;
        }
    }
    return s;
}
