#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "support/TempFolder.h"

// The built web service (zarvok-web) run as its own process on 127.0.0.1 with a port the system picks and a
// fresh database in a temporary folder, which it runs in; stopped at the end of the test. Its log goes to a file.
class WebServiceProcess {
public:
    explicit WebServiceProcess(std::vector<std::string> extra = {});
    // The service as its start script runs it: with no options but the extra ones, so on its default port, its
    // database in the folder it runs in. `launcher` is a command (with its arguments) that runs it, as one that enters
    // a network namespace.
    struct Defaults {};
    WebServiceProcess(Defaults, std::vector<std::string> launcher, const std::vector<std::string>& extra = {});
    ~WebServiceProcess();
    WebServiceProcess(const WebServiceProcess&) = delete;
    WebServiceProcess& operator=(const WebServiceProcess&) = delete;

    // 0 when the service did not come up.
    int port() const { return boundPort; }
    std::u16string address() const;
    std::string log() const;
    // The database file the service writes.
    std::string database() const;

    // A plain request: the status (0 when no reply came) and the body of a successful one.
    struct Reply {
        long status;
        std::string body;
    };
    Reply get(const std::string& path) const;
    // Sends the signal and waits (bounded) for the service to end: its exit status, or -1 when a signal ended it
    // or it did not end.
    int stop(int signal);
    Reply post(const std::string& path, const std::string& contentType, const std::string& body) const;

private:
    // The wall-clock limits of a service the test starts: far more than a request takes on the busiest machine.
    static constexpr int kRoomySeconds = 600;
    // Starts the command in the folder; the port it says it listens on, 0 when it did not come up.
    void spawn(std::vector<std::string> args);

    TempFolder folder;
    pid_t pid = -1;
    int boundPort = 0;
};
