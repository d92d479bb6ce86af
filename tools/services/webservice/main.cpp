// The game's web service: scores, careers and crash reports over HTTP, stored in SQLite.
#include <chrono>
#include <csignal>
#include <iostream>
#include <stdexcept>

#include "WebService.h"

namespace {

constexpr char kUsage[] =
    "usage: zarvok-web [--bind 127.0.0.1] [--port 8642 (0: any free port)] [--database zarvok-web.sqlite]\n"
    "                  [--master-server a.b.c.d:port (default: the masterServer of the static configuration\n"
    "                  beside the program; \"\" for none)] [--requests-per-minute 60]\n"
    "                  [--request-seconds 10] [--connections-per-address 8] [--connections-per-network 64]\n"
    "                  [--connections 4096] [--trusted-proxy ADDRESS (may be repeated)]\n"
    "                  [--database-wait-ms 5000]\n"
    "                  [--crash-reports-kept 200] [--crash-bytes-kept 134217728]\n"
    "                  [--score-check-value hex] [--career-check-value hex]\n";

WebService* running = nullptr;

void stopOnSignal(int)
{
    if (running) {
        running->stop();
    }
}

int64_t steadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--help") {
        std::cout << kUsage;
        return 0;
    }
    std::string error;
    const std::optional<WebServiceSettings> settings = WebServiceSettings::fromArguments(argc, argv, error);
    if (!settings) {
        std::cerr << "zarvok-web: " << error << '\n' << kUsage;
        return 2;
    }
    try {
        WebService service(*settings, steadyMilliseconds);
        const int port = service.bind();
        if (port < 0) {
            std::cerr << "zarvok-web: cannot listen on " << settings->bindAddress << ':' << settings->port << std::endl;
            return 1;
        }
        // The handlers are in place before the service says it listens, so a stop that follows at once is clean.
        running = &service;
        std::signal(SIGINT, stopOnSignal);
        std::signal(SIGTERM, stopOnSignal);
        // A closed terminal ends the service as cleanly as a stop.
        std::signal(SIGHUP, stopOnSignal);
        std::cout << "listening on " << settings->bindAddress << ':' << port << std::endl;
        service.run();
        running = nullptr;
    } catch (const std::exception& e) {
        std::cerr << "zarvok-web: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}
