#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "core/ByteBuffer.h"

// One multipart/form-data request to the game's web service, sent on a worker thread of its own so that the
// screen owning it keeps running. The owner builds it (service address and page path), adds fields, starts it
// and polls the state once per frame; after seeing Failed or Done it writes Idle back and reacts once.
// Every failure (no network, time-out, server error, a reply that is no HTTP) ends in Failed with a text.
class HttpFormRequest {
public:
    enum State : int32_t { Idle = 0, Running = 1, Failed = 2, Done = 3 };
    static constexpr char kBoundary[] = "---------------------------7d33992b80330";

    // The service address is a URL base ("http://host:port" or "https://host"); the path is appended to it.
    HttpFormRequest(const std::u16string& host, const std::u16string& path);
    virtual ~HttpFormRequest() = default;
    HttpFormRequest(const HttpFormRequest&) = delete;
    HttpFormRequest& operator=(const HttpFormRequest&) = delete;

    // Appends one part; an empty file name makes a plain field, any other a file field. The data is copied.
    void addField(const void* data, uint32_t length, const std::u16string& name, const std::u16string& fileName);
    void addStandardFields();
    // Closes the body and starts the worker; called once, after the last field.
    void start();
    // Lets the owner go: deletes the request now unless its worker still runs, in which case the worker deletes
    // it when it has stored its final state. The owner must not touch the request afterwards.
    static void release(HttpFormRequest* request);
    // Blocks the owner until the started request has stored its final state (the time-out bounds the wait).
    void awaitEnd();

    // What failed, with the HTTP library's error code or the HTTP status.
    std::u16string errorText;
    // The HTTP status the service answered with; 0 when no answer came.
    long httpStatus = 0;
    ByteBuffer reply;
    std::atomic<int32_t> state{Idle};

    const std::vector<uint8_t>& body() const { return bodyBytes; }
    // Milliseconds the worker waits for the whole exchange before it gives up.
    long timeoutMilliseconds = 30000;

private:
    void append(std::string_view bytes);
    void run();
    void finish(State result);

    std::u16string host;
    std::u16string path;
    std::vector<uint8_t> bodyBytes;
    // Set by whichever of the worker and the releasing owner comes first; the second one deletes the request.
    std::atomic<bool> oneSideGone{false};
    std::mutex endMutex;
    std::condition_variable ended;
    bool started = false;
};
