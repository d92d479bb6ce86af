// The web service as a whole program on loopback with a fresh database: the game's uploads are stored and
// listed on its pages; hostile requests are refused and leave nothing behind. Its database on its own: every
// write is whole, whatever fails and however many threads write.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "UploadStore.h"
#include "appdata/ChecksumSettings.h"
#include "core/TextUtils.h"
#include "online/CareerUploadData.h"
#include "online/HttpFormRequest.h"
#include "online/ScoreUploadData.h"
#include "support/HeadlessBrowser.h"
#include "support/WebServiceProcess.h"

namespace {

// A configuration block with the game's identity and ten scores named "Pilot 0" .. "Pilot 9".
FixedRecord<ScoreUploadData::kConfigurationBytes> configuration()
{
    FixedRecord<ScoreUploadData::kConfigurationBytes> c;
    c.clear();
    c.setText(0, 32, u"ZVKGrimtidedemo");
    c.setText(32, 16, u"5.05");
    c.setU32(80, 77);
    c.setText(84, 3, u"FI");
    for (size_t i = 0; i < ScoreUploadData::kEntryCount; ++i) {
        const size_t at = ScoreUploadData::kEntriesOffset - 16 + i * HighScoreEntry::kSize;
        c.setText(at + HighScoreEntry::kNameOffset, HighScoreEntry::kNameWidth, widen("Pilot " + std::to_string(i)));
        c.setI32(at + HighScoreEntry::kScoreOffset, 100000 - 10000 * static_cast<int32_t>(i));
        c.setI32(at + HighScoreEntry::kWaveOffset, 10 - static_cast<int32_t>(i));
        c.setI32(at + HighScoreEntry::kDifficultyOffset, 1);
        c.setI64(at + HighScoreEntry::kTimeOffset, 1700000000);
    }
    return c;
}

ScoreUploadData scoreRecord()
{
    return ScoreUploadData::fromConfiguration(configuration().data(), kScoreUploadCheckValue);
}

CareerUploadData careerRecord(const std::u16string& name)
{
    CareerUploadData d;
    FixedRecord<CareerUploadData::kSize>& r = d.record;
    r.clear();
    r.setText(CareerUploadData::kProductOffset, 32, u"ZVKGrimtidedemo");
    r.setText(CareerUploadData::kVersionOffset, 16, u"5.05");
    r.setText(CareerUploadData::kCountryOffset, 3, u"SE");
    r.setText(CareerUploadData::kNameOffset, CareerUploadData::kNameWidth, name);
    r.setU32(CareerUploadData::kProfileIdOffset, 4242);
    r.setI32(CareerUploadData::kScoreUnitsOffset, 123456);
    r.setI32(CareerUploadData::kScoreBillionsOffset, 2);
    r.setI32(CareerUploadData::kMissionsFlownOffset, 9);
    r.setI32(CareerUploadData::kMissionsCompletedOffset, 7);
    r.setI32(CareerUploadData::kEnemiesKilledOffset, 512);
    d.sign(kProductChecksum);
    return d;
}

struct Field {
    std::string name;
    std::string bytes;
};

// Sends the form with the game's own request and waits for its ending (bounded); the error text or "done".
std::u16string send(const WebServiceProcess& service, const std::u16string& path, const std::vector<Field>& fields,
                    bool standard = true)
{
    HttpFormRequest request(service.address(), path);
    if (standard) {
        request.addStandardFields();
    }
    for (const Field& f : fields) {
        request.addField(f.bytes.data(), static_cast<uint32_t>(f.bytes.size()), widen(f.name), u"upload.bin");
    }
    request.start();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (request.state.load() == HttpFormRequest::Running && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return request.state.load() == HttpFormRequest::Done ? u"done" : request.errorText;
}

std::string bytesOf(const ScoreUploadData& d)
{
    return std::string(reinterpret_cast<const char*>(d.record.data()), d.kSize);
}
std::string bytesOf(const CareerUploadData& d)
{
    return std::string(reinterpret_cast<const char*>(d.record.data()), d.kSize);
}

size_t dataRows(const std::string& html)
{
    size_t rows = 0;
    for (size_t at = html.find("<td>"); at != std::string::npos; at = html.find("<tr><td>", at + 1)) {
        ++rows;
    }
    return rows;
}

TEST(WebService, ScoresAndCareersFromTheGameAppearOnThePages)
{
    WebServiceProcess service;
    ASSERT_NE(service.port(), 0) << service.log();
    const std::string hostile = "Robert'); DROP TABLE careers;-- <b>";
    EXPECT_EQ(send(service, u"/zvk/highscoreupload.php", {{"HSTfile", bytesOf(scoreRecord())}}), u"done");
    EXPECT_EQ(send(service, u"/zvk/careerupload.php",
                   {{"PROfile", bytesOf(careerRecord(widen(hostile)))}, {"PROdiskfile", std::string(5000, 'p')}}),
              u"done");
    // The same table again adds nothing.
    EXPECT_EQ(send(service, u"/zvk/highscoreupload.php", {{"HSTfile", bytesOf(scoreRecord())}}), u"done");

    const std::string scores = service.get("/zvk/highscoretable.php").body;
    EXPECT_EQ(dataRows(scores), 10u);
    EXPECT_NE(scores.find("<td>1</td><td>Pilot 0</td><td>FI</td><td>100000</td><td>10</td><td>Normal</td>"),
              std::string::npos);
    const std::string careers = service.get("/zvk/careertable.php").body;
    EXPECT_EQ(dataRows(careers), 1u);
    EXPECT_NE(careers.find("<td>Robert&#39;); DROP TABLE careers;-- &lt;b&gt;</td><td>SE</td><td>2000123456</td>"),
              std::string::npos);
    EXPECT_EQ(service.get("/").status, 200);
}

TEST(WebService, HostileRequestsAreRefusedAndStoreNothing)
{
    WebServiceProcess service;
    ASSERT_NE(service.port(), 0) << service.log();
    ScoreUploadData forged = scoreRecord();
    forged.record.setI32(ScoreUploadData::kEntriesOffset + HighScoreEntry::kScoreOffset, 999999999);
    ScoreUploadData badDifficulty = scoreRecord();
    badDifficulty.record.setI32(ScoreUploadData::kEntriesOffset + HighScoreEntry::kDifficultyOffset, 7);
    badDifficulty.sign(kScoreUploadCheckValue);
    ScoreUploadData unterminated = scoreRecord();
    std::memset(unterminated.record.data() + ScoreUploadData::kEntriesOffset + HighScoreEntry::kNameOffset, 'A',
                HighScoreEntry::kNameWidth);
    unterminated.sign(kScoreUploadCheckValue);
    CareerUploadData wrongKey = careerRecord(u"Eve");
    wrongKey.sign(kProductChecksum ^ 1);
    CareerUploadData moreCompletedThanFlown = careerRecord(u"Eve");
    moreCompletedThanFlown.record.setI32(CareerUploadData::kMissionsCompletedOffset, 10);
    moreCompletedThanFlown.sign(kProductChecksum);

    struct Case {
        std::u16string path;
        std::vector<Field> fields;
        bool standard;
        std::u16string error;
    };
    const std::u16string k400 = u"Failed with HTTP status code 400";
    const std::u16string k403 = u"Failed with HTTP status code 403";
    const Case cases[] = {
        {u"/zvk/highscoreupload.php", {{"HSTfile", bytesOf(forged)}}, true, k403},
        {u"/zvk/highscoreupload.php", {{"HSTfile", bytesOf(badDifficulty)}}, true, k400},
        {u"/zvk/highscoreupload.php", {{"HSTfile", bytesOf(unterminated)}}, true, k400},
        {u"/zvk/highscoreupload.php", {{"HSTfile", bytesOf(scoreRecord()).substr(1)}}, true, k400},
        {u"/zvk/highscoreupload.php", {{"HSTfile", bytesOf(scoreRecord())}}, false, k400},
        {u"/zvk/highscoreupload.php", {{"HSTfile", bytesOf(scoreRecord())}, {"x' OR 1=1;--", "1"}}, true, k400},
        {u"/zvk/highscoreupload.php",
         {{"HSTfile", bytesOf(scoreRecord())}, {"HSTfile", bytesOf(scoreRecord())}},
         true,
         k400},
        {u"/zvk/highscoreupload.php",
         {{"HSTfile", std::string(6u << 20, 'x')}},
         true,
         u"Failed with HTTP status code 413"},
        {u"/zvk/careerupload.php", {{"PROfile", bytesOf(wrongKey)}}, true, k403},
        {u"/zvk/careerupload.php", {{"PROfile", bytesOf(moreCompletedThanFlown)}}, true, k400},
        {u"/zvk/careerupload.php",
         {{"PROfile", bytesOf(careerRecord(u"Eve"))}, {"PROdiskfile", std::string(1300000, 'p')}},
         true,
         k400},
        {u"/zvk/crashreport.php", {{"crashLog", std::string(1100000, 'l')}}, true, u"Failed with HTTP status code 413"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(send(service, c.path, c.fields, c.standard), c.error) << wideToUtf8(c.path);
    }
    const std::string boundary = std::string("multipart/form-data; boundary=") + HttpFormRequest::kBoundary;
    EXPECT_EQ(service.post("/zvk/highscoreupload.php", boundary, "\r\n--not the boundary\r\n\x01\x02").status, 400);
    const std::string gameName = "ZVKGrimtidedemo'; DELETE FROM scores;--";
    EXPECT_EQ(send(service, u"/zvk/highscoreupload.php",
                   {{"platform", "WIN"},
                    {"gameName", gameName},
                    {"gameVersion", "5.05"},
                    {"gamePatch", "ze"},
                    {"HSTfile", bytesOf(scoreRecord())}},
                   false),
              k400);

    EXPECT_EQ(dataRows(service.get("/zvk/highscoretable.php").body), 0u);
    EXPECT_EQ(dataRows(service.get("/zvk/careertable.php").body), 0u);
    EXPECT_EQ(service.log().find("stored"), std::string::npos) << service.log();
}

TEST(WebService, CrashReportsAreStoredButNeverServedAndTheNetTestNamesTheMasterServer)
{
    WebServiceProcess service({"--master-server", "10.0.0.1:23000"});
    ASSERT_NE(service.port(), 0) << service.log();
    EXPECT_EQ(send(service, u"/zvk/crashreport.php", {{"crashLog", "<script>x</script>"}, {"crashNetTraffic", "n"}}),
              u"done");
    EXPECT_NE(service.log().find("stored crash report of 19 bytes"), std::string::npos) << service.log();
    const std::string full(2u << 20, 'd');
    EXPECT_EQ(send(service, u"/zvk/crashreport.php", {{"crashMiniDump", full}, {"crashNetTraffic", full}}), u"done");
    EXPECT_NE(service.log().find("stored crash report of 4194304 bytes"), std::string::npos) << service.log();
    EXPECT_EQ(send(service, u"/zvk/crashreport.php",
                   {{"crashLog", "l"}, {"crashMiniDump", full}, {"crashNetTraffic", full}}),
              u"Failed with HTTP status code 413");
    EXPECT_NE(service.log().find("crash report too large"), std::string::npos) << service.log();
    for (const char* path : {"/zvk/crashreport.php", "/crash_files", "/web.sqlite"}) {
        EXPECT_EQ(service.get(path).body.find("<script>"), std::string::npos) << path;
    }
    const std::string reply = service.get("/zvk/nettest.php").body;
    ASSERT_GE(reply.size(), 24u);
    EXPECT_EQ(reply.substr(0, 4), std::string("\x04\x03\x02\x01", 4));
    EXPECT_NE(reply.find("masterServer=10.0.0.1:23000"), std::string::npos);
}

TEST(WebService, AnAddressOverItsAllowanceIsRefused)
{
    WebServiceProcess service({"--requests-per-minute", "3"});
    ASSERT_NE(service.port(), 0) << service.log();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(service.get("/").status, 200);
    }
    EXPECT_EQ(service.get("/").status, 429);
}

TEST(WebService, AHeadlessBrowserShowsTheUploadedRows)
{
    if (!headlessBrowser::installed()) {
        GTEST_SKIP() << "Chromium is not installed here (scripts/setup installs it)";
    }
    WebServiceProcess service;
    ASSERT_NE(service.port(), 0) << service.log();
    ASSERT_EQ(send(service, u"/zvk/highscoreupload.php", {{"HSTfile", bytesOf(scoreRecord())}}), u"done");
    ASSERT_EQ(send(service, u"/zvk/careerupload.php", {{"PROfile", bytesOf(careerRecord(u"Ava"))}}), u"done");
    const std::string site = "http://127.0.0.1:" + std::to_string(service.port());
    const std::string scores = headlessBrowser::document(site + "/zvk/highscoretable.php");
    EXPECT_NE(scores.find("<td>Pilot 9</td><td>FI</td><td>10000</td>"), std::string::npos) << scores;
    const std::string careers = headlessBrowser::document(site + "/zvk/careertable.php");
    EXPECT_NE(careers.find("<td>Ava</td><td>SE</td>"), std::string::npos) << careers;
}

UploadStore::Score storeScore(const std::string& name, int32_t score)
{
    return {1, "FI", name, score, 3, 1, 1700000000};
}

// A failed step of a write undoes the whole write and leaves the store taking the next one.
TEST(UploadStore, AWriteWhoseStepFailsIsUndoneAndTheNextIsStored)
{
    TempFolder folder;
    const std::string path = (folder.path / "web.sqlite").string();
    UploadStore store(path);
    sqlite3* side = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &side), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(side,
                           "CREATE TRIGGER refuseScore BEFORE INSERT ON scores WHEN NEW.name = 'refused'"
                           " BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                           "CREATE TRIGGER refuseFile BEFORE INSERT ON crash_files WHEN NEW.field = 'refused'"
                           " BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(side);

    EXPECT_THROW(store.addScores({storeScore("undone", 10), storeScore("refused", 20)}), std::runtime_error);
    EXPECT_NO_THROW(store.addScores({storeScore("stored", 30)}));
    EXPECT_THROW(store.addCrashReport({{"crashLog", "log"}, {"refused", "x"}}, 1), std::runtime_error);
    EXPECT_NO_THROW(store.addCrashReport({{"crashLog", "log"}}, 2));
    const std::vector<UploadStore::Score> scores = store.bestScores(10);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].name, "stored");
}

// The web server's threads write at once: each write is whole and none is refused.
TEST(UploadStore, WritesFromSeveralThreadsAreAllStored)
{
    TempFolder folder;
    UploadStore store((folder.path / "web.sqlite").string());
    constexpr int kThreads = 4;
    constexpr int kWrites = 25;
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([&store, &failures, t] {
            for (int i = 0; i < kWrites; ++i) {
                try {
                    store.addScores({storeScore("Pilot", t * kWrites + i)});
                    store.addCrashReport({{"crashLog", "log"}}, i);
                } catch (const std::runtime_error&) {
                    ++failures;
                }
            }
        });
    }
    for (std::thread& w : writers) {
        w.join();
    }
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(store.bestScores(kThreads * kWrites + 1).size(), static_cast<size_t>(kThreads * kWrites));
}

}  // namespace
