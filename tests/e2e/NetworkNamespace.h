#pragma once
// A network namespace of the test's own, for programs that talk over a local network without meeting other runs.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ProgramFixture.h"

// A new user and network namespace whose loopback is up and is the route for every address (broadcasts
// included), held open by a waiting process; it ends with that process.
class NetworkNamespace {
public:
    NetworkNamespace()
    {
        int out[2];
        if (pipe(out) != 0) {
            return;
        }
        const char* setUp =
            "ip link set lo up && ip route add default dev lo src 127.0.0.1 && echo ready && exec sleep 3600";
        std::vector<std::string> args = {"unshare", "--user", "--map-root-user", "--net", "sh", "-c", setUp};
        std::vector<char*> argv = argumentList(args);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (posix_spawnp(&pid, "unshare", &actions, nullptr, argv.data(), environ) != 0) {
            pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        pollfd wanted{out[0], POLLIN, 0};
        char line[16] = {};
        ready = pid > 0 && poll(&wanted, 1, kSetUpLimitMs) == 1 && read(out[0], line, sizeof line - 1) > 0 &&
                std::string(line).starts_with("ready");
        close(out[0]);
        if (!ready) {
            reason = "this system lets no test make its own network namespace (unshare --user --net)";
            return;
        }
        // The programs enter the namespace with nsenter: it must be there and allowed to.
        ready = entersAtAll();
        if (!ready) {
            reason = "this system lets no test enter its own network namespace (nsenter)";
        }
    }
    ~NetworkNamespace()
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    NetworkNamespace(const NetworkNamespace&) = delete;
    NetworkNamespace& operator=(const NetworkNamespace&) = delete;

    // The command that runs a program inside.
    std::vector<std::string> launcher() const
    {
        return {"nsenter", "--preserve-credentials", "--user", "--net", "--target", std::to_string(pid)};
    }

    // Whether the command runs inside and exits 0.
    bool run(const std::vector<std::string>& command) const
    {
        std::vector<std::string> args = launcher();
        args.insert(args.end(), command.begin(), command.end());
        std::vector<char*> argv = argumentList(args);
        pid_t child = -1;
        if (posix_spawnp(&child, "nsenter", nullptr, nullptr, argv.data(), environ) != 0) {
            return false;
        }
        int status = 0;
        return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    // The process that holds the namespace open, whose /proc/PID/ns files a process can enter it by.
    pid_t holder() const { return pid; }

    bool ready = false;
    // Why the namespace is not ready.
    std::string reason;

private:
    // Whether `true` runs inside and exits 0.
    bool entersAtAll() const { return run({"true"}); }

    static constexpr int kSetUpLimitMs = 20'000;
    pid_t pid = -1;
};
