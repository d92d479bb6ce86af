#include "platform/http/HttpTransfer.h"

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "core/ByteBuffer.h"

namespace {

struct Sink {
    CURL* handle;
    ByteBuffer* reply;
    size_t limit;
    size_t dropped = 0;
};

// Keeps the reply of a successful status only, and stops the exchange when the reply outgrows the cap. The body
// of any other status is dropped, up to the same cap: a server that sends an error without end would otherwise
// hold the worker until the time-out.
size_t collect(char* data, size_t size, size_t count, void* user)
{
    Sink& sink = *static_cast<Sink*>(user);
    const size_t n = size * count;
    long status = 0;
    curl_easy_getinfo(sink.handle, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299) {
        sink.dropped += n;
        return sink.dropped > sink.limit ? 0 : n;
    }
    if (sink.reply->size() + n > sink.limit) {
        return 0;
    }
    sink.reply->append(data, static_cast<uint32_t>(n));
    return n;
}

// The process-wide state of libcurl: whether it is initialised, the exchanges running on workers, and the flag
// that makes them abort. Never destroyed, so that a worker still running at exit finds it intact.
struct Library {
    std::mutex mutex;
    std::condition_variable idle;
    int live = 0;
    bool ready = false;
    std::atomic<bool> cancelling{false};
};

Library& library()
{
    static Library& shared = *new Library;
    return shared;
}

// Counts one exchange as live for its whole span, libcurl handle clean-up included; admits none while the library
// is shut down or shutting down.
class LiveTransfer {
public:
    LiveTransfer()
    {
        Library& l = library();
        std::lock_guard lock(l.mutex);
        admitted = l.ready && !l.cancelling.load();
        l.live += admitted ? 1 : 0;
    }
    ~LiveTransfer()
    {
        if (!admitted) {
            return;
        }
        Library& l = library();
        std::lock_guard lock(l.mutex);
        if (--l.live == 0) {
            l.idle.notify_all();
        }
    }
    LiveTransfer(const LiveTransfer&) = delete;
    LiveTransfer& operator=(const LiveTransfer&) = delete;

    bool admitted = false;
};

// libcurl calls this at least once a second while an exchange waits, more often while data flows.
int abortWhenCancelled(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return library().cancelling.load() ? 1 : 0;
}

// Gives a running exchange this long to notice the flag: libcurl polls at least once a second.
constexpr auto kShutdownBound = std::chrono::seconds(3);

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// The codes by which libcurl says it reached no server: no name, no proxy, or no connection.
bool noConnection(CURLcode code)
{
    return code == CURLE_COULDNT_RESOLVE_PROXY || code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_CONNECT;
}

}  // namespace

void HttpTransfer::initialiseLibrary()
{
    Library& l = library();
    std::lock_guard lock(l.mutex);
    if (!l.ready) {
        l.ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        l.cancelling.store(false);
    }
}

bool HttpTransfer::shutdownLibrary()
{
    Library& l = library();
    std::unique_lock lock(l.mutex);
    l.cancelling.store(true);
    if (!l.idle.wait_for(lock, kShutdownBound, [&l] { return l.live == 0; })) {
        return false;
    }
    if (l.ready) {
        curl_global_cleanup();
        l.ready = false;
    }
    return true;
}

HttpTransfer::Outcome HttpTransfer::perform(ByteBuffer& reply) const
{
    const LiveTransfer live;
    if (!live.admitted) {
        return {Step::Session, 0, CURLE_ABORTED_BY_CALLBACK};
    }
    std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
    if (!handle) {
        return {Step::Session, 0, CURLE_FAILED_INIT};
    }
    CURL* c = handle.get();
    std::unique_ptr<curl_slist, ListDeleter> list;
    for (const std::string& h : headers) {
        curl_slist* grown = curl_slist_append(list.get(), h.c_str());
        if (!grown) {
            return {Step::Request, 0, CURLE_OUT_OF_MEMORY};
        }
        list.release();
        list.reset(grown);
    }
    Sink sink{c, &reply, replyLimit, 0};
    CURLcode code = CURLE_OK;
    auto set = [&](CURLoption option, auto value) {
        if (code == CURLE_OK) {
            code = curl_easy_setopt(c, option, value);
        }
    };
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, 5L);
    set(CURLOPT_USERAGENT, userAgent.c_str());
    set(CURLOPT_HTTPHEADER, list.get());
    set(CURLOPT_TIMEOUT_MS, timeoutMilliseconds);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_WRITEFUNCTION, collect);
    set(CURLOPT_WRITEDATA, &sink);
    set(CURLOPT_XFERINFOFUNCTION, abortWhenCancelled);
    set(CURLOPT_NOPROGRESS, 0L);
    if (!body.empty()) {
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDS, body.data());
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    }
    if (code != CURLE_OK) {
        return {Step::Request, 0, static_cast<uint32_t>(code)};
    }
    code = curl_easy_perform(c);
    if (code == CURLE_ABORTED_BY_CALLBACK) {
        return {Step::Send, 0, static_cast<uint32_t>(code)};
    }
    long status = 0;
    if (curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK) {
        return {Step::Status, 0, static_cast<uint32_t>(code)};
    }
    if (status == 0) {
        return {noConnection(code) ? Step::Connect : Step::Send, 0, static_cast<uint32_t>(code)};
    }
    if (status < 200 || status > 299) {
        return {Step::Status, status, 0};
    }
    if (code != CURLE_OK) {
        return {Step::Read, status, static_cast<uint32_t>(code)};
    }
    return {Step::Done, status, 0};
}
