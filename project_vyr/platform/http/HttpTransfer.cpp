#include "platform/http/HttpTransfer.h"

#include <curl/curl.h>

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

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

void HttpTransfer::initialiseLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpTransfer::Outcome HttpTransfer::perform(ByteBuffer& reply) const
{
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
    if (!body.empty()) {
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDS, body.data());
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    }
    if (code != CURLE_OK) {
        return {Step::Request, 0, static_cast<uint32_t>(code)};
    }
    code = curl_easy_perform(c);
    long status = 0;
    if (curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK) {
        return {Step::Status, 0, static_cast<uint32_t>(code)};
    }
    if (status == 0) {
        return {Step::Send, 0, static_cast<uint32_t>(code)};
    }
    if (status < 200 || status > 299) {
        return {Step::Status, status, 0};
    }
    if (code != CURLE_OK) {
        return {Step::Read, status, static_cast<uint32_t>(code)};
    }
    return {Step::Done, status, 0};
}
