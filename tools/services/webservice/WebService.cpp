#include "WebService.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <set>

#include "RequestRouter.h"

#include "appdata/GameIds.h"
#include "appdata/HighScoreEntry.h"
#include "core/Identity.h"
#include "core/Md5.h"
#include "core/TextUtils.h"
#include "online/CareerUploadData.h"
#include "online/CrashReportLimits.h"
#include "online/ScoreUploadData.h"

namespace {

constexpr size_t kStandardFieldLimit = 255;
constexpr size_t kProfileFileLimit = 1200000;
constexpr int kTableRows = 100;
// How far ahead of this service's clock an upload may be dated (clocks that are set wrong, time zones).
constexpr int64_t kMostSecondsAhead = 24 * 60 * 60;

// The pages and forms whose answers read or write the database; the others never wait for it.
const std::set<std::string> kDatabasePaths = {"/zvk/highscoreupload.php", "/zvk/careerupload.php",
                                              "/zvk/crashreport.php", "/zvk/highscoretable.php",
                                              "/zvk/careertable.php"};

// What a worker thread knows of the request it answers beside what the HTTP library reads from it.
struct Answering {
    // When it stops waiting for the database: a set time after it came in, however long it waited for a worker.
    UploadStore::Clock::time_point storeDeadline;
    // The client its allowance of requests is counted for.
    std::string client;
};
thread_local Answering answering;

// Whether an upload's date (seconds since 1970) lies more than a day after this service's clock: stored, it would
// make every later real upload of its installation older than it.
bool datedAhead(int64_t time)
{
    const int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    return time > now + kMostSecondsAhead;
}

// Whether the request's path, decoded as the HTTP library decodes it before routing, is one of the database's.
bool usesDatabase(const ConnectionLoop::Request& request)
{
    const std::string_view bytes = request.bytes;
    const size_t start = bytes.find(' ') + 1;
    const size_t end = bytes.find_first_of(" ?\r\n", start);
    return start > 0 && end != std::string_view::npos &&
           kDatabasePaths.count(httplib::detail::decode_url(std::string(bytes.substr(start, end - start)), false));
}

// The library's route patterns are regular expressions: a path is matched as it is spelt, so that no other path
// reaches its handler (where "." would match any character).
std::string exactly(const std::string& path)
{
    std::string pattern;
    for (char c : path) {
        if (c == '.') {
            pattern += '\\';
        }
        pattern += c;
    }
    return pattern;
}

const std::set<std::string> kStandardFields = {"platform", "gameName", "gameVersion", "gamePatch"};
const std::map<std::string, size_t> kCrashFields = {{"crashLog", kCrashLogMostBytes},
                                                    {"crashMiniDump", kCrashMiniDumpMostBytes},
                                                    {"crashScreenshot", kCrashScreenshotMostBytes},
                                                    {"crashNetTraffic", kCrashNetTrafficMostBytes}};

// A zero-terminated UTF-8 text inside a fixed field, without control characters; none otherwise.
template <size_t Size>
std::optional<std::string> textField(const FixedRecord<Size>& record, size_t at, size_t width)
{
    const char* start = reinterpret_cast<const char*>(record.data() + at);
    const size_t length = strnlen(start, width);
    if (length == width) {
        return std::nullopt;
    }
    const std::string text(start, length);
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F) {
            return std::nullopt;
        }
    }
    if (wideToUtf8(utf8ToWide(text)) != text) {
        return std::nullopt;
    }
    return text;
}

// Why a score entry's wave is refused: the game counts its waves from 1 and marks a won campaign one past the last.
std::string badWave(int32_t wave)
{
    return "bad score entry: wave " + std::to_string(wave) + " is not one of the game's waves 1 to " +
           std::to_string(campaign::kWaves) + " (" + std::to_string(HighScoreEntry::kWaveCampaignWon) +
           " for a won campaign)";
}

bool isCountry(const std::string& code)
{
    auto letter = [](char c) { return c >= 'A' && c <= 'Z'; };
    return code == "--" || (code.size() == 2 && letter(code[0]) && letter(code[1]));
}

std::string escapeHtml(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A page with the title as its heading.
std::string page(const std::string& title, const std::string& body)
{
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>" + escapeHtml(title) +
           "</title></head><body><h1>" + escapeHtml(title) + "</h1>\n" + body + "</body></html>\n";
}

std::string tableRow(const std::vector<std::string>& cells, const char* tag)
{
    std::string row = "<tr>";
    for (const std::string& c : cells) {
        row += std::string("<") + tag + ">" + escapeHtml(c) + "</" + tag + ">";
    }
    return row + "</tr>\n";
}

// Only the standard fields and the named ones may appear, each once, the standard ones within their limit
// and naming this game; the text says what is wrong, empty when nothing is.
std::string checkFields(const httplib::Request& request, const std::set<std::string>& allowed)
{
    for (const auto& [name, field] : request.files) {
        if (!kStandardFields.count(name) && !allowed.count(name)) {
            return "unexpected field";
        }
        if (request.files.count(name) != 1) {
            return "repeated field";
        }
        if (kStandardFields.count(name) && field.content.size() > kStandardFieldLimit) {
            return "field too long";
        }
    }
    for (const std::string& name : kStandardFields) {
        if (!request.has_file(name)) {
            return "missing field";
        }
    }
    if (request.get_file_value("gameName").content != wideToUtf8(getProductId())) {
        return "wrong game";
    }
    return "";
}

std::string addressText(const std::string& address)
{
    // Addresses are logged without the port; nothing secret is ever written.
    return address.empty() ? "?" : address;
}

}  // namespace

WebService::WebService(const WebServiceSettings& settings, std::function<int64_t()> clockMs)
    : settings(settings),
      server(std::make_unique<RequestRouter>()),
      connections(
          {.requestSeconds = settings.requestSeconds,
           .connectionsPerClient = settings.connectionsPerAddress,
           .connectionsPerNetwork = settings.connectionsPerNetwork,
           .connections = settings.connections,
           .bodyBytes = settings.maxBodyBytes,
           .trustedProxies = settings.trustedProxies},
          [this](const ConnectionLoop::Request& request) {
              answering = {request.arrived + std::chrono::milliseconds(this->settings.storeLimits.busyMilliseconds),
                           request.client};
              return server->answer(request);
          },
          usesDatabase, log),
      refusedOverAllowance(connections.strangerLines().kind(u"requests refused (429) for too many requests")),
      limiter(settings.requestsPerMinute, clockMs),
      store(settings.database, settings.storeLimits),
      clockMs(std::move(clockMs))
{
    route();
}

WebService::~WebService() = default;

int WebService::bind() { return connections.bind(settings.bindAddress, settings.port); }

void WebService::run()
{
    // Fewer than asked when the process may not open that many files: the operator learns it here.
    log.line("serving at most " + std::to_string(connections.capacity()) + " connections at once");
    connections.run();
}

void WebService::stop() { connections.stop(); }

void WebService::route()
{
    server->set_payload_max_length(settings.maxBodyBytes);
    server->set_exception_handler([this](const httplib::Request& request, httplib::Response& response,
                                         std::exception_ptr error) { failed(request, response, error); });
    server->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (limiter.allow(answering.client)) {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        refuse(request, response, 429, "too many requests", refusedOverAllowance);
        return httplib::Server::HandlerResponse::Handled;
    });
    using Handler = void (WebService::*)(const httplib::Request&, httplib::Response&);
    auto bound = [this](Handler h) {
        return [this, h](const httplib::Request& q, httplib::Response& r) { (this->*h)(q, r); };
    };
    server->Get(exactly("/zvk/nettest.php"), bound(&WebService::netTest));
    server->Post(exactly("/zvk/nettest.php"), bound(&WebService::netTest));
    server->Post(exactly("/zvk/highscoreupload.php"), bound(&WebService::scoreUpload));
    server->Post(exactly("/zvk/careerupload.php"), bound(&WebService::careerUpload));
    server->Post(exactly("/zvk/crashreport.php"), bound(&WebService::crashReport));
    server->Get(exactly("/"), bound(&WebService::frontPage));
    server->Get(exactly("/zvk/onlinehelp.php"), bound(&WebService::frontPage));
    server->Get(exactly("/zvk/highscoretable.php"), bound(&WebService::scoreTable));
    server->Get(exactly("/zvk/careertable.php"), bound(&WebService::careerTable));
}

// What went wrong inside is logged; the answer names no internal detail.
void WebService::failed(const httplib::Request& request, httplib::Response& response, std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const UploadStore::Busy&) {
        response.set_header("Retry-After", "10");
        refuse(request, response, 503, "busy, retry later");
    } catch (const std::exception& e) {
        log.line("failed " + request.method + ' ' + request.path + " from " + addressText(request.remote_addr) + ": " +
                 e.what());
        response.status = 500;
        response.set_content("Internal error.\n", "text/plain; charset=utf-8");
    }
}

void WebService::refuse(const httplib::Request& request, httplib::Response& response, int status,
                        const std::string& why, std::optional<ThrottledLog::Kind> throttled)
{
    const std::string line =
        "refused " + request.method + ' ' + request.path + " from " + addressText(request.remote_addr) + ": " + why;
    if (throttled) {
        connections.strangerLines().line(*throttled, line);
    } else {
        log.line(line);
    }
    response.status = status;
    response.set_content("Refused: " + why + "\n", "text/plain; charset=utf-8");
}

void WebService::refuseOlder(const httplib::Request& request, httplib::Response& response, const std::string& what)
{
    refuse(request, response, 409,
           "this " + what +
               " is older than the one this installation uploaded before, which stays; nothing was changed");
}

void WebService::refuseAhead(const httplib::Request& request, httplib::Response& response, const std::string& what)
{
    refuse(request, response, 400,
           "this " + what + " is dated more than a day after the service's clock; nothing was stored");
}

void WebService::accept(const httplib::Request& request, httplib::Response& response, const std::string& what,
                        const std::string& detail)
{
    log.line("stored " + what + detail + " from " + addressText(request.remote_addr));
    response.set_content("Thank you: " + what + " received.\n", "text/plain; charset=utf-8");
}

void WebService::netTest(const httplib::Request&, httplib::Response& response)
{
    std::string payload = "message=The web service answers.\r\n";
    if (!settings.masterServer.empty()) {
        payload = "masterServer=" + settings.masterServer + "\r\n" + payload;
    }
    std::string reply(24, '\0');
    const uint32_t header[2] = {0x01020304u, static_cast<uint32_t>(payload.size())};
    for (size_t i = 0; i < 8; ++i) {
        reply[i] = static_cast<char>(header[i / 4] >> (8 * (i % 4)));
    }
    const Md5Digest sum = md5OfBytes(payload.data(), static_cast<uint32_t>(payload.size()));
    reply.replace(8, 16, reinterpret_cast<const char*>(sum.data()), 16);
    response.set_content(reply + payload, "application/octet-stream");
}

void WebService::scoreUpload(const httplib::Request& request, httplib::Response& response)
{
    const std::string problem = checkFields(request, {"HSTfile"});
    ScoreUploadData data;
    if (!problem.empty() || !request.has_file("HSTfile") || !data.assign(request.get_file_value("HSTfile").content)) {
        return refuse(request, response, 400, problem.empty() ? "bad score record" : problem);
    }
    if (!data.isGenuine(settings.scoreCheckValue)) {
        return refuse(request, response, 403, "score record check failed");
    }
    const std::string country = data.country();
    if (data.productId() != getProductId() || !isCountry(country)) {
        return refuse(request, response, 400, "bad score record");
    }
    std::vector<UploadStore::Score> scores;
    // The table is as new as its newest stored entry: every change of it (a new score, a reset) dates the entries it
    // makes.
    int64_t tableTime = 0;
    for (size_t i = 0; i < ScoreUploadData::kEntryCount; ++i) {
        const size_t at = ScoreUploadData::kEntriesOffset + i * HighScoreEntry::kSize;
        const std::optional<std::string> name =
            textField(data.record, at + HighScoreEntry::kNameOffset, HighScoreEntry::kNameWidth);
        const HighScoreEntry e = data.entry(i);
        // A blank slot, or an older game's table filling: no player's score, so not a row of the world table.
        if (name && !e.madeByPlayer()) {
            continue;
        }
        if (!name || e.score < 0 || e.difficulty < 0 || e.difficulty > 2 || e.time < 0) {
            return refuse(request, response, 400, "bad score entry");
        }
        if (e.waveReached < 1 || e.waveReached > HighScoreEntry::kWaveCampaignWon) {
            return refuse(request, response, 400, badWave(e.waveReached));
        }
        tableTime = std::max(tableTime, e.time);
        scores.push_back({data.installation(), country, *name, e.score, e.waveReached, e.difficulty, e.time});
    }
    if (datedAhead(tableTime)) {
        return refuseAhead(request, response, "score table");
    }
    if (!store.addScores(data.installation(), tableTime, scores, answering.storeDeadline)) {
        return refuseOlder(request, response, "score table");
    }
    accept(request, response, std::to_string(scores.size()) + (scores.size() == 1 ? " score" : " scores"));
}

void WebService::careerUpload(const httplib::Request& request, httplib::Response& response)
{
    const std::string problem = checkFields(request, {"PROfile", "PROdiskfile"});
    CareerUploadData data;
    if (!problem.empty() || !request.has_file("PROfile") || !data.assign(request.get_file_value("PROfile").content) ||
        request.get_file_value("PROdiskfile").content.size() > kProfileFileLimit) {
        return refuse(request, response, 400, problem.empty() ? "bad career record" : problem);
    }
    if (!data.isGenuine(settings.careerCheckValue)) {
        return refuse(request, response, 403, "career record check failed");
    }
    const FixedRecord<CareerUploadData::kSize>& r = data.record;
    const std::optional<std::string> product = textField(r, CareerUploadData::kProductOffset, 32);
    const std::optional<std::string> name = textField(r, CareerUploadData::kNameOffset, CareerUploadData::kNameWidth);
    const std::string country(reinterpret_cast<const char*>(r.data() + CareerUploadData::kCountryOffset), 2);
    UploadStore::Career c{r.getU32(CareerUploadData::kInstallationOffset),
                          r.getU32(CareerUploadData::kProfileIdOffset),
                          country,
                          name.value_or(""),
                          int64_t(r.getI32(CareerUploadData::kScoreBillionsOffset)) * 1000000000 +
                              r.getI32(CareerUploadData::kScoreUnitsOffset),
                          r.getI32(CareerUploadData::kPlayTimeOffset),
                          r.getI32(CareerUploadData::kMissionsFlownOffset),
                          r.getI32(CareerUploadData::kMissionsCompletedOffset),
                          r.getI32(CareerUploadData::kEnemiesKilledOffset)};
    const int32_t units = r.getI32(CareerUploadData::kScoreUnitsOffset);
    // A profile moves a billion up only once the part below the billions has passed it, one a game, so that part
    // may hold a billion or more: the score is the sum.
    if (!product || *product != wideToUtf8(getProductId()) || !name || !isCountry(country) || units < 0 ||
        c.score < 0 || c.playSeconds < 0 || c.missionsFlown < 0 || c.missionsCompleted < 0 ||
        c.missionsCompleted > c.missionsFlown || c.enemiesKilled < 0) {
        return refuse(request, response, 400, "bad career record");
    }
    const int64_t recordTime = r.getI64(CareerUploadData::kTimeOffset);
    if (datedAhead(recordTime)) {
        return refuseAhead(request, response, "career");
    }
    if (!store.addCareer(c, recordTime, answering.storeDeadline)) {
        return refuseOlder(request, response, "career");
    }
    accept(request, response, "1 career");
}

void WebService::crashReport(const httplib::Request& request, httplib::Response& response)
{
    std::set<std::string> names;
    for (const auto& [name, limit] : kCrashFields) {
        names.insert(name);
    }
    const std::string problem = checkFields(request, names);
    if (!problem.empty()) {
        return refuse(request, response, 400, problem);
    }
    std::vector<UploadStore::CrashFile> files;
    size_t total = 0;
    for (const auto& [name, limit] : kCrashFields) {
        if (!request.has_file(name)) {
            continue;
        }
        const std::string& bytes = request.get_file_value(name).content;
        total += bytes.size();
        if (bytes.size() > limit || total > kCrashReportMostBytes) {
            return refuse(request, response, 413, "crash report too large");
        }
        // Stored as an opaque blob: never opened, run or served by this program.
        files.push_back({name, bytes});
    }
    const UploadStore::Dropped dropped = store.addCrashReport(files, clockMs() / 1000, answering.storeDeadline);
    // The game has shown the player the report's size already, in the player's own digit groups.
    accept(request, response, "crash report", " of " + std::to_string(total) + " bytes");
    if (dropped.reports > 0) {
        const int64_t sinceStart = crashReportsDropped += dropped.reports;
        log.line("dropped the " + std::to_string(dropped.reports) + " oldest crash reports (" +
                 std::to_string(dropped.bytes) + " bytes) to keep within " +
                 std::to_string(settings.storeLimits.crashReports) + " reports and " +
                 std::to_string(settings.storeLimits.crashBytes) + " bytes; " + std::to_string(sinceStart) +
                 " dropped since the start");
    }
}

void WebService::frontPage(const httplib::Request&, httplib::Response& response)
{
    response.set_content(page("Zarvok",
                              "<ul><li><a href=\"/zvk/highscoretable.php\">World-wide scores</a></li>"
                              "<li><a href=\"/zvk/careertable.php\">World-wide careers</a></li></ul>\n"),
                         "text/html; charset=utf-8");
}

void WebService::scoreTable(const httplib::Request&, httplib::Response& response)
{
    // The names the game gives its difficulties.
    static const char* kDifficulties[] = {"Rookie", "Veteran", "Superstar hero"};
    std::string table =
        "<table id=\"scores\">\n" + tableRow({"Rank", "Name", "Country", "Score", "Wave", "Difficulty"}, "th");
    int rank = 0;
    for (const UploadStore::Score& s : store.bestScores(kTableRows, answering.storeDeadline)) {
        table += tableRow({std::to_string(++rank), s.name, s.country, std::to_string(s.score), std::to_string(s.wave),
                           kDifficulties[std::clamp(s.difficulty, 0, 2)]},
                          "td");
    }
    response.set_content(page("World-wide scores", table + "</table>\n"), "text/html; charset=utf-8");
}

void WebService::careerTable(const httplib::Request&, httplib::Response& response)
{
    std::string table = "<table id=\"careers\">\n" + tableRow({"Rank", "Pilot", "Country", "Score", "Missions flown",
                                                               "Missions completed", "Enemies killed", "Hours played"},
                                                              "th");
    int rank = 0;
    for (const UploadStore::Career& c : store.bestCareers(kTableRows, answering.storeDeadline)) {
        char hours[32];
        std::snprintf(hours, sizeof hours, "%.1f", c.playSeconds / 3600.0);
        table += tableRow({std::to_string(++rank), c.name, c.country, std::to_string(c.score),
                           std::to_string(c.missionsFlown), std::to_string(c.missionsCompleted),
                           std::to_string(c.enemiesKilled), hours},
                          "td");
    }
    response.set_content(page("World-wide careers", table + "</table>\n"), "text/html; charset=utf-8");
}
