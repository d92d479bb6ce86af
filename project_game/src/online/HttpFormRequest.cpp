/*
 * Builds a multipart body in memory, sends it from a detached thread and publishes the outcome
 * through an atomic state. The calls go in order: fields first, then start, which closes the body,
 * then polling or awaitEnd, and last release. The worker fills the reply, the status and the error
 * text before it stores the final state, so the owner may read them once it sees that state.
 * Worker and owner share the object's lifetime through one flag, and whichever sets it second
 * deletes the request.
 */
#include "online/HttpFormRequest.h"

#include <array>
#include <cstdio>
#include <system_error>
#include <thread>

#include "core/Identity.h"
#include "core/TextUtils.h"
#include "core/Utf8Field.h"
#include "platform/http/HttpTransfer.h"

namespace {

constexpr char kCrLf[] = "\r\n";

// The array starts zeroed and the string ends at the first zero byte, so copyUtf8Field has to
// leave one: a field of 16 carries at most 15 bytes of UTF-8.
template <size_t N>
std::string fittedField(const std::u16string& value)
{
    std::array<char, N> field{};
    copyUtf8Field(field.data(), N, value);
    return std::string(field.data());
}

// The code is padded to eight hex digits, so 7 ends the text with "(error 00000007)"; snprintf
// cuts a longer text to 95 characters.
std::u16string withCode(const char* lead, uint32_t code)
{
    char text[96];
    std::snprintf(text, sizeof text, "%s (error %08x)", lead, code);
    return widen(text);
}

std::u16string failureText(const HttpTransfer::Outcome& o)
{
    switch (o.step) {
    case HttpTransfer::Step::Session:
        return withCode("Could not open internet session", o.errorCode);
    case HttpTransfer::Step::Connect:
        return withCode("Could not connect", o.errorCode);
    case HttpTransfer::Step::Request:
        return withCode("Could not open request", o.errorCode);
    case HttpTransfer::Step::Send:
        return withCode("Could not send request", o.errorCode);
    case HttpTransfer::Step::Status:
        // Without a status the library's error code is all there is to tell. With one, say 404,
        // the text after the switch names it.
        if (o.status == 0) {
            return withCode("Could not query HTTP status code", o.errorCode);
        }
        break;
    case HttpTransfer::Step::Read:
    case HttpTransfer::Step::Done:
        break;
    }
    char text[64];
    std::snprintf(text, sizeof text, "Failed with HTTP status code %ld", o.status);
    return widen(text);
}

}  // namespace

HttpFormRequest::HttpFormRequest(const std::u16string& host, const std::u16string& path) : host(host), path(path)
{
    HttpTransfer::initialiseLibrary();
}

void HttpFormRequest::append(std::string_view bytes) { bodyBytes.insert(bodyBytes.end(), bytes.begin(), bytes.end()); }

void HttpFormRequest::addField(const void* data, uint32_t length, const std::u16string& name,
                               const std::u16string& fileName)
{
    // The line break before a boundary belongs to the boundary, not to the data of the part before
    // it, so it is written here and not after the data.
    append(kCrLf);
    append("--");
    append(kBoundary);
    append(kCrLf);
    append("Content-Disposition: form-data; name=\"" + wideToUtf8(name) + "\"");
    if (!fileName.empty()) {
        append("; filename=\"" + wideToUtf8(fileName) + "\"\r\nContent-Type: application/octet-stream");
    }
    append("\r\n\r\n");
    // The length is passed along, so data with zero bytes in it goes in whole.
    append(std::string_view(static_cast<const char*>(data), length));
}

void HttpFormRequest::addStandardFields()
{
    const std::string values[] = {fittedField<256>(getPlatformName()), fittedField<32>(getProductId()),
                                  fittedField<16>(kVersion), fittedField<256>(kPatch)};
    const char16_t* names[] = {u"platform", u"gameName", u"gameVersion", u"gamePatch"};
    for (size_t i = 0; i < 4; ++i) {
        addField(values[i].data(), static_cast<uint32_t>(values[i].size()), names[i], u"");
    }
}

void HttpFormRequest::start()
{
    // A request without fields keeps an empty body, with no closing boundary.
    if (!bodyBytes.empty()) {
        append(kCrLf);
        append("--");
        append(kBoundary);
        append("--");
        append(kCrLf);
    }
    started = true;
    // Stored before the thread exists: stored later, it could overwrite the final state of a
    // worker that finished quickly.
    state.store(Running, std::memory_order_release);
    try {
        std::thread([this] { run(); }).detach();
    } catch (const std::system_error& e) {
        errorText = withCode("Thread creation failed", static_cast<uint32_t>(e.code().value()));
        state.store(Failed, std::memory_order_release);
        // There is no worker to let go of the request, so its side of the flag is set here;
        // release then finds it set and deletes.
        oneSideGone.store(true);
    }
}

void HttpFormRequest::run()
{
    HttpTransfer transfer;
    transfer.url = wideToUtf8(host + path);
    transfer.userAgent = wideToUtf8(getProductId());
    transfer.headers = {"Accept: */*", std::string("Content-Type: multipart/form-data; boundary=") + kBoundary,
                        "Pragma: no-cache", "Expect:"};
    transfer.body = bodyBytes;
    transfer.timeoutMilliseconds = timeoutMilliseconds;
    const HttpTransfer::Outcome outcome = transfer.perform(reply);
    httpStatus = outcome.status;
    if (outcome.step != HttpTransfer::Step::Done) {
        errorText = failureText(outcome);
    }
    finish(outcome.step == HttpTransfer::Step::Done ? Done : Failed);
}

// The worker notifies before it may delete the request: an owner that has not let go keeps it alive until then.
void HttpFormRequest::finish(State result)
{
    {
        // Storing under the lock keeps the change from falling between awaitEnd's test and its
        // sleep, where the notification would be missed.
        const std::lock_guard lock(endMutex);
        state.store(result, std::memory_order_release);
    }
    ended.notify_all();
    // exchange returns the old value: false means the owner still holds the request and will
    // delete it, true means it has already let go.
    if (oneSideGone.exchange(true)) {
        delete this;
    }
}

void HttpFormRequest::awaitEnd()
{
    std::unique_lock lock(endMutex);
    // A request that ended before this call passes the test at once and does not wait.
    ended.wait(lock, [this] { return state.load(std::memory_order_acquire) != Running; });
}

void HttpFormRequest::release(HttpFormRequest* request)
{
    if (!request) {
        return;
    }
    // A request that was not started has no worker, so it is deleted without touching the flag.
    if (!request->started || request->oneSideGone.exchange(true)) {
        delete request;
    }
}
