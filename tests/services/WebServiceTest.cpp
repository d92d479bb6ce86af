// The web service as a whole program on loopback with a fresh database: the game's uploads are stored and
// listed on its pages; hostile requests are refused and leave nothing behind. Its database on its own: every
// write is whole, whatever fails and however many threads write.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "RawClient.h"
#include "ServiceLog.h"
#include "UploadStore.h"
#include "appdata/ChecksumSettings.h"
#include "core/TextUtils.h"
#include "online/CareerUploadData.h"
#include "online/HttpFormRequest.h"
#include "online/ScoreUploadData.h"
#include "support/HeadlessBrowser.h"
#include "support/TempFolder.h"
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

// The raw request of a score upload as the game's form sends it.
std::string scoreUploadRequest(const std::string& record)
{
    const std::string boundary = HttpFormRequest::kBoundary;
    std::string body;
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{{"platform", "WIN"},
                                                                                      {"gameName", "ZVKGrimtidedemo"},
                                                                                      {"gameVersion", "5.05"},
                                                                                      {"gamePatch", "ze"},
                                                                                      {"HSTfile", record}}) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name +
                "\"; filename=\"upload.bin\"\r\n\r\n" + value + "\r\n";
    }
    body += "--" + boundary + "--\r\n";
    return "POST /zvk/highscoreupload.php HTTP/1.1\r\nHost: zvk\r\nContent-Type: multipart/form-data; boundary=" +
           boundary + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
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
    // Scores in digit groups and the difficulty by the name the game gives it.
    EXPECT_NE(scores.find("<td>1</td><td>Pilot 0</td><td>FI</td><td>100000</td><td>10</td><td>Veteran</td>"),
              std::string::npos);
    const std::string careers = service.get("/zvk/careertable.php").body;
    EXPECT_EQ(dataRows(careers), 1u);
    EXPECT_NE(careers.find("<td>Robert&#39;); DROP TABLE careers;-- &lt;b&gt;</td><td>SE</td><td>2000123456</td>"),
              std::string::npos);
    // The start page leads to both tables.
    const WebServiceProcess::Reply front = service.get("/");
    EXPECT_EQ(front.status, 200);
    EXPECT_NE(front.body.find("/zvk/careertable.php"), std::string::npos);
}

// A table whose first entry a player made; the other nine are the filling of a new table: no name, no signature.
FixedRecord<ScoreUploadData::kConfigurationBytes> tableOfOnePlayer()
{
    FixedRecord<ScoreUploadData::kConfigurationBytes> c = configuration();
    for (size_t i = 1; i < ScoreUploadData::kEntryCount; ++i) {
        const size_t at = ScoreUploadData::kEntriesOffset - 16 + i * HighScoreEntry::kSize;
        c.setText(at + HighScoreEntry::kNameOffset, HighScoreEntry::kNameWidth, u"");
    }
    return c;
}

TEST(WebService, OnlyTheScoresPlayersMadeReachTheWorldTable)
{
    const FixedRecord<ScoreUploadData::kConfigurationBytes> table = tableOfOnePlayer();
    // The game sends all ten entries, the filling's as they stand.
    const ScoreUploadData fromGame = ScoreUploadData::fromConfiguration(table.data(), kScoreUploadCheckValue);
    for (size_t i = 0; i < ScoreUploadData::kEntryCount; ++i) {
        EXPECT_EQ(fromGame.entry(i).score, 100000 - 10000 * static_cast<int32_t>(i)) << i;
        EXPECT_EQ(fromGame.entry(i).waveReached, 10 - static_cast<int32_t>(i)) << i;
    }
    EXPECT_TRUE(fromGame.entry(0).madeByPlayer());

    WebServiceProcess service;
    ASSERT_NE(service.port(), 0) << service.log();
    EXPECT_EQ(send(service, u"/zvk/highscoreupload.php", {{"HSTfile", bytesOf(fromGame)}}), u"done");
    const std::string scores = service.get("/zvk/highscoretable.php").body;
    EXPECT_EQ(dataRows(scores), 1u) << scores;
    EXPECT_NE(scores.find("<td>1</td><td>Pilot 0</td><td>FI</td><td>100000</td>"), std::string::npos) << scores;
    EXPECT_NE(service.log().find("stored 1 score from"), std::string::npos) << service.log();
}

// The game's score record with one 32-bit value of its first entry changed, signed again.
ScoreUploadData scoreWith(size_t offset, int32_t value)
{
    ScoreUploadData d = scoreRecord();
    d.record.setI32(ScoreUploadData::kEntriesOffset + offset, value);
    d.sign(kScoreUploadCheckValue);
    return d;
}

// A career record with one 32-bit value changed, signed again.
CareerUploadData careerWith(size_t offset, int32_t value)
{
    CareerUploadData d = careerRecord(u"Eve");
    d.record.setI32(offset, value);
    d.sign(kProductChecksum);
    return d;
}

// The rows of each table in the service's database, read beside the running service.
std::map<std::string, int> storedRows(const WebServiceProcess& service)
{
    std::map<std::string, int> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(service.database().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        for (const char* table : {"scores", "careers", "crash_reports", "crash_files"}) {
            sqlite3_stmt* count = nullptr;
            sqlite3_prepare_v2(db, (std::string("SELECT count(*) FROM ") + table).c_str(), -1, &count, nullptr);
            rows[table] = count && sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int(count, 0) : -1;
            sqlite3_finalize(count);
        }
    }
    sqlite3_close(db);
    return rows;
}

const std::map<std::string, int> kNothingStored = {{"scores", 0},
                                                   {"careers", 0},
                                                   {"crash_reports", 0},
                                                   {"crash_files", 0}};

std::u16string failedWith(long status) { return widen("Failed with HTTP status code " + std::to_string(status)); }

TEST(WebService, HostileRequestsAreRefusedWithTheirStatusAndStoreNothingWhileGoodOnesStillWork)
{
    WebServiceProcess service;
    ASSERT_NE(service.port(), 0) << service.log();
    ScoreUploadData forged = scoreRecord();
    forged.record.setI32(ScoreUploadData::kEntriesOffset + HighScoreEntry::kScoreOffset, 999999999);
    ScoreUploadData unterminated = scoreRecord();
    std::memset(unterminated.record.data() + ScoreUploadData::kEntriesOffset + HighScoreEntry::kNameOffset, 'A',
                HighScoreEntry::kNameWidth);
    unterminated.sign(kScoreUploadCheckValue);
    ScoreUploadData lowerCaseCountry = scoreRecord();
    lowerCaseCountry.record.setText(ScoreUploadData::kCountryOffset, 3, u"fi");
    lowerCaseCountry.sign(kScoreUploadCheckValue);
    CareerUploadData wrongKey = careerRecord(u"Eve");
    wrongKey.sign(kProductChecksum ^ 1);
    CareerUploadData otherGame = careerRecord(u"Eve");
    otherGame.record.setText(CareerUploadData::kProductOffset, 32, u"SomeOtherGame");
    otherGame.sign(kProductChecksum);
    const std::string score = bytesOf(scoreRecord());
    const std::string sql = "x'); DELETE FROM scores; --";
    const std::vector<Field> standardFields = {{"platform", "WIN"},
                                               {"gameName", "ZVKGrimtidedemo"},
                                               {"gameVersion", "5.05"},
                                               {"gamePatch", "ze"}};
    auto standardWith = [&](const std::string& name, const std::string& value, const std::string& record) {
        std::vector<Field> fields = standardFields;
        for (Field& f : fields) {
            f.bytes = f.name == name ? value : f.bytes;
        }
        fields.push_back({"HSTfile", record});
        return fields;
    };

    // Forms as the game sends them, with hostile contents.
    struct Case {
        const char* what;
        std::u16string path;
        std::vector<Field> fields;
        bool standard;
        long status;
    };
    const std::u16string kScores = u"/zvk/highscoreupload.php";
    const std::u16string kCareer = u"/zvk/careerupload.php";
    const std::u16string kCrash = u"/zvk/crashreport.php";
    using E = HighScoreEntry;
    using C = CareerUploadData;
    const auto scoreForm = [](const ScoreUploadData& d) { return std::vector<Field>{{"HSTfile", bytesOf(d)}}; };
    const auto careerForm = [](const CareerUploadData& d) { return std::vector<Field>{{"PROfile", bytesOf(d)}}; };
    const Case cases[] = {
        {"score record with a wrong digest", kScores, scoreForm(forged), true, 403},
        {"difficulty out of range", kScores, scoreForm(scoreWith(E::kDifficultyOffset, 7)), true, 400},
        {"wave 0", kScores, scoreForm(scoreWith(E::kWaveOffset, 0)), true, 400},
        {"wave 1000", kScores, scoreForm(scoreWith(E::kWaveOffset, 1000)), true, 400},
        {"negative score", kScores, scoreForm(scoreWith(E::kScoreOffset, -1)), true, 400},
        {"country not two capitals", kScores, scoreForm(lowerCaseCountry), true, 400},
        {"name filling its field", kScores, scoreForm(unterminated), true, 400},
        {"record a byte short", kScores, {{"HSTfile", score.substr(1)}}, true, 400},
        {"no standard fields", kScores, {{"HSTfile", score}}, false, 400},
        {"SQL as a field name", kScores, {{"HSTfile", score}, {sql, "1"}}, true, 400},
        {"record field twice", kScores, {{"HSTfile", score}, {"HSTfile", score}}, true, 400},
        {"SQL as the game's name", kScores, standardWith("gameName", sql, score), false, 400},
        {"standard field over its limit", kScores, standardWith("gamePatch", std::string(256, 'z'), score), false, 400},
        {"body over the size limit", kScores, {{"HSTfile", std::string(6u << 20, 'x')}}, true, 413},
        {"career with a wrong digest", kCareer, careerForm(wrongKey), true, 403},
        {"career of another game", kCareer, careerForm(otherGame), true, 400},
        {"more missions completed than flown", kCareer, careerForm(careerWith(C::kMissionsCompletedOffset, 10)), true,
         400},
        {"negative score units", kCareer, careerForm(careerWith(C::kScoreUnitsOffset, -1)), true, 400},
        {"negative enemies killed", kCareer, careerForm(careerWith(C::kEnemiesKilledOffset, -1)), true, 400},
        {"profile file over its limit",
         kCareer,
         {{"PROfile", bytesOf(careerRecord(u"Eve"))}, {"PROdiskfile", std::string(1300000, 'p')}},
         true,
         400},
        {"crash log over its limit", kCrash, {{"crashLog", std::string(1100000, 'l')}}, true, 413},
        {"crash report with a field of its own", kCrash, {{"crashScript", "rm -rf /"}}, true, 400},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(send(service, c.path, c.fields, c.standard), failedWith(c.status)) << c.what;
    }

    // Bodies no game sends.
    const std::string multipart = std::string("multipart/form-data; boundary=") + HttpFormRequest::kBoundary;
    const std::string part = std::string("\r\n--") + HttpFormRequest::kBoundary +
                             "\r\nContent-Disposition: form-data; name=\"HSTfile\"; filename=\"a\"\r\n\r\n" + score;
    struct Raw {
        const char* what;
        std::string contentType;
        std::string body;
        long status;
    };
    const Raw raws[] = {
        {"not the boundary", multipart, "\r\n--not the boundary\r\n\x01\x02", 400},
        {"a part without its closing line", multipart, part, 400},
        {"a URL-encoded form", "application/x-www-form-urlencoded", "gameName=ZVKGrimtidedemo&HSTfile=" + score, 400},
        {"no content type", "", score, 400},
    };
    for (const Raw& r : raws) {
        EXPECT_EQ(service.post("/zvk/highscoreupload.php", r.contentType, r.body).status, r.status) << r.what;
    }

    EXPECT_EQ(dataRows(service.get("/zvk/highscoretable.php").body), 0u);
    EXPECT_EQ(dataRows(service.get("/zvk/careertable.php").body), 0u);
    EXPECT_EQ(storedRows(service), kNothingStored);
    EXPECT_EQ(service.log().find("stored"), std::string::npos) << service.log();

    EXPECT_EQ(send(service, u"/zvk/highscoreupload.php", {{"HSTfile", score}}), u"done");
    EXPECT_EQ(send(service, u"/zvk/careerupload.php", {{"PROfile", bytesOf(careerRecord(u"Eve"))}}), u"done");
    const std::map<std::string, int> good = {{"scores", 10}, {"careers", 1}, {"crash_reports", 0}, {"crash_files", 0}};
    EXPECT_EQ(storedRows(service), good);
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
    for (const char* path : {"/zvk/crashreport.php", "/crash_files", "/zarvok-web.sqlite"}) {
        EXPECT_EQ(service.get(path).body.find("<script>"), std::string::npos) << path;
    }
    const std::string reply = service.get("/zvk/nettest.php").body;
    ASSERT_GE(reply.size(), 24u);
    EXPECT_EQ(reply.substr(0, 4), std::string("\x04\x03\x02\x01", 4));
    EXPECT_NE(reply.find("masterServer=10.0.0.1:23000"), std::string::npos);
}

// Told no master server, the network test names the one of the static configuration beside the program, where the
// master server listens by default; told none, it names none.
TEST(WebService, TheNetTestNamesTheConfiguredMasterServerUnlessToldOther)
{
    const std::pair<std::vector<std::string>, bool> cases[] = {{{}, true}, {{"--master-server", ""}, false}};
    for (const auto& [options, named] : cases) {
        WebServiceProcess service(options);
        ASSERT_NE(service.port(), 0) << service.log();
        EXPECT_EQ(service.get("/zvk/nettest.php").body.find("masterServer=127.0.0.1:27900") != std::string::npos, named)
            << options.size();
    }
}

// A master server the games could not read is refused at the start: named to every game, it would leave them all
// without internet games while the network test passes.
TEST(WebService, AMasterServerTheGamesCannotReadIsRefusedAtTheStart)
{
    for (const char* bad : {"localhost:27900", "10.0.0.1", "10.0.0.256:27900", "10.0.0.1:70000", "10.0.0.1:27900 x",
                            "10.0.0.1:27900\r\nmessage=hello"}) {
        WebServiceProcess service({"--master-server", bad});
        EXPECT_EQ(service.port(), 0) << bad;
        EXPECT_NE(service.log().find("bad value for --master-server"), std::string::npos) << bad << service.log();
    }
}

// Past its bound the oldest crash report is dropped for the new one, and the log counts what was dropped.
TEST(WebService, CrashReportsDroppedForNewOnesAreCountedInTheLog)
{
    WebServiceProcess service({"--crash-reports-kept", "2"});
    ASSERT_NE(service.port(), 0) << service.log();
    for (const char* log : {"first", "second", "third", "fourth"}) {
        ASSERT_EQ(send(service, u"/zvk/crashreport.php", {{"crashLog", log}}), u"done");
    }
    EXPECT_EQ(storedRows(service).at("crash_reports"), 2);
    EXPECT_EQ(storedRows(service).at("crash_files"), 2);
    const std::string log = service.log();
    EXPECT_NE(log.find("dropped the 1 oldest crash reports (5 bytes) to keep within 2 reports and 134217728 bytes;"
                       " 1 dropped since the start"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("(6 bytes) to keep within 2 reports and 134217728 bytes; 2 dropped since the start"),
              std::string::npos)
        << log;
}

// Within its allowance an address uploads; past it every request is refused and nothing more is stored.
TEST(WebService, AnAddressOverItsAllowanceIsRefusedAndItsUploadsAreNotStored)
{
    WebServiceProcess service({"--requests-per-minute", "3"});
    ASSERT_NE(service.port(), 0) << service.log();
    EXPECT_EQ(service.get("/").status, 200);
    EXPECT_EQ(send(service, u"/zvk/highscoreupload.php", {{"HSTfile", bytesOf(scoreRecord())}}), u"done");
    EXPECT_EQ(service.get("/zvk/careertable.php").status, 200);
    EXPECT_EQ(send(service, u"/zvk/careerupload.php", {{"PROfile", bytesOf(careerRecord(u"Eve"))}}), failedWith(429));
    EXPECT_EQ(service.get("/zvk/careertable.php").status, 429);
    const std::map<std::string, int> firstOnly = {{"scores", 10},
                                                  {"careers", 0},
                                                  {"crash_reports", 0},
                                                  {"crash_files", 0}};
    EXPECT_EQ(storedRows(service), firstOnly);
}

// A score of every wave a game reaches is stored: the last one, and one past it, which is how a game that won the
// campaign marks its entry. A wave the game does not have is refused with a 400 that says which, and the table keeps
// what it held.
TEST(WebService, AScoreOfAWaveTheGameHasIsStoredAndOneBeyondItsEndIsRefused)
{
    WebServiceProcess service;
    ASSERT_NE(service.port(), 0) << service.log();
    struct Case {
        int32_t wave;
        bool stored;
    };
    const Case cases[] = {
        {1, true},
        // The last wave, and the mark of a won campaign one past it.
        {120, true},
        {121, true},
        {122, false},
        {999, false},
        {0, false},
        {-1, false},
        {std::numeric_limits<int32_t>::max(), false},
        {std::numeric_limits<int32_t>::min(), false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Each case its own best score, so that a stored one is a row of its own.
        const std::string score = std::to_string(500000 + i);
        ScoreUploadData record = scoreWith(HighScoreEntry::kWaveOffset, c.wave);
        record.record.setI32(ScoreUploadData::kEntriesOffset + HighScoreEntry::kScoreOffset, std::stoi(score));
        record.sign(kScoreUploadCheckValue);
        EXPECT_EQ(send(service, u"/zvk/highscoreupload.php", {{"HSTfile", bytesOf(record)}}),
                  c.stored ? u"done" : failedWith(400))
            << c.wave;
        const std::string scores = service.get("/zvk/highscoretable.php").body;
        const std::string row =
            "<td>Pilot 0</td><td>FI</td><td>" + score + "</td><td>" + std::to_string(c.wave) + "</td>";
        EXPECT_EQ(scores.find(row) != std::string::npos, c.stored) << c.wave << scores;
        if (!c.stored) {
            EXPECT_NE(service.log().find("bad score entry: wave " + std::to_string(c.wave) +
                                         " is not one of the game's waves 1 to 120 (121 for a won campaign)"),
                      std::string::npos)
                << service.log();
        }
    }
}

// A stranger's path reaches the log as one line that reads as it was sent: its line breaks and every character that
// reorders or hides text (the direction marks, an override, a tag) are written as escapes.
TEST(WebService, APathOfLineBreaksAndDirectionMarksTakesOneLineOfTheLog)
{
    WebServiceProcess service({"--requests-per-minute", "1"});
    ASSERT_NE(service.port(), 0) << service.log();
    EXPECT_EQ(service.get("/").status, 200);
    EXPECT_EQ(service.get("/%E2%80%8Fx%0D%0Aforged%E2%80%AE%D8%9C%E2%80%8E%F3%A0%81%81").status, 429);
    const std::string log = service.log();
    EXPECT_NE(log.find("refused GET /\\u200fx\\r\\nforged\\u202e\\u061c\\u200e\\U000e0041 from 127.0.0.1: too many "
                       "requests\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("\nforged"), std::string::npos) << log;
}

// A client that floods the service with requests it refuses, over its allowance or unreadable, grows the log by a few
// lines a minute of each kind: its first refusal is logged before its answer goes out, the rest past the first five
// are counted, and their number is written once the minute is over or, as here, when the service stops.
TEST(WebService, AFloodOfRefusedRequestsTakesAFewLinesOfTheLogAndTheirNumber)
{
    struct Case {
        std::string request;
        int status;
        const char* line;
        const char* summary;
    };
    const Case cases[] = {
        {"GET / HTTP/1.1\r\n\r\n", 429, "refused GET / from 127.0.0.1: too many requests\n",
         "requests refused (429) for too many requests"},
        {"GET / HTTP/1.1\r\nX-Long: " + std::string(16400, 'x') + "\r\n\r\n", 431,
         "refused a request from 127.0.0.1: its request line and headers exceed 16384 bytes\n",
         "requests refused (431) for headers over their size"},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", 411,
         "refused a request from 127.0.0.1: it has a Transfer-Encoding, where only a Content-Length is taken\n",
         "requests refused (411) for a Transfer-Encoding"},
        {"POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n", 400,
         "refused a request from 127.0.0.1: its Content-Length is not a number, or differs from another it gives\n",
         "requests refused (400) for a bad Content-Length"},
    };
    constexpr int kFlood = 200;
    for (const Case& c : cases) {
        WebServiceProcess service({"--requests-per-minute", "1"});
        ASSERT_NE(service.port(), 0) << service.log();
        EXPECT_EQ(service.get("/").status, 200);
        for (int i = 0; i < kFlood; ++i) {
            RawClient client(service.port());
            client.send(c.request);
            const std::string reply = client.reply();
            ASSERT_EQ(reply.rfind("HTTP/1.1 " + std::to_string(c.status) + " ", 0), 0u) << c.line << i << reply;
            if (i == 0) {
                EXPECT_EQ(countOccurrences(service.log(), c.line), 1u) << service.log();
            }
        }
        const std::string flooded = service.log();
        EXPECT_EQ(countOccurrences(flooded, c.line), 5u) << flooded;
        EXPECT_LE(countOccurrences(flooded, "\n"), 10u) << flooded;
        EXPECT_EQ(service.stop(SIGTERM), 0) << service.log();
        const std::string log = service.log();
        EXPECT_EQ(countOccurrences(log, c.line), 5u) << log;
        EXPECT_NE(log.find("... and " + std::to_string(kFlood - 5) + " more " + c.summary + " in the last minute.\n"),
                  std::string::npos)
            << log;
    }
}

// A career is the pilot's of one installation: uploaded again it replaces its row; another pilot of the same
// installation, or a pilot of the same id elsewhere, has a row of its own.
TEST(WebService, ACareerUploadedAgainReplacesItsRow)
{
    WebServiceProcess service;
    ASSERT_NE(service.port(), 0) << service.log();
    CareerUploadData later = careerWith(CareerUploadData::kMissionsFlownOffset, 12);
    later.record.setText(CareerUploadData::kNameOffset, CareerUploadData::kNameWidth, u"Eve Later");
    later.sign(kProductChecksum);
    CareerUploadData otherPilot = careerRecord(u"Ada");
    otherPilot.record.setU32(CareerUploadData::kProfileIdOffset, 4243);
    otherPilot.sign(kProductChecksum);
    CareerUploadData elsewhere = careerRecord(u"Bea");
    elsewhere.record.setU32(CareerUploadData::kInstallationOffset, 78);
    elsewhere.sign(kProductChecksum);
    for (const CareerUploadData& c : {careerRecord(u"Eve"), later, otherPilot, elsewhere}) {
        ASSERT_EQ(send(service, u"/zvk/careerupload.php", {{"PROfile", bytesOf(c)}}), u"done");
    }
    const std::string careers = service.get("/zvk/careertable.php").body;
    EXPECT_EQ(dataRows(careers), 3u) << careers;
    for (const char* row :
         {"<td>Eve Later</td><td>SE</td><td>2000123456</td><td>12</td>", "<td>Ada</td>", "<td>Bea</td>"}) {
        EXPECT_NE(careers.find(row), std::string::npos) << row << careers;
    }
}

// A profile keeps a whole billion below its billions until a game passes it: such a career is taken, its score the
// sum of both.
TEST(WebService, ACareerWithAWholeBillionBelowItsBillionsIsStoredWithIt)
{
    WebServiceProcess service;
    ASSERT_NE(service.port(), 0) << service.log();
    CareerUploadData c = careerWith(CareerUploadData::kScoreUnitsOffset, 1000000000);
    c.record.setI32(CareerUploadData::kScoreBillionsOffset, 2);
    c.sign(kProductChecksum);
    ASSERT_EQ(send(service, u"/zvk/careerupload.php", {{"PROfile", bytesOf(c)}}), u"done");
    const std::string careers = service.get("/zvk/careertable.php").body;
    EXPECT_NE(careers.find("<td>Eve</td><td>SE</td><td>3000000000</td>"), std::string::npos) << careers;
}

// An upload form, what it carries and how its sending ends (u"done" or the error text).
struct UploadStep {
    std::u16string path;
    std::vector<Field> fields;
    std::u16string outcome;
};
const std::u16string kCareerUpload = u"/zvk/careerupload.php";
const std::u16string kScoreUpload = u"/zvk/highscoreupload.php";

// Sends the uploads in turn, each expected to end as it says.
void sendEach(const WebServiceProcess& service, const std::vector<UploadStep>& steps)
{
    for (const UploadStep& step : steps) {
        EXPECT_EQ(send(service, step.path, step.fields), step.outcome) << service.log();
    }
}

// Eve's career with the score and the time it was recorded, signed.
CareerUploadData careerAt(int32_t score, int64_t time)
{
    CareerUploadData c = careerWith(CareerUploadData::kScoreBillionsOffset, 0);
    c.record.setI32(CareerUploadData::kScoreUnitsOffset, score);
    c.record.setI64(CareerUploadData::kTimeOffset, time);
    c.sign(kProductChecksum);
    return c;
}

// A player's older upload sent again after a newer one (a request repeated, an old record kept) is refused with
// the reason and leaves the newer career and score table as they stand; the same upload again is no older.
TEST(WebService, AnUploadOlderThanTheOneStoredIsRefusedAndChangesNothing)
{
    WebServiceProcess service;
    ASSERT_NE(service.port(), 0) << service.log();
    // The newer table: a new best score that pushed "Pilot 9" out, made ten minutes after the older table.
    FixedRecord<ScoreUploadData::kConfigurationBytes> newerTable = configuration();
    const size_t last = ScoreUploadData::kEntriesOffset - 16 + 9 * HighScoreEntry::kSize;
    newerTable.setText(last + HighScoreEntry::kNameOffset, HighScoreEntry::kNameWidth, u"Newest");
    newerTable.setI32(last + HighScoreEntry::kScoreOffset, 5000);
    newerTable.setI64(last + HighScoreEntry::kTimeOffset, 1700000600);
    const std::string newerScores =
        bytesOf(ScoreUploadData::fromConfiguration(newerTable.data(), kScoreUploadCheckValue));
    const std::string olderScores = bytesOf(scoreRecord());
    sendEach(service, {
                          {kCareerUpload, {{"PROfile", bytesOf(careerAt(9000, 1700000600))}}, u"done"},
                          {kCareerUpload, {{"PROfile", bytesOf(careerAt(9000, 1700000600))}}, u"done"},
                          {kCareerUpload, {{"PROfile", bytesOf(careerAt(5000, 1700000000))}}, failedWith(409)},
                          {kScoreUpload, {{"HSTfile", newerScores}}, u"done"},
                          {kScoreUpload, {{"HSTfile", olderScores}}, failedWith(409)},
                      });
    const std::string careers = service.get("/zvk/careertable.php").body;
    EXPECT_NE(careers.find("<td>Eve</td><td>SE</td><td>9000</td>"), std::string::npos) << careers;
    EXPECT_EQ(careers.find("<td>5000</td>"), std::string::npos) << careers;
    const std::string scores = service.get("/zvk/highscoretable.php").body;
    EXPECT_EQ(dataRows(scores), 10u) << scores;
    EXPECT_NE(scores.find("Newest"), std::string::npos) << scores;
    EXPECT_EQ(scores.find("Pilot 9"), std::string::npos) << "the older table added its pushed-out score";
    for (const char* what : {"career", "score table"}) {
        EXPECT_EQ(countOccurrences(service.log(), std::string(": this ") + what +
                                                      " is older than the one this installation uploaded before,"
                                                      " which stays; nothing was changed"),
                  1u)
            << service.log();
    }
}

// An upload dated far ahead of the service's clock (a clock set wrong, a forged date) is refused with the reason and
// stores nothing, so the installation's real uploads after it are taken; a blank slot of a score table, which is
// not stored, does not date the table either.
TEST(WebService, AnUploadDatedAheadOfTheServiceIsRefusedAndLocksNothing)
{
    WebServiceProcess service;
    ASSERT_NE(service.port(), 0) << service.log();
    const int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const int64_t farAhead = std::numeric_limits<int64_t>::max();
    // The game's table with the slot dated as given, blanked first when asked.
    const auto tableDated = [](size_t slot, bool blank, int64_t time) {
        ScoreUploadData d = scoreRecord();
        const size_t at = ScoreUploadData::kEntriesOffset + slot * HighScoreEntry::kSize;
        if (blank) {
            std::memset(d.record.data() + at, 0, HighScoreEntry::kSize);
        }
        d.record.setI64(at + HighScoreEntry::kTimeOffset, time);
        d.sign(kScoreUploadCheckValue);
        return bytesOf(d);
    };
    sendEach(service, {
                          {kCareerUpload, {{"PROfile", bytesOf(careerAt(1, farAhead))}}, failedWith(400)},
                          {kCareerUpload, {{"PROfile", bytesOf(careerAt(2, now + 2 * 24 * 60 * 60))}}, failedWith(400)},
                          {kCareerUpload, {{"PROfile", bytesOf(careerAt(9000, now))}}, u"done"},
                          {kScoreUpload, {{"HSTfile", tableDated(0, false, farAhead)}}, failedWith(400)},
                          {kScoreUpload, {{"HSTfile", tableDated(9, true, farAhead)}}, u"done"},
                          {kScoreUpload, {{"HSTfile", bytesOf(scoreRecord())}}, u"done"},
                      });
    const std::string careers = service.get("/zvk/careertable.php").body;
    EXPECT_EQ(dataRows(careers), 1u) << careers;
    EXPECT_NE(careers.find("<td>Eve</td><td>SE</td><td>9000</td>"), std::string::npos) << careers;
    EXPECT_EQ(dataRows(service.get("/zvk/highscoretable.php").body), 10u);
    for (const char* what : {"career", "score table"}) {
        EXPECT_NE(service.log().find(std::string(": this ") + what +
                                     " is dated more than a day after the service's clock; nothing was stored"),
                  std::string::npos)
            << service.log();
    }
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

// Sixty-four clients that keep sending a byte at a time, half in their headers and half in their bodies, each
// from an address of its own: a normal request is answered while they send, and each is closed when its time
// for the request is up even though it is still sending; the log holds a few of these closes, not one per client.
TEST(WebService, SlowClientsHoldNoWorkerAndAreClosedWhenTheirTimeIsUp)
{
    WebServiceProcess service({"--request-seconds", "2"});
    ASSERT_NE(service.port(), 0) << service.log();
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 64; ++i) {
        slow.push_back(std::make_unique<RawClient>(service.port(), "127.0.1." + std::to_string(i + 1)));
        ASSERT_TRUE(slow.back()->connected);
        slow.back()->send(i % 2 ? "GET / HTTP/1.1\r\nHost: zvk\r\n"
                                : "POST /zvk/crashreport.php HTTP/1.1\r\nContent-Length: 100000\r\n\r\n");
    }
    std::atomic<bool> sending{true};
    std::thread trickle([&] {
        while (sending.load()) {
            for (const std::unique_ptr<RawClient>& c : slow) {
                c->send("X");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    const auto asked = std::chrono::steady_clock::now();
    const WebServiceProcess::Reply reply = service.get("/");
    const auto took = std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
    EXPECT_EQ(reply.status, 200) << service.log();
    std::cout << "a normal request beside 64 slow clients was answered in " << took << " s\n";
    for (const std::unique_ptr<RawClient>& c : slow) {
        EXPECT_EQ(c->reply(), "");
    }
    sending = false;
    trickle.join();
    // The first closes are logged; the rest are only counted, for a line that sums them up a minute on.
    EXPECT_NE(service.log().find("closed a connection from 127.0.1.1: request not done within 2 s"), std::string::npos)
        << service.log();
    EXPECT_EQ(service.log().find("closed a connection from 127.0.1.64: "), std::string::npos) << service.log();
}

// An address holds its share of connections; one more is answered 503 at once, while other addresses are served.
TEST(WebService, AnAddressHoldsAtMostItsShareOfConnections)
{
    WebServiceProcess service({"--connections-per-address", "3"});
    ASSERT_NE(service.port(), 0) << service.log();
    std::vector<std::unique_ptr<RawClient>> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(std::make_unique<RawClient>(service.port(), "127.0.2.1"));
        held.back()->send("GET / HTTP/1.1\r\n");
    }
    RawClient extra(service.port(), "127.0.2.1");
    const std::string refused = extra.reply();
    EXPECT_EQ(refused.rfind("HTTP/1.1 503 ", 0), 0u) << refused;
    EXPECT_NE(refused.find("Retry-After: "), std::string::npos) << refused;
    EXPECT_EQ(service.get("/").status, 200);
    held.front()->send("\r\n");
    EXPECT_EQ(held.front()->reply().rfind("HTTP/1.1 200 ", 0), 0u);
}

// Announced bodies hold none of the service's buffers: thirteen connections from two addresses that announce
// 64 MiB of bodies between them and send none leave room for another address's upload.
TEST(WebService, AnnouncedBodiesHoldNothingUntilTheirBytesArrive)
{
    WebServiceProcess service;
    ASSERT_NE(service.port(), 0) << service.log();
    const auto announcing = [](size_t bytes) {
        return "POST /zvk/crashreport.php HTTP/1.1\r\nContent-Length: " + std::to_string(bytes) + "\r\n\r\n";
    };
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < 13; ++i) {
        idle.push_back(std::make_unique<RawClient>(service.port(), i < 8 ? "127.0.3.1" : "127.0.3.2"));
        // Twelve of the largest bodies and one of the 4 MiB left.
        idle.back()->send(announcing(i < 12 ? 5u << 20 : 4u << 20));
    }
    // Answered after the service read the announcements, which reached it first.
    EXPECT_EQ(service.get("/").status, 200);
    RawClient upload(service.port(), "127.0.3.3");
    upload.send(scoreUploadRequest(bytesOf(scoreRecord())));
    const std::string stored = upload.reply();
    EXPECT_EQ(stored.rfind("HTTP/1.1 200 ", 0), 0u) << stored << service.log();
    for (const std::unique_ptr<RawClient>& c : idle) {
        EXPECT_FALSE(c->answered());
    }
}

// One address may hold 16 MiB of bodies as they arrive: its fourth large body is refused, while the three it
// holds stay open.
TEST(WebService, AnAddressHoldsAtMostItsShareOfTheBodiesBeingReceived)
{
    WebServiceProcess service;
    ASSERT_NE(service.port(), 0) << service.log();
    const std::string nearlyWhole =
        "POST /zvk/crashreport.php HTTP/1.1\r\nContent-Length: 5242880\r\n\r\n" + std::string((5u << 20) - 1, 'x');
    std::vector<std::unique_ptr<RawClient>> holding;
    for (int i = 0; i < 4; ++i) {
        holding.push_back(std::make_unique<RawClient>(service.port(), "127.0.4.1"));
        holding.back()->send(nearlyWhole);
    }
    EXPECT_EQ(service.get("/").status, 200);
    EXPECT_EQ(holding.back()->reply().find("HTTP/1.1 200 "), std::string::npos);
    EXPECT_NE(service.log().find("refused a request from 127.0.4.1: its address holds too many bodies"),
              std::string::npos)
        << service.log();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(holding[i]->answered());
    }
}

// Idle connections from 64 addresses, eight each, in networks of their own fill no more than a part of what the
// service holds: another client is served.
TEST(WebService, ManyAddressesOfIdleConnectionsLeaveRoomForOthers)
{
    WebServiceProcess service;
    ASSERT_NE(service.port(), 0) << service.log();
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int a = 0; a < 64; ++a) {
        for (int i = 0; i < 8; ++i) {
            idle.push_back(std::make_unique<RawClient>(service.port(), "127." + std::to_string(20 + a) + ".0.1"));
            ASSERT_TRUE(idle.back()->connected);
        }
    }
    EXPECT_EQ(service.get("/").status, 200) << service.log();
    EXPECT_EQ(service.log().find("refused a connection"), std::string::npos) << service.log();
}

// When every connection the service may hold is taken, the oldest one that has not sent its request whole gives
// way to the new client; one network holds at most its share.
TEST(WebService, AFullServiceClosesItsOldestUnfinishedConnectionForANewClient)
{
    WebServiceProcess service({"--connections", "6", "--connections-per-network", "3"});
    ASSERT_NE(service.port(), 0) << service.log();
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < 6; ++i) {
        idle.push_back(std::make_unique<RawClient>(service.port(), "127.0." + std::to_string(90 + i / 3) + ".1" +
                                                                       std::to_string(i % 3)));
        idle.back()->send("GET / HTTP/1.1\r\n");
    }
    RawClient sameNetwork(service.port(), "127.0.90.50");
    const std::string refused = sameNetwork.reply();
    EXPECT_EQ(refused.rfind("HTTP/1.1 503 ", 0), 0u) << refused;
    EXPECT_EQ(service.get("/").status, 200) << service.log();
    EXPECT_EQ(idle.front()->reply(), "");
    EXPECT_NE(service.log().find("serving at most 6 connections at once"), std::string::npos) << service.log();
    EXPECT_NE(service.log().find("closed a connection from 127.0.90.10: the oldest unfinished request"),
              std::string::npos)
        << service.log();
    for (size_t i = 1; i < idle.size(); ++i) {
        EXPECT_FALSE(idle[i]->answered());
    }
}

// A database another process has locked is waited for; when the lock stays, the answer is 503 with a time to
// retry and names nothing of the service's inside.
TEST(WebService, ALockedDatabaseIsWaitedForThenAnswered503WithoutInternals)
{
    WebServiceProcess service({"--database-wait-ms", "5000"});
    ASSERT_NE(service.port(), 0) << service.log();
    ASSERT_EQ(service.get("/").status, 200);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(service.database().c_str(), &other), SQLITE_OK);
    const std::string upload = scoreUploadRequest(bytesOf(scoreRecord()));

    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    RawClient waiting(service.port());
    waiting.send(upload);
    // The front page, asked after the upload was sent, is answered while the upload still waits for the lock.
    EXPECT_EQ(service.get("/").status, 200);
    EXPECT_FALSE(waiting.answered()) << waiting.reply();
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    const std::string stored = waiting.reply();
    EXPECT_EQ(stored.rfind("HTTP/1.1 200 ", 0), 0u) << stored;

    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    RawClient refused(service.port());
    refused.send(upload);
    const std::string busy = refused.reply();
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(busy.rfind("HTTP/1.1 503 ", 0), 0u) << busy;
    EXPECT_NE(busy.find("Retry-After: "), std::string::npos) << busy;
    for (const char* internal : {"EXCEPTION", "database", "locked"}) {
        EXPECT_EQ(busy.find(internal), std::string::npos) << busy;
    }
    EXPECT_EQ(storedRows(service).at("scores"), 10);
}

// While another process holds the database locked, requests that do not need it are answered at once, and each
// waiting upload is answered 503 within its own wait, however many wait (more than the workers that wait). Uploads to
// a path spelt with escapes, which the HTTP library decodes before it routes, wait with the others: enough of them
// on the workers that never wait would hold up the front page.
TEST(WebService, ALockedDatabaseHoldsUpOnlyTheRequestsThatNeedItAndEachForItsOwnWait)
{
    constexpr int kWaitMs = 5000;
    constexpr int kUploads = 10;
    WebServiceProcess service({"--database-wait-ms", std::to_string(kWaitMs)});
    ASSERT_NE(service.port(), 0) << service.log();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(service.database().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const std::string upload = scoreUploadRequest(bytesOf(scoreRecord()));
    const std::string escaped = "POST /zvk/highscoreupload%2ephp" + upload.substr(upload.find(' ', 5));
    std::vector<std::unique_ptr<RawClient>> uploads;
    const auto sent = std::chrono::steady_clock::now();
    for (int i = 0; i < kUploads; ++i) {
        uploads.push_back(std::make_unique<RawClient>(service.port(), "127.0.5." + std::to_string(i + 1)));
        uploads.back()->send(i % 2 ? escaped : upload);
    }
    EXPECT_EQ(service.get("/").status, 200);
    EXPECT_EQ(service.get("/zvk/nettest.php").status, 200);
    for (const std::unique_ptr<RawClient>& u : uploads) {
        EXPECT_FALSE(u->answered()) << "an upload was answered before the pages that need no database";
    }
    for (const std::unique_ptr<RawClient>& u : uploads) {
        const std::string busy = u->reply();
        EXPECT_EQ(busy.rfind("HTTP/1.1 503 ", 0), 0u) << busy;
    }
    // One after the other the waits would take kUploads times as long; together they take about one.
    const auto took = std::chrono::steady_clock::now() - sent;
    EXPECT_LT(took, std::chrono::milliseconds(kUploads / 2 * kWaitMs));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

// SIGHUP (a closed terminal) stops the service cleanly, as SIGTERM does.
TEST(WebService, AHangUpStopsTheServiceCleanly)
{
    WebServiceProcess service;
    ASSERT_NE(service.port(), 0) << service.log();
    EXPECT_EQ(service.stop(SIGHUP), 0) << service.log();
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

    EXPECT_THROW(store.addScores(1, 1700000000, {storeScore("undone", 10), storeScore("refused", 20)}),
                 std::runtime_error);
    EXPECT_NO_THROW(store.addScores(1, 1700000000, {storeScore("stored", 30)}));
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
                    store.addScores(1, 1700000000, {storeScore("Pilot", t * kWrites + i)});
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

// Threads logging at once: every line arrives whole and apart.
TEST(ServiceLog, LinesOfThreadsLoggingAtOnceStayWhole)
{
    TempFolder folder;
    const std::string path = (folder.path / "log.txt").string();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    ASSERT_GE(fd, 0);
    const ServiceLog log(fd);
    constexpr int kThreads = 8;
    constexpr int kLines = 500;
    const std::string tail(150, '.');
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([&log, &tail, t] {
            for (int i = 0; i < kLines; ++i) {
                log.line("thread " + std::to_string(t) + tail);
            }
        });
    }
    for (std::thread& w : writers) {
        w.join();
    }
    ::close(fd);
    std::map<std::string, int> lines;
    std::istringstream text(readFile(folder.path / "log.txt"));
    for (std::string line; std::getline(text, line);) {
        ++lines[line];
    }
    std::map<std::string, int> expected;
    for (int t = 0; t < kThreads; ++t) {
        expected["thread " + std::to_string(t) + tail] = kLines;
    }
    EXPECT_EQ(lines, expected);
}

// Past either bound the oldest crash reports go, and the store says how many and how large.
TEST(UploadStore, CrashReportsAreKeptWithinTheirCountAndBytesOldestDroppedFirst)
{
    TempFolder folder;
    const std::string path = (folder.path / "web.sqlite").string();
    UploadStore store(path, {.busyMilliseconds = 0, .crashReports = 3, .crashBytes = 10000});
    struct Step {
        size_t bytes;
        int64_t droppedReports;
        int64_t droppedBytes;
        std::vector<int64_t> kept;
    };
    const Step steps[] = {
        {1000, 0, 0, {1}},          {1000, 0, 0, {1, 2}},    {1000, 0, 0, {1, 2, 3}},
        // A report larger than the whole allowance is still the one just stored and answered: it stays alone.
        {1000, 1, 1000, {2, 3, 4}}, {9000, 2, 2000, {4, 5}}, {10001, 2, 10000, {6}},
    };
    int64_t received = 0;
    for (const Step& step : steps) {
        const UploadStore::Dropped dropped =
            store.addCrashReport({{"crashLog", std::string(step.bytes, 'c')}}, ++received);
        EXPECT_EQ(dropped.reports, step.droppedReports) << received;
        EXPECT_EQ(dropped.bytes, step.droppedBytes) << received;
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* rows = nullptr;
        sqlite3_prepare_v2(db, "SELECT received FROM crash_reports ORDER BY id", -1, &rows, nullptr);
        std::vector<int64_t> kept;
        while (sqlite3_step(rows) == SQLITE_ROW) {
            kept.push_back(sqlite3_column_int64(rows, 0));
        }
        sqlite3_finalize(rows);
        sqlite3_stmt* files = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM crash_files", -1, &files, nullptr);
        sqlite3_step(files);
        EXPECT_EQ(sqlite3_column_int64(files, 0), static_cast<int64_t>(kept.size())) << received;
        sqlite3_finalize(files);
        sqlite3_close(db);
        EXPECT_EQ(kept, step.kept) << received;
    }
}

}  // namespace
