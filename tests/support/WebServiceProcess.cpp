#include "support/WebServiceProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "core/ByteBuffer.h"
#include "core/TextUtils.h"
#include "platform/http/HttpTransfer.h"

extern char** environ;

namespace {

// Reads the service's first line ("listening on 127.0.0.1:PORT"), for as long as the service takes to open its
// database and get there: its end closes the pipe. A disk that other work keeps busy makes the database's first
// writes slow, not the service's start fail.
int readPort(int fd)
{
    std::string line;
    pollfd p{fd, POLLIN, 0};
    while (line.find('\n') == std::string::npos && ::poll(&p, 1, -1) > 0) {
        char c[256];
        const ssize_t n = ::read(fd, c, sizeof c);
        if (n <= 0) {
            break;
        }
        line.append(c, static_cast<size_t>(n));
    }
    const size_t colon = line.rfind(':');
    return line.rfind("listening on ", 0) == 0 && colon != std::string::npos ? std::atoi(line.c_str() + colon + 1) : 0;
}

}  // namespace

WebServiceProcess::WebServiceProcess(std::vector<std::string> extra)
{
    // The service's own wall-clock limits on a request (its sending, its answer, its wait for the database) are
    // given the room a starved machine needs: a report of several megabytes, sent by a program that shares its
    // cores with other test runs, reaches the service's checks however slowly it comes. A test of such a limit
    // gives its own, which comes later and counts.
    std::vector<std::string> args = {std::string(VYR_TEST_BIN_DIR) + "/zarvok-web",
                                     "--port",
                                     "0",
                                     "--database",
                                     database(),
                                     "--request-seconds",
                                     std::to_string(kRoomySeconds),
                                     "--database-wait-ms",
                                     std::to_string(kRoomySeconds * 1000)};
    args.insert(args.end(), extra.begin(), extra.end());
    spawn(std::move(args));
}

WebServiceProcess::WebServiceProcess(Defaults, std::vector<std::string> launcher, const std::vector<std::string>& extra)
{
    launcher.push_back(std::string(VYR_TEST_BIN_DIR) + "/zarvok-web");
    launcher.insert(launcher.end(), extra.begin(), extra.end());
    spawn(std::move(launcher));
}

void WebServiceProcess::spawn(std::vector<std::string> args)
{
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    int out[2];
    if (::pipe(out) != 0) {
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string errors = (folder.path / "log.txt").string();
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addchdir_np(&actions, folder.path.c_str());
    if (posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    boundPort = pid > 0 ? readPort(out[0]) : 0;
    ::close(out[0]);
}

WebServiceProcess::~WebServiceProcess()
{
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
}

int WebServiceProcess::stop(int signal)
{
    // A service that never started, or has been stopped, has no process: a pid of -1 would signal every process.
    if (pid <= 0) {
        return -1;
    }
    ::kill(pid, signal);
    int status = 0;
    pid_t ended = 0;
    for (int tries = 0; tries < 2000 && (ended = ::waitpid(pid, &status, WNOHANG)) == 0; ++tries) {
        ::poll(nullptr, 0, 10);
    }
    if (ended != pid) {
        return -1;
    }
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::u16string WebServiceProcess::address() const { return widen("http://127.0.0.1:" + std::to_string(boundPort)); }

// The service's default name, so that the service started with its defaults writes it too.
std::string WebServiceProcess::database() const { return (folder.path / "zarvok-web.sqlite").string(); }

std::string WebServiceProcess::log() const { return readFile(folder.path / "log.txt"); }

WebServiceProcess::Reply WebServiceProcess::get(const std::string& path) const { return post(path, "", ""); }

WebServiceProcess::Reply WebServiceProcess::post(const std::string& path, const std::string& contentType,
                                                 const std::string& body) const
{
    HttpTransfer::initialiseLibrary();
    HttpTransfer t;
    t.url = "http://127.0.0.1:" + std::to_string(boundPort) + path;
    t.body.assign(body.begin(), body.end());
    if (!contentType.empty()) {
        t.headers = {"Content-Type: " + contentType, "Expect:"};
    }
    ByteBuffer reply;
    const HttpTransfer::Outcome o = t.perform(reply);
    return {o.status, std::string(reinterpret_cast<const char*>(reply.data()), reply.size())};
}
