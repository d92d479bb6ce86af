/*
 * One thread drives the connections through reading, working and writing: run() hands poller
 * events to accept(), collectFinished() or serve(), and receive() gathers a request until
 * readHeaders() and the body length say it is whole. The request then moves into one of two
 * queues, work() makes its answer on another thread and puts it in `finished`, and an eventfd
 * wakes the loop to send it. Connections, shares and byte budgets belong to the loop thread and
 * have no lock; the queues and `finished` are shared with the workers under queueLock. bind()
 * comes before run(), and run() must have returned before destruction.
 */
#include "ConnectionLoop.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <strings.h>

#include "core/TextUtils.h"

namespace {

// The poller's ids for the two descriptors that are not connections; nextId starts at 2, so no
// connection can be mistaken for either.
constexpr uint64_t kListenerId = 0;
constexpr uint64_t kWakeId = 1;
// Files the process keeps for other things than connections: the listener, the poller, the database, the log.
constexpr int kSpareFiles = 64;

// A short answer of the loop's own, after which the connection closes.
std::string plainAnswer(int status, const char* reason, const std::string& extraHeaders = "")
{
    const std::string body = std::string(reason) + "\n";
    // The extra headers go in unchanged, so each must bring its own line end. The length includes
    // the newline added to the reason: "Service Unavailable" has 19 characters and gives a
    // Content-Length of 20.
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n" + extraHeaders +
           "Connection: close\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

const std::string kBusy = plainAnswer(503, "Service Unavailable", "Retry-After: 10\r\n");

std::string trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    const size_t last = text.find_last_not_of(" \t");
    // Text of blanks alone, or none, has no first position, and substr would throw on it.
    // Otherwise both ends are included: two spaces, "5" and a tab give first 2, last 2 and a
    // length of 1.
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first, last - first + 1));
}

// The numeric host of a socket address ("?" when it has none).
std::string hostOf(const sockaddr_storage& address, socklen_t length, int& port)
{
    char host[NI_MAXHOST];
    char service[NI_MAXSERV];
    // Numeric output needs no name lookup, which could hold up the loop thread. On failure `port`
    // keeps the caller's value, so bind() still reports its -1.
    if (getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host, sizeof host, service, sizeof service,
                    NI_NUMERICHOST | NI_NUMERICSERV) != 0) {
        return "?";
    }
    port = std::atoi(service);
    return host;
}

bool isNameByte(char c)
{
    // isalnum is undefined for negative values, which a plain char above 0x7f can have, hence the
    // cast. The view leaves out the literal's terminator, so a NUL is not found in it.
    return std::isalnum(static_cast<unsigned char>(c)) ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool isControlByte(char c)
{
    // As a signed char, a byte of 0x80 or more would be negative and count as below 0x20;
    // unsigned, such bytes pass, and so does a tab.
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t') || byte == 0x7f;
}

// Why a header line is refused, or null when it is not: a line that begins with a space or tab continues the one
// before (an obsolete fold), a space or tab before the colon or any other byte no header name has would let the name
// be read as another one (a NUL ends it early), and a control byte in a value ends or hides part of it; a proxy that
// reads any of them otherwise than the service passes on what the service would take for a header of its own.
const char* malformedHeaderLine(std::string_view line)
{
    // The reasons begin with a colon because refuse() appends them directly to the address in the
    // log line.
    if (line.starts_with(' ') || line.starts_with('\t')) {
        return ": a header line begins with a space or tab (a folded line)";
    }
    const size_t colon = line.find(':');
    const std::string_view name = line.substr(0, colon);
    // The name check below would refuse a blank too; testing it first gives the log the more exact
    // reason.
    if (colon != std::string_view::npos && name.find_first_of(" \t") != std::string_view::npos) {
        return ": a header name has a space or tab before its colon";
    }
    // A line without a colon skips both name checks; readHeaders() then finds no name in it and
    // passes it on as it came.
    if (colon != std::string_view::npos && (name.empty() || !std::ranges::all_of(name, isNameByte))) {
        return ": a header name holds a byte no name has";
    }
    // readHeaders() splits at "\r\n" only, so a lone carriage return or line feed is still inside
    // the line and is caught here.
    if (std::ranges::any_of(line, isControlByte)) {
        return ": a header line holds a control byte";
    }
    return nullptr;
}

// The first `v4` bytes of an IPv4 address (also when mapped into IPv6), the first `v6` of an IPv6 one, as a key.
std::string prefixOf(const sockaddr_storage& address, size_t v4, size_t v6)
{
    const auto bytes = [](const void* at, size_t n) { return std::string(static_cast<const char*>(at), n); };
    if (address.ss_family == AF_INET) {
        // The leading digit keeps the two families apart in one map. With v4 = 3 the key is "4"
        // and three address bytes, and addresses that differ only in the last byte share it.
        return "4" + bytes(&reinterpret_cast<const sockaddr_in&>(address).sin_addr, v4);
    }
    const in6_addr& six = reinterpret_cast<const sockaddr_in6&>(address).sin6_addr;
    // A mapped address holds its IPv4 bytes in the last 4 of its 16, hence the offset 12; it gets
    // the same key as the plain IPv4 address.
    return IN6_IS_ADDR_V4MAPPED(&six) ? "4" + bytes(six.s6_addr + 12, v4) : "6" + bytes(six.s6_addr, v6);
}

// The files the process may open, raised to the hard limit first.
int openFileLimit()
{
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0) {
        return 1024;
    }
    if (files.rlim_cur < files.rlim_max) {
        // The limit is read again after the attempt to raise it, so the result is what is in force
        // even when the raise was refused.
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
        ::getrlimit(RLIMIT_NOFILE, &files);
    }
    // An unlimited value is the largest rlim_t and would not fit an int, so it is capped first.
    return static_cast<int>(std::min<rlim_t>(files.rlim_cur, INT32_MAX));
}

}  // namespace

std::string ConnectionLoop::clientOf(const sockaddr_storage& address) { return prefixOf(address, 4, 8); }

// For IPv6 this is the same key as clientOf() gives, so with the default limits of 8 and 64 the
// client's share is the one that fills first.
std::string ConnectionLoop::networkOf(const sockaddr_storage& address) { return prefixOf(address, 3, 8); }

// Sets only who the connection stands for; it counts nothing, so it must run before overShare()
// and count(), which look the keys up.
void ConnectionLoop::place(Connection& c, const sockaddr_storage& address, socklen_t length)
{
    int port = 0;
    c.address = hostOf(address, length, port);
    // A trusted proxy's client keeps the proxy's port: the header names none.
    if (port != 0) {
        c.port = port;
    }
    c.client = clientOf(address);
    c.network = networkOf(address);
}

// Members are initialised in the order the class declares them: `now` before `strangers`, whose
// clock calls it, and `strangers` before the kinds it hands out. With 1024 files allowed, the
// capacity is at most 1024 - 64 = 960, and it is never below 1.
ConnectionLoop::ConnectionLoop(const Limits& limits, Answer answer, MayWait mayWait, const ServiceLog& log,
                               std::function<Clock::time_point()> now)
    : limits(limits),
      answer(std::move(answer)),
      mayWait(std::move(mayWait)),
      now(std::move(now)),
      connectionCapacity(std::max(1, std::min(limits.connections, openFileLimit() - kSpareFiles))),
      strangers(log, [this] { return seconds(); }),
      refusedConnections(strangers.kind(u"refused connections")),
      closedForNewcomers(strangers.kind(u"connections closed for newer ones")),
      refusedBodies(strangers.kind(u"requests refused for the bodies being received")),
      closedOverdue(strangers.kind(u"connections closed when their time was up")),
      refusedUnnamed(strangers.kind(u"requests refused for naming no client behind a trusted proxy")),
      refusedLongHeaders(strangers.kind(u"requests refused (431) for headers over their size")),
      refusedEncodings(strangers.kind(u"requests refused (411) for a Transfer-Encoding")),
      refusedLengths(strangers.kind(u"requests refused (400) for a bad Content-Length")),
      refusedHeaderLines(strangers.kind(u"requests refused (400) for a folded header line or a space before a colon")),
      proxies(limits.trustedProxies)
{
    // A failure of either call is not reported here; bind() tests both descriptors.
    poller = epoll_create1(EPOLL_CLOEXEC);
    wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    epoll_event e{EPOLLIN, {.u64 = kWakeId}};
    epoll_ctl(poller, EPOLL_CTL_ADD, wake, &e);
}

// The worker threads must have been joined by run() already, since destroying a joinable
// std::thread ends the process.
ConnectionLoop::~ConnectionLoop()
{
    for (const auto& [id, c] : connections) {
        ::close(c.fd);
    }
    for (int fd : {listener, poller, wake}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

int ConnectionLoop::bind(const std::string& address, int port)
{
    // Without its poller or wake-up event the loop could never run: no port is offered.
    if (poller < 0 || wake < 0) {
        return -1;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
        return -1;
    }
    // A host can resolve to several addresses; they are tried in order and the first that can be
    // listened on ends the loop.
    for (addrinfo* a = found; a && listener < 0; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        const int yes = 1;
        if (fd >= 0 && setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) == 0 &&
            ::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, SOMAXCONN) == 0) {
            listener = fd;
        } else if (fd >= 0) {
            ::close(fd);
        }
    }
    freeaddrinfo(found);
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    // The socket is asked for its port because with port 0 the system has chosen one.
    if (listener < 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&bound), &length) != 0) {
        return -1;
    }
    epoll_event e{EPOLLIN, {.u64 = kListenerId}};
    epoll_ctl(poller, EPOLL_CTL_ADD, listener, &e);
    int boundPort = -1;
    hostOf(bound, length, boundPort);
    return boundPort;
}

void ConnectionLoop::run()
{
    for (int i = 0; i < limits.workers + limits.waitingWorkers; ++i) {
        // With the default 4 and 4, numbers 0 to 3 serve `quick` and 4 to 7 serve `waiting`.
        workers.emplace_back([this, i] { work(i < limits.workers ? quick : waiting); });
    }
    epoll_event events[64];
    while (!stopping.load()) {
        const int n = epoll_wait(poller, events, 64, waitMilliseconds());
        for (int i = 0; i < n; ++i) {
            const uint64_t id = events[i].data.u64;
            if (id == kListenerId) {
                accept();
            } else if (id == kWakeId) {
                // stop() writes to the same event, so this can also run with no answers to
                // collect.
                collectFinished();
            } else if (const auto c = connections.find(id); c != connections.end()) {
                // The connection is looked up for each event because an earlier one in the batch
                // may have closed it. Ids are not used twice, whereas a descriptor number could
                // already belong to a newer connection.
                serve(id, c->second, events[i].events);
            }
        }
        closeOverdue();
        strangers.flush();
    }
    for (Queue* queue : {&quick, &waiting}) {
        {
            // `stopping` is set without this lock. Taking it before the notify means a worker that
            // had just found nothing to do is by now really waiting, and does not miss the
            // wake-up. Requests not yet begun are dropped.
            const std::lock_guard<std::mutex> hold(queueLock);
            queue->requests.clear();
        }
        queue->queued.notify_all();
    }
    for (std::thread& w : workers) {
        w.join();
    }
    workers.clear();
    // The lines held back are counted before the service goes, the workers' refusals among them.
    strangers.finish();
}

void ConnectionLoop::stop()
{
    // The flag goes first: woken before it was set, the loop could find it false and wait again.
    stopping.store(true);
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake, &one, sizeof one);
}

// While reading or writing, the event bits are not looked at, as recv and send themselves report a
// broken connection. A working connection is watched for no events, but epoll reports a hang-up or
// error regardless.
void ConnectionLoop::serve(uint64_t id, Connection& c, uint32_t events)
{
    if (c.phase == Phase::Reading) {
        receive(id, c);
    } else if (c.phase == Phase::Writing) {
        send(id, c);
    } else if (events & (EPOLLHUP | EPOLLERR)) {
        // The client left while a worker makes its answer, which is then dropped.
        close(id);
    }
}

void ConnectionLoop::accept()
{
    for (;;) {
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        const int fd = ::accept4(listener, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        // The listener does not block, so this is the usual way out once no connection is left to
        // take.
        if (fd < 0) {
            return;
        }
        Connection c;
        c.fd = fd;
        place(c, peer, length);
        c.proxied = proxies.trusts(peer);
        // The refused connection has no entry and no share yet, so it gets one attempt at sending
        // and is closed directly, not through close().
        if (const char* why = admit(c)) {
            strangers.line(refusedConnections, "refused a connection from " + c.address + ": " + why);
            ::send(fd, kBusy.data(), kBusy.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            ::close(fd);
            continue;
        }
        // A trusted proxy's connection counts for its client, whom only its headers name.
        if (!c.proxied) {
            count(c);
        }
        // Set once for the whole request and not moved as bytes arrive, so a trickle of data gains
        // no time.
        c.deadline = now() + std::chrono::seconds(limits.requestSeconds);
        const uint64_t id = nextId++;
        watch(id, connections.emplace(id, std::move(c)).first->second, EPOLLIN);
    }
}

// The connection asked about is not counted yet, hence >=: with a limit of 8, the ninth is
// refused. find() leaves no empty entries behind for clients that hold nothing.
const char* ConnectionLoop::overShare(const Connection& c) const
{
    if (const auto held = perClient.find(c.client);
        held != perClient.end() && held->second.connections >= limits.connectionsPerClient) {
        return "too many connections from its address";
    }
    if (const auto held = perNetwork.find(c.network);
        held != perNetwork.end() && held->second >= limits.connectionsPerNetwork) {
        return "too many connections from its network";
    }
    return nullptr;
}

// Must run once at most for a connection, as close() takes back exactly one from each map when
// `counted` is set.
void ConnectionLoop::count(Connection& c)
{
    ++perClient[c.client].connections;
    ++perNetwork[c.network];
    c.counted = true;
}

bool ConnectionLoop::countClient(uint64_t id, Connection& c, const std::optional<std::string>& forwarded)
{
    const std::optional<sockaddr_storage> client = forwarded ? TrustedProxies::lastForwarded(*forwarded) : std::nullopt;
    // Refused here or below, the connection is still uncounted, so closing it leaves the shares
    // alone.
    if (!client) {
        refuse(id, c, refusedUnnamed, ", a trusted proxy: its X-Forwarded-For ends in no client address",
               plainAnswer(400, "Bad Request"));
        return false;
    }
    place(c, *client, TrustedProxies::lengthOf(*client));
    if (const char* why = overShare(c)) {
        refuse(id, c, refusedConnections, std::string(": ") + why, kBusy);
        return false;
    }
    count(c);
    return true;
}

// A proxied connection skips the share test, which countClient() makes once the headers are in,
// but it does take up capacity.
const char* ConnectionLoop::admit(const Connection& c)
{
    if (const char* why = c.proxied ? nullptr : overShare(c)) {
        return why;
    }
    if (static_cast<int>(connections.size()) < connectionCapacity) {
        return nullptr;
    }
    // The connections are kept in the order they came.
    for (const auto& [id, held] : connections) {
        if (held.phase == Phase::Reading) {
            strangers.line(closedForNewcomers, "closed a connection from " + held.address +
                                                   ": the oldest unfinished request when all connections were taken");
            // close() erases the entry this loop stands on, so the function must return at once.
            close(id);
            return nullptr;
        }
    }
    // Reached when each held connection is being worked on or answered; those are not given up for
    // a newcomer.
    return "too many connections";
}

void ConnectionLoop::refuse(uint64_t id, Connection& c, ThrottledLog::Kind kind, const std::string& why,
                            std::string answer)
{
    // The line is written first because answerWith() may finish sending and erase the connection,
    // address included.
    strangers.line(kind, "refused a request from " + c.address + why);
    answerWith(id, c, std::move(answer));
}

double ConnectionLoop::seconds() const { return std::chrono::duration<double>(now().time_since_epoch()).count(); }

void ConnectionLoop::watch(uint64_t id, const Connection& c, uint32_t events)
{
    epoll_event e{events, {.u64 = id}};
    // A connection is new to the poller only on its first call, when the change fails and it is
    // added instead.
    if (epoll_ctl(poller, EPOLL_CTL_MOD, c.fd, &e) != 0) {
        epoll_ctl(poller, EPOLL_CTL_ADD, c.fd, &e);
    }
}

void ConnectionLoop::receive(uint64_t id, Connection& c)
{
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
        // Zero means the client ended its side before the request was whole; a complete request
        // returns further down without another read.
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            return close(id);
        }
        // Nothing more for now; the poller reports the socket again as long as bytes are waiting.
        if (n < 0) {
            break;
        }
        const size_t bytes = static_cast<size_t>(n);
        // `bodyStart` doubles as the sign that the headers are done; until then each read is
        // appended and readHeaders() tries again.
        if (c.bodyStart == std::string::npos) {
            c.in.append(buffer, bytes);
            if (!readHeaders(id, c)) {
                return;
            }
        } else {
            // Past the limit the body is counted, not kept; bytes after the body are ignored.
            const size_t taken = std::min(bytes, c.bodyLength - c.bodyReceived);
            if (c.bodyLength <= limits.bodyBytes) {
                if (!hold(id, c, taken)) {
                    return;
                }
                c.in.append(buffer, taken);
            }
            c.bodyReceived += taken;
        }
        // Without a Content-Length the body length is 0, so such a request is whole as soon as its
        // headers are.
        if (c.bodyStart != std::string::npos && c.bodyReceived >= c.bodyLength) {
            c.phase = Phase::Working;
            watch(id, c, 0);
            Request request{std::move(c.in), c.address, c.port, c.client, now()};
            // mayWait runs on the loop thread, so a slow one would hold up all connections.
            Queue& queue = mayWait(request) ? waiting : quick;
            {
                const std::lock_guard<std::mutex> hold(queueLock);
                queue.requests.emplace_back(id, std::move(request));
            }
            queue.queued.notify_one();
            return;
        }
    }
}

bool ConnectionLoop::readHeaders(uint64_t id, Connection& c)
{
    const size_t end = c.in.find("\r\n\r\n");
    // The request line and the headers with the blank line that ends them, as far as they have come in; however
    // many bytes one read brings.
    const size_t headerLength = end == std::string::npos ? c.in.size() : end + 4;
    // Only the header part is measured: 500 header bytes that arrive with 60000 body bytes count
    // as 500. Unfinished headers are measured too, so they cannot grow without end.
    if (headerLength > limits.headerBytes) {
        refuse(id, c, refusedLongHeaders,
               ": its request line and headers exceed " + std::to_string(limits.headerBytes) + " bytes",
               plainAnswer(431, "Request Header Fields Too Large"));
        return false;
    }
    if (end == std::string::npos) {
        // True here means only that nothing was refused; `bodyStart` is still unset and receive()
        // reads on.
        return true;
    }
    std::string headers;
    std::optional<std::string> forwarded;
    bool expectContinue = false;
    bool lengthGiven = false;
    // The request line goes on as it came; the header lines follow it.
    size_t lineStart = c.in.find("\r\n") + 2;
    headers.append(c.in, 0, lineStart);
    // `end` is where the last header line stops, so after it lineStart is end + 2 and the loop
    // ends. With no headers, "GET / HTTP/1.1" has end 14 and lineStart 16, and the body is not
    // entered.
    for (size_t lineEnd = c.in.find("\r\n", lineStart); lineStart < end; lineEnd = c.in.find("\r\n", lineStart)) {
        const std::string_view line(c.in.data() + lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 2;
        if (const char* why = malformedHeaderLine(line)) {
            refuse(id, c, refusedHeaderLines, why, plainAnswer(400, "Bad Request"));
            return false;
        }
        const size_t colon = line.find(':');
        const std::string name(line.substr(0, colon == std::string_view::npos ? 0 : colon));
        const std::string value = colon == std::string_view::npos ? "" : trimmed(line.substr(colon + 1));
        if (strcasecmp(name.c_str(), "Expect") == 0 && strcasecmp(value.c_str(), "100-continue") == 0) {
            // The line is left out of the rebuilt headers, since the loop itself answers it below.
            expectContinue = true;
            continue;
        }
        if (strcasecmp(name.c_str(), "Transfer-Encoding") == 0) {
            refuse(id, c, refusedEncodings, ": it has a Transfer-Encoding, where only a Content-Length is taken",
                   plainAnswer(411, "Length Required"));
            return false;
        }
        if (strcasecmp(name.c_str(), "Content-Length") == 0) {
            size_t length = 0;
            const auto [at, error] = std::from_chars(value.data(), value.data() + value.size(), length);
            // The whole value must be digits: an empty one, "+5", "5, 5" or a number too large for
            // size_t is refused. `lengthGiven` keeps the first value from being compared with the
            // initial 0; a repeat of the same number passes.
            if (error != std::errc() || at != value.data() + value.size() || (lengthGiven && length != c.bodyLength)) {
                refuse(id, c, refusedLengths, ": its Content-Length is not a number, or differs from another it gives",
                       plainAnswer(400, "Bad Request"));
                return false;
            }
            lengthGiven = true;
            c.bodyLength = length;
        }
        if (strcasecmp(name.c_str(), "X-Forwarded-For") == 0) {
            // A later line replaces an earlier one, and the value is used only for a proxied
            // connection.
            forwarded = value;
        }
        headers.append(line).append("\r\n");
    }
    headers += "\r\n";
    // This must come before hold(), which charges the body bytes to the client named here.
    if (c.proxied && !countClient(id, c, forwarded)) {
        return false;
    }
    // Body bytes that came in the same read as the headers, copied out before `in` is replaced by
    // the rebuilt headers, which can be shorter.
    const std::string early = c.in.substr(end + 4);
    c.in = std::move(headers);
    c.bodyStart = c.in.size();
    c.bodyBegan = now();
    // Bytes past the body are cut off: with a length of 10 and 14 early bytes, 10 are received and
    // 4 dropped.
    c.bodyReceived = std::min(early.size(), c.bodyLength);
    if (c.bodyLength <= limits.bodyBytes) {
        if (!hold(id, c, c.bodyReceived)) {
            return false;
        }
        c.in.append(early, 0, c.bodyReceived);
    }
    // A client whose body is already complete is not waiting for leave to send it.
    if (expectContinue && c.bodyReceived < c.bodyLength) {
        static const char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
        ::send(c.fd, kContinue, sizeof kContinue - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    return true;
}

// Runs before the bytes are stored. A client over its own bound loses this request and no one
// else's; only the common bound can cost another connection its place.
bool ConnectionLoop::hold(uint64_t id, Connection& c, size_t bytes)
{
    if (perClient[c.client].bytes + bytes > limits.bufferedBytesPerClient) {
        refuse(id, c, refusedBodies, ": its address holds too many bodies being received", kBusy);
        return false;
    }
    // Each refusal gives back the bytes that sender held, so the loop goes on until there is room
    // or this connection is itself the slowest.
    while (reservedBytes + bytes > limits.bufferedBytes) {
        const uint64_t slowest = slowestSender(id, bytes);
        Connection& s = connections.at(slowest);
        refuse(slowest, s, refusedBodies,
               ": the slowest of the bodies being received when they filled the service's buffers", kBusy);
        // After the refusal `c` may be gone already, so the caller must return without touching
        // it.
        if (slowest == id) {
            return false;
        }
    }
    c.reserved += bytes;
    perClient[c.client].bytes += bytes;
    reservedBytes += bytes;
    return true;
}

uint64_t ConnectionLoop::slowestSender(uint64_t id, size_t bytes) const
{
    const Clock::time_point at = now();
    const auto rate = [&](uint64_t which, const Connection& c) {
        // The floor of a millisecond avoids dividing by zero for a body that has only just begun.
        const double seconds = std::max(std::chrono::duration<double>(at - c.bodyBegan).count(), 1e-3);
        // For example, 1000 bytes held after 10 s make 100 per second and lose to 600 bytes after
        // 2 s, which make 300.
        return double(c.reserved + (which == id ? bytes : 0)) / seconds;
    };
    uint64_t slowest = id;
    double lowest = rate(id, connections.at(id));
    for (const auto& [which, c] : connections) {
        // Connections holding no bytes are passed over, as refusing them would free nothing. On a
        // tie the asking connection, or else the older one, is chosen.
        if (c.phase == Phase::Reading && c.reserved > 0 && rate(which, c) < lowest) {
            slowest = which;
            lowest = rate(which, c);
        }
    }
    return slowest;
}

void ConnectionLoop::release(Connection& c)
{
    // Only a counted connection holds bytes; an uncounted one leaves no share behind.
    if (c.reserved == 0) {
        return;
    }
    reservedBytes -= c.reserved;
    perClient[c.client].bytes -= c.reserved;
    c.reserved = 0;
}

// Used for workers' answers and the loop's refusals alike. send() at the end may erase the
// connection, so callers must not use `c` afterwards.
void ConnectionLoop::answerWith(uint64_t id, Connection& c, std::string answer)
{
    // The body bytes go back to the budget now, not when the client has taken its answer.
    release(c);
    c.in.clear();
    c.phase = Phase::Writing;
    c.out = std::move(answer);
    c.sent = 0;
    // Sending gets a full period of its own, however long reading and working took.
    c.deadline = now() + std::chrono::seconds(limits.requestSeconds);
    watch(id, c, EPOLLOUT);
    send(id, c);
}

void ConnectionLoop::send(uint64_t id, Connection& c)
{
    while (c.sent < c.out.size()) {
        const ssize_t n = ::send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
                // `sent` keeps the place, and the next EPOLLOUT event goes on from there.
                return;
            }
            break;
        }
        c.sent += static_cast<size_t>(n);
    }
    ::shutdown(c.fd, SHUT_WR);
    // Reached both when all is sent and when sending failed.
    close(id);
}

void ConnectionLoop::close(uint64_t id)
{
    const auto c = connections.find(id);
    ::close(c->second.fd);
    // This must come before the client's share is erased: release() looks it up with [], which
    // would otherwise create it anew.
    release(c->second);
    if (c->second.counted) {
        if (--perClient[c->second.client].connections <= 0) {
            perClient.erase(c->second.client);
        }
        if (--perNetwork[c->second.network] <= 0) {
            perNetwork.erase(c->second.network);
        }
    }
    connections.erase(c);
}

void ConnectionLoop::closeOverdue()
{
    const Clock::time_point at = now();
    for (auto c = connections.begin(); c != connections.end();) {
        // close() erases the current entry, so the next one is taken beforehand; erasing from a
        // map leaves other iterators valid.
        const auto next = std::next(c);
        // A working connection has no time limit here, since its delay is the worker's and not the
        // client's.
        if (c->second.phase != Phase::Working && c->second.deadline <= at) {
            strangers.line(closedOverdue, "closed a connection from " + c->second.address + ": " +
                                              (c->second.phase == Phase::Reading ? "request" : "answer") +
                                              " not done within " + std::to_string(limits.requestSeconds) + " s");
            close(c->first);
        }
        c = next;
    }
}

int ConnectionLoop::waitMilliseconds() const
{
    const Clock::time_point at = now();
    // At most one second, so that run() gets to flush the log even when no connection is due.
    Clock::time_point soonest = at + std::chrono::seconds(1);
    for (const auto& [id, c] : connections) {
        if (c.phase != Phase::Working) {
            soonest = std::min(soonest, c.deadline);
        }
    }
    // Rounded up: with 0.4 ms left the wait is 1 ms, where rounding down would give 0 and spin
    // until the deadline.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(soonest - at).count();
    return static_cast<int>(std::max<int64_t>(wait, 0));
}

void ConnectionLoop::collectFinished()
{
    uint64_t count = 0;
    // One read resets the counter, however many workers wrote to it. It comes before the swap:
    // read afterwards, it could swallow the wake-up for an answer added in between.
    [[maybe_unused]] const ssize_t read = ::read(wake, &count, sizeof count);
    std::vector<Finished> done;
    {
        const std::lock_guard<std::mutex> hold(queueLock);
        done.swap(finished);
    }
    for (Finished& f : done) {
        // The client may have left while the worker was busy; its answer then has no connection
        // and is dropped.
        if (const auto c = connections.find(f.id); c != connections.end()) {
            answerWith(f.id, c->second, std::move(f.answer));
        }
    }
}

void ConnectionLoop::work(Queue& queue)
{
    for (;;) {
        std::pair<uint64_t, Request> job;
        {
            std::unique_lock<std::mutex> hold(queueLock);
            queue.queued.wait(hold, [&] { return stopping.load() || !queue.requests.empty(); });
            // Stopping is tested before the queue is used, as run() empties it and front() needs
            // an element.
            if (stopping.load()) {
                return;
            }
            job = std::move(queue.requests.front());
            queue.requests.pop_front();
        }
        std::string reply;
        try {
            reply = answer(job.second);
        } catch (...) {
            reply = plainAnswer(500, "Internal Server Error");
        }
        {
            const std::lock_guard<std::mutex> hold(queueLock);
            finished.push_back({job.first, std::move(reply)});
        }
        // The answer is in `finished` before the wake-up, so the loop finds it there when it
        // looks.
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wake, &one, sizeof one);
    }
}
