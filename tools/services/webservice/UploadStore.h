#pragma once
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;

// The web service's database: world-wide scores, careers and crash reports in one SQLite file. Every
// statement is prepared with placeholders; values from requests are only ever bound, never spliced. The web
// server calls it from several threads at once: each public method holds the store's lock throughout, and gives up
// at its deadline whether it waited for the lock or for another process's.
class UploadStore {
public:
    struct Limits {
        // How long a call waits, when it is given no deadline, for the other calls and for a lock another process
        // holds on the database before it gives up.
        int busyMilliseconds = 5000;
        // The crash reports kept: past either bound the oldest are dropped.
        int64_t crashReports = 200;
        int64_t crashBytes = int64_t(128) << 20;
    };
    using Clock = std::chrono::steady_clock;
    // When a call gives up waiting; none: the busy wait after the call begins.
    using Deadline = std::optional<Clock::time_point>;
    // Thrown when the database stayed locked (by another process, or by the calls before) until the deadline:
    // the request may be retried.
    class Busy : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    struct Score {
        uint32_t installation;
        std::string country;
        std::string name;
        int32_t score;
        int32_t wave;
        int32_t difficulty;
        int64_t time;
    };
    struct Career {
        uint32_t installation;
        uint32_t profileId;
        std::string country;
        std::string name;
        int64_t score;
        int32_t playSeconds;
        int32_t missionsFlown;
        int32_t missionsCompleted;
        int32_t enemiesKilled;
    };
    struct CrashFile {
        std::string field;
        std::string bytes;
    };
    // The old crash reports a new one pushed out, and the bytes of their files.
    struct Dropped {
        int64_t reports = 0;
        int64_t bytes = 0;
    };

    // Opens (creating when needed) the database file; throws std::runtime_error when it cannot. Every method
    // throws Busy when the database stays locked, std::runtime_error when a statement fails otherwise.
    UploadStore(const std::string& path, const Limits& limits);
    explicit UploadStore(const std::string& path);
    ~UploadStore();
    UploadStore(const UploadStore&) = delete;
    UploadStore& operator=(const UploadStore&) = delete;

    // The scores of one installation's table, made at `tableTime` (its newest entry's time). A score already known
    // (same installation, name, score and time) is kept once. A table older than one the installation sent before
    // changes nothing: false.
    bool addScores(uint32_t installation, int64_t tableTime, const std::vector<Score>& scores,
                   Deadline deadline = std::nullopt);
    // A career, recorded at `recordTime`, replaces the earlier upload of the same installation and profile; one
    // recorded before the stored upload changes nothing: false.
    bool addCareer(const Career& career, int64_t recordTime, Deadline deadline = std::nullopt);
    // Stores the report, then drops the oldest reports while the kept ones exceed either limit.
    Dropped addCrashReport(const std::vector<CrashFile>& files, int64_t receivedAt, Deadline deadline = std::nullopt);

    // Best first, at most `limit` rows.
    std::vector<Score> bestScores(int limit, Deadline deadline = std::nullopt);
    std::vector<Career> bestCareers(int limit, Deadline deadline = std::nullopt);

private:
    // The store's lock, taken by the deadline (else Busy is thrown), which then bounds the database's busy wait.
    std::unique_lock<std::timed_mutex> hold(Deadline deadline);
    // SQLite's busy handler: waits a little more while the deadline has not passed.
    static int waitMore(void* store, int attempts);
    Dropped dropOldCrashReports();
    // Within a write: notes `time` as the newest upload of the kind from the installation's profile (0 for the
    // score table), unless an upload recorded later was noted; then false.
    bool noteNewestUpload(const char* kind, uint32_t installation, uint32_t profile, int64_t time);

    Limits limits;
    sqlite3* db = nullptr;
    std::timed_mutex lock;
    Clock::time_point waitUntil;
};
