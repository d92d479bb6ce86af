#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

// The web service's database: world-wide scores, careers and crash reports in one SQLite file. Every
// statement is prepared with placeholders; values from requests are only ever bound, never spliced. The web
// server calls it from several threads at once: each public method holds the store's lock throughout.
class UploadStore {
public:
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

    // Opens (creating when needed) the database file; throws std::runtime_error when it cannot.
    explicit UploadStore(const std::string& path);
    ~UploadStore();
    UploadStore(const UploadStore&) = delete;
    UploadStore& operator=(const UploadStore&) = delete;

    // A score already known (same installation, name, score and time) is kept once.
    void addScores(const std::vector<Score>& scores);
    // A career replaces the earlier upload of the same installation and profile.
    void addCareer(const Career& career);
    void addCrashReport(const std::vector<CrashFile>& files, int64_t receivedAt);

    // Best first, at most `limit` rows.
    std::vector<Score> bestScores(int limit);
    std::vector<Career> bestCareers(int limit);

private:
    sqlite3* db = nullptr;
    std::mutex lock;
};
