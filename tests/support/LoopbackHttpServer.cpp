/*
 * Serves prepared answers on the loopback address from one worker thread. The constructor opens
 * the listening socket, learns its port and starts serve, which takes one connection at a time,
 * counts it, picks its answer and lets handle read the request and reply. Waits for input are cut
 * into 20 ms polls that look at the stop flag, so that the destructor can join the thread. The
 * mutex guards the stored request and pairs with the condition variable to announce new
 * connections.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/TextUtils.h"

LoopbackHttpServer::LoopbackHttpServer(std::string answer, bool silent)
    : LoopbackHttpServer(std::vector<Answer>{{std::move(answer), silent ? Answer::Silent : Answer::Once}})
{}

LoopbackHttpServer::LoopbackHttpServer(std::vector<Answer> answers) : answers(std::move(answers))
{
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the system for a free one, which getsockname then writes back into this
    // structure.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    ::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listener, 8);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &length);
    boundPort = ntohs(a.sin_port);
    worker = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // The flag must come before the join, or the worker would never leave its loop; the socket is
    // closed only after the worker has stopped using it.
    stopping = true;
    worker.join();
    ::close(listener);
}

std::u16string LoopbackHttpServer::address() const { return widen("http://127.0.0.1:" + std::to_string(boundPort)); }

std::string LoopbackHttpServer::lastRequest()
{
    std::lock_guard<std::mutex> lock(mutex);
    return received;
}

std::string LoopbackHttpServer::reply(int status, const std::string& body)
{
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// Waits in short polls so that the destructor's stop flag is seen promptly.
static bool readable(int fd, const std::atomic<bool>& stopping)
{
    pollfd p{fd, POLLIN, 0};
    while (!stopping) {
        // A timeout or an error leads back to the stop flag. A peer that closed counts as readable
        // too, and recv then reports the end.
        if (::poll(&p, 1, 20) > 0) {
            return true;
        }
    }
    return false;
}

bool LoopbackHttpServer::waitForConnections(int count, std::chrono::milliseconds limit)
{
    std::unique_lock<std::mutex> lock(mutex);
    // The condition is tested before the first wait, so connections taken earlier count.
    return taken.wait_for(lock, limit, [&] { return accepted.load() >= count; });
}

void LoopbackHttpServer::serve()
{
    while (readable(listener, stopping)) {
        const int connection = ::accept(listener, nullptr, nullptr);
        if (connection >= 0) {
            size_t turn = 0;
            {
                std::lock_guard<std::mutex> lock(mutex);
                // With two answers, the first three connections get entries 0, 1 and 1. Counting
                // under the lock keeps a waiter from missing the notification between its test and
                // its sleep.
                turn = std::min(static_cast<size_t>(accepted++), answers.size() - 1);
            }
            taken.notify_all();
            handle(connection, answers[turn]);
            ::close(connection);
        }
    }
}

void LoopbackHttpServer::handle(int connection, const Answer& answer)
{
    std::string request;
    // Until the headers are complete the length is unknown, and this largest value keeps the loop
    // reading.
    size_t wanted = std::string::npos;
    char chunk[4096];
    while (request.size() < wanted && readable(connection, stopping)) {
        const ssize_t n = ::recv(connection, chunk, sizeof chunk, 0);
        if (n <= 0) {
            break;
        }
        request.append(chunk, static_cast<size_t>(n));
        const size_t headerEnd = request.find("\r\n\r\n");
        if (wanted == std::string::npos && headerEnd != std::string::npos) {
            const size_t at = request.find("Content-Length: ");
            // A missing header gives npos, which is not below headerEnd, so the body counts as
            // empty; so does a match inside the body. With headerEnd at 100 and a length of 20,
            // 124 bytes are wanted.
            const size_t bodyLength = at < headerEnd ? std::strtoul(request.c_str() + at + 16, nullptr, 10) : 0;
            wanted = headerEnd + 4 + bodyLength;
        }
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        received = request;
    }
    if (answer.manner == Answer::Silent) {
        // Returns when the client sends more, closes, or the server stops; which one it was makes
        // no difference.
        readable(connection, stopping);
        return;
    }
    const auto answerAt = std::chrono::steady_clock::now() + answer.delay;
    while (!stopping && std::chrono::steady_clock::now() < answerAt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::send(connection, answer.bytes.data(), answer.bytes.size(), MSG_NOSIGNAL);
    if (answer.manner == Answer::Endless) {
        pourFiller(connection);
    }
}

// Sends filler for as long as the client takes it, in short waits so that the server's stop is seen promptly.
void LoopbackHttpServer::pourFiller(int connection)
{
    const std::string filler(16384, 'f');
    pollfd p{connection, POLLOUT, 0};
    while (!stopping) {
        // A client that reads slowly only makes the poll time out and the loop go round. Once it
        // has gone, send fails, and MSG_NOSIGNAL makes that an error instead of a signal that
        // would end the test program.
        if (::poll(&p, 1, 20) > 0 && ::send(connection, filler.data(), filler.size(), MSG_NOSIGNAL) < 0) {
            return;
        }
    }
}
