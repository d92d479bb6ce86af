#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ConnectionLoop.h"
#include "RateLimiter.h"
#include "ServiceLog.h"
#include "UploadStore.h"
#include "WebServiceSettings.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib
class RequestRouter;

// The game's web service: accepts the network test, score, career and crash-report form requests, checks
// every field before anything is stored, and serves the world-wide tables as HTML pages.
class WebService {
public:
    WebService(const WebServiceSettings& settings, std::function<int64_t()> clockMs);
    ~WebService();

    // Binds the listening socket; the port bound, or -1 when binding failed.
    int bind();
    // Serves until stop() is called from another thread.
    void run();
    void stop();

private:
    void route();
    void failed(const httplib::Request& request, httplib::Response& response, std::exception_ptr error);
    void netTest(const httplib::Request& request, httplib::Response& response);
    void scoreUpload(const httplib::Request& request, httplib::Response& response);
    void careerUpload(const httplib::Request& request, httplib::Response& response);
    void crashReport(const httplib::Request& request, httplib::Response& response);
    void frontPage(const httplib::Request& request, httplib::Response& response);
    void scoreTable(const httplib::Request& request, httplib::Response& response);
    void careerTable(const httplib::Request& request, httplib::Response& response);
    // Logs the refusal (within the kind's share of the log when one is given) and answers with it.
    void refuse(const httplib::Request& request, httplib::Response& response, int status, const std::string& why,
                std::optional<ThrottledLog::Kind> throttled = std::nullopt);
    // An upload recorded before the one stored for it: answered 409, and the stored one stays.
    void refuseOlder(const httplib::Request& request, httplib::Response& response, const std::string& what);
    // An upload dated more than a day after this service's clock: answered 400, and nothing is stored.
    void refuseAhead(const httplib::Request& request, httplib::Response& response, const std::string& what);
    // Logs what was stored, with the detail, and thanks the game for it; the game shows the thanks to the player.
    void accept(const httplib::Request& request, httplib::Response& response, const std::string& what,
                const std::string& detail = {});

    WebServiceSettings settings;
    ServiceLog log;
    std::unique_ptr<RequestRouter> server;
    ConnectionLoop connections;
    const ThrottledLog::Kind refusedOverAllowance;
    RateLimiter limiter;
    UploadStore store;
    std::function<int64_t()> clockMs;
    // Crash reports dropped to keep the stored ones within their limits, since the start.
    std::atomic<int64_t> crashReportsDropped{0};
};
