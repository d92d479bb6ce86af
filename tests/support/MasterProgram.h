#pragma once
// The master server program for tests, started on an ephemeral loopback port, its standard output read
// through a pipe.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

class MasterProgram {
public:
    // How long the program may stay quiet while a line is awaited: a safety net, as it writes its lines within
    // moments on any machine, however busy.
    static constexpr int kQuietLimitMs = 60000;

    static std::string builtProgram() { return std::string(VYR_TEST_BIN_DIR) + "/zarvok-master"; }

    // Starts the program (looked up on the PATH when it names no folder, as a launcher that runs the master server
    // with the options); its output to the stream (1 standard output, 2 standard error) is read into the log.
    explicit MasterProgram(const std::string& program = builtProgram(),
                           std::vector<std::string> options = {"--port", "0", "--bind", "127.0.0.1"}, int stream = 1)
    {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], stream);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<std::string> args = {program};
        args.insert(args.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        output = fds[0];
    }
    ~MasterProgram()
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        close(output);
    }

    // Reads what the program wrote next into the log; false when it stayed quiet for the wait (in milliseconds) or
    // ended. A wait of 0 only takes what is there, so that a busy program never blocks on a full pipe.
    bool readMore(int waitMs = kQuietLimitMs)
    {
        pollfd wanted{output, POLLIN, 0};
        char chunk[4096];
        if (poll(&wanted, 1, waitMs) != 1) {
            return false;
        }
        const ssize_t n = read(output, chunk, sizeof chunk);
        if (n > 0) {
            log.append(chunk, static_cast<size_t>(n));
        }
        return n > 0;
    }

    // Reads output until the text appears or the program goes quiet; the output so far.
    const std::string& readUntil(const std::string& text)
    {
        while (log.find(text) == std::string::npos && readMore()) {
        }
        return log;
    }

    uint16_t port()
    {
        readUntil("\n");
        const size_t colon = log.find(':');
        return colon == std::string::npos ? 0 : static_cast<uint16_t>(std::stoul(log.substr(colon + 1)));
    }

    // Reads the output to its end, then the wait status of a program that ends by itself.
    int finish()
    {
        while (readMore()) {
        }
        int status = -1;
        waitpid(pid, &status, 0);
        pid = -1;
        return status;
    }

    // The signal (SIGTERM unless another is given), then the wait status.
    int stop(int signal = SIGTERM)
    {
        // A program that did not start, or has been stopped, has no process: a pid of -1 would signal every process.
        if (pid <= 0) {
            return -1;
        }
        kill(pid, signal);
        int status = -1;
        waitpid(pid, &status, 0);
        pid = -1;
        readUntil("event=shutdown");
        return status;
    }

    // The program's resident memory in KiB, as the system counts it; 0 when it cannot be read.
    uint64_t residentKiB() const
    {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("VmRSS:")) {
                return std::stoull(line.substr(6));
            }
        }
        return 0;
    }

    std::string log;

private:
    pid_t pid = -1;
    int output = -1;
};
