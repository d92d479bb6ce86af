/*
 * Keeps scores, careers and crash reports in one SQLite database, over one connection that the
 * calling threads share. Each public operation first calls hold(), which takes the mutex and sets
 * waitUntil, the moment at which waits for other processes' locks end too. Writes then run in a
 * Transaction, which undoes them unless commit() is reached, and reads collect their rows through
 * rowsOf(). Failed steps throw, and lock conflicts throw Busy.
 */
#include "UploadStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// A lock another process held past the busy wait is told apart: the request that met it may be retried.
[[noreturn]] void fail(int code, const std::string& why)
{
    // Extended result codes keep the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517,
    // and 517 & 0xFF is 5, SQLITE_BUSY.
    const int primary = code & 0xFF;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        throw UploadStore::Busy("database: " + why);
    }
    throw std::runtime_error("database: " + why);
}

Statement prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* s = nullptr;
    // The length of -1 reads the SQL up to its null. On an error SQLite leaves s null, so there is
    // nothing to finalize.
    if (const int code = sqlite3_prepare_v2(db, sql, -1, &s, nullptr); code != SQLITE_OK) {
        fail(code, sqlite3_errmsg(db));
    }
    return Statement(s);
}

void bindText(sqlite3_stmt* s, int index, const std::string& text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text before the call returns, so the caller's string
    // need not outlive the statement.
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Runs a statement that returns no rows; a row would count as a failure too, as only SQLITE_DONE
// passes.
void finishStep(sqlite3* db, sqlite3_stmt* s)
{
    if (const int code = sqlite3_step(s); code != SQLITE_DONE) {
        fail(code, sqlite3_errmsg(db));
    }
}

std::string columnText(sqlite3_stmt* s, int column)
{
    // The text is asked for before its size: the first call may convert the value, and the size
    // must be that of the converted text. A NULL column gives an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

void execute(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (const int code = sqlite3_exec(db, sql, nullptr, nullptr, &error); code != SQLITE_OK) {
        // The message belongs to SQLite and must be freed, so it is copied first; fail() throws
        // and nothing after it would run.
        const std::string why = error ? error : "unknown error";
        sqlite3_free(error);
        fail(code, why);
    }
}

// A write of several statements: rolled back when it is left without commit(), so that a failed step never
// leaves the connection inside a transaction that would refuse every later write. It takes the write lock at
// its start, where the busy wait applies, rather than at its first write.
class Transaction {
public:
    // If BEGIN fails, the constructor throws and the destructor does not run, so no ROLLBACK is
    // sent for a transaction that never began.
    explicit Transaction(sqlite3* database) : db(database) { execute(db, "BEGIN IMMEDIATE"); }
    ~Transaction()
    {
        if (!committed) {
            // The result is ignored, and execute() is not used, because this may run while another
            // exception is on its way, when a second throw would end the program.
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit()
    {
        execute(db, "COMMIT");
        // Set only after COMMIT succeeds: if it throws, the destructor still rolls back.
        committed = true;
    }

private:
    sqlite3* db;
    bool committed = false;
};

// The rows of a query that takes a row limit as its one parameter, each made by `make`.
template <class Row>
std::vector<Row> rowsOf(sqlite3* db, const char* sql, int limit, const std::function<Row(sqlite3_stmt*)>& make)
{
    Statement s = prepare(db, sql);
    // SQLite takes a negative limit as no limit, which dropOldCrashReports() uses to read every
    // report.
    sqlite3_bind_int(s.get(), 1, limit);
    std::vector<Row> rows;
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(s.get())) == SQLITE_ROW) {
        rows.push_back(make(s.get()));
    }
    // The loop also ends on an error, and this check keeps a list cut short from passing as a
    // complete one.
    if (code != SQLITE_DONE) {
        fail(code, sqlite3_errmsg(db));
    }
    return rows;
}

}  // namespace

UploadStore::UploadStore(const std::string& path, const Limits& limits) : limits(limits)
{
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        // A failed open usually still gives a handle, which holds the message and has to be
        // closed; it is null only when memory ran out, and closing null does nothing.
        const std::string why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw std::runtime_error("database " + path + ": " + why);
    }
    // The statements below run without hold(), so the handler needs a time limit set here first.
    waitUntil = Clock::now() + std::chrono::milliseconds(limits.busyMilliseconds);
    sqlite3_busy_handler(db, waitMore, this);
    // With a write-ahead log, readers on other connections can go on while one connection writes.
    execute(db, "PRAGMA journal_mode=WAL");
    // Rows equal in installation, name, score and time count as one score, whatever their wave or
    // difficulty; addScores() relies on this to skip scores sent again.
    execute(db,
            "CREATE TABLE IF NOT EXISTS scores (installation INTEGER, country TEXT, name TEXT, score INTEGER,"
            " wave INTEGER, difficulty INTEGER, time INTEGER, UNIQUE (installation, name, score, time))");
    execute(db,
            "CREATE TABLE IF NOT EXISTS careers (installation INTEGER, profile INTEGER, country TEXT, name TEXT,"
            " score INTEGER, play_seconds INTEGER, missions_flown INTEGER, missions_completed INTEGER,"
            " enemies_killed INTEGER, PRIMARY KEY (installation, profile))");
    // Holds the time of the newest accepted upload for each kind, installation and profile, which
    // noteNewestUpload() compares with.
    execute(db,
            "CREATE TABLE IF NOT EXISTS upload_times (kind TEXT, installation INTEGER, profile INTEGER,"
            " time INTEGER, PRIMARY KEY (kind, installation, profile))");
    // An INTEGER PRIMARY KEY is the rowid, and SQLite gives a new row the highest id plus one. As
    // the newest report is never dropped, ids keep growing and their order is the order of
    // arrival.
    execute(db, "CREATE TABLE IF NOT EXISTS crash_reports (id INTEGER PRIMARY KEY, received INTEGER)");
    execute(db, "CREATE TABLE IF NOT EXISTS crash_files (report INTEGER, field TEXT, bytes BLOB)");
    // Both the sum of a report's bytes and the deletion of its files look rows up by report.
    execute(db, "CREATE INDEX IF NOT EXISTS crash_files_of_report ON crash_files (report)");
}

UploadStore::UploadStore(const std::string& path) : UploadStore(path, Limits()) {}

UploadStore::~UploadStore() { sqlite3_close(db); }

// Takes the connection for one operation and returns the lock, which the caller must keep until
// its last use of the database. Without a deadline, the wait may last busyMilliseconds from now.
// That one moment limits the wait for the mutex and the later waits in SQLite together, not each
// in turn.
std::unique_lock<std::timed_mutex> UploadStore::hold(Deadline deadline)
{
    const Clock::time_point until =
        deadline.value_or(Clock::now() + std::chrono::milliseconds(limits.busyMilliseconds));
    std::unique_lock<std::timed_mutex> held(lock, until);
    if (!held.owns_lock()) {
        throw Busy("database: the requests before this one held it until its deadline");
    }
    // Written only once the mutex is held, since the operation that held it before may have been
    // reading it in waitMore().
    waitUntil = until;
    return held;
}

// SQLite calls this when it meets a lock: 1 makes it try again, and 0 makes it give up with
// SQLITE_BUSY.
int UploadStore::waitMore(void* store, int)
{
    const Clock::duration left = static_cast<UploadStore*>(store)->waitUntil - Clock::now();
    if (left <= Clock::duration::zero()) {
        return 0;
    }
    // With 3 ms left it sleeps 3 ms rather than 5, so that the pause is not chosen to run beyond
    // the deadline.
    std::this_thread::sleep_for(std::min<Clock::duration>(left, std::chrono::milliseconds(5)));
    return 1;
}

// Records the upload's time and tells whether the upload is to be stored. Call it inside the
// transaction that stores the data, so that the time is undone if the data fails.
bool UploadStore::noteNewestUpload(const char* kind, uint32_t installation, uint32_t profile, int64_t time)
{
    Statement s = prepare(db,
                          "INSERT INTO upload_times VALUES (?, ?, ?, ?) ON CONFLICT (kind, installation, profile)"
                          " DO UPDATE SET time = excluded.time WHERE excluded.time >= upload_times.time");
    sqlite3_bind_text(s.get(), 1, kind, -1, SQLITE_STATIC);
    // Bound as 64 bits, since an unsigned 32-bit number above 2147483647 does not fit in an int.
    sqlite3_bind_int64(s.get(), 2, installation);
    sqlite3_bind_int64(s.get(), 3, profile);
    sqlite3_bind_int64(s.get(), 4, time);
    finishStep(db, s.get());
    // When the WHERE refuses the update, no row changes. With 100 stored, an upload of time 100 or
    // 120 gives true, and one of 90 gives false.
    return sqlite3_changes(db) > 0;
}

bool UploadStore::addScores(uint32_t installation, int64_t tableTime, const std::vector<Score>& scores,
                            Deadline deadline)
{
    const std::unique_lock<std::timed_mutex> held = hold(deadline);
    // Declared after the lock, so it is destroyed first: a rollback ends before another thread can
    // use the connection.
    Transaction transaction(db);
    // Scores have no profile, so 0 fills that part of the key. An older table is refused whole,
    // and the return rolls back.
    if (!noteNewestUpload("scores", installation, 0, tableTime)) {
        return false;
    }
    Statement s = prepare(db, "INSERT OR IGNORE INTO scores VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (const Score& e : scores) {
        // A statement that has been stepped must be reset before it takes new values; on the first
        // pass this does nothing.
        sqlite3_reset(s.get());
        // The row takes the score's own installation; the argument only keys the upload time.
        sqlite3_bind_int64(s.get(), 1, e.installation);
        bindText(s.get(), 2, e.country);
        bindText(s.get(), 3, e.name);
        sqlite3_bind_int(s.get(), 4, e.score);
        sqlite3_bind_int(s.get(), 5, e.wave);
        sqlite3_bind_int(s.get(), 6, e.difficulty);
        sqlite3_bind_int64(s.get(), 7, e.time);
        finishStep(db, s.get());
    }
    transaction.commit();
    return true;
}

bool UploadStore::addCareer(const Career& c, int64_t recordTime, Deadline deadline)
{
    const std::unique_lock<std::timed_mutex> held = hold(deadline);
    Transaction transaction(db);
    if (!noteNewestUpload("career", c.installation, c.profileId, recordTime)) {
        return false;
    }
    // The upload replaces the whole row of the same installation and profile, so there is one
    // career for each pair.
    Statement s = prepare(db, "INSERT OR REPLACE INTO careers VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    sqlite3_bind_int64(s.get(), 1, c.installation);
    sqlite3_bind_int64(s.get(), 2, c.profileId);
    bindText(s.get(), 3, c.country);
    bindText(s.get(), 4, c.name);
    sqlite3_bind_int64(s.get(), 5, c.score);
    sqlite3_bind_int(s.get(), 6, c.playSeconds);
    sqlite3_bind_int(s.get(), 7, c.missionsFlown);
    sqlite3_bind_int(s.get(), 8, c.missionsCompleted);
    sqlite3_bind_int(s.get(), 9, c.enemiesKilled);
    finishStep(db, s.get());
    transaction.commit();
    return true;
}

UploadStore::Dropped UploadStore::addCrashReport(const std::vector<CrashFile>& files, int64_t receivedAt,
                                                 Deadline deadline)
{
    const std::unique_lock<std::timed_mutex> held = hold(deadline);
    Transaction transaction(db);
    Statement report = prepare(db, "INSERT INTO crash_reports (received) VALUES (?)");
    sqlite3_bind_int64(report.get(), 1, receivedAt);
    finishStep(db, report.get());
    // Read before the files go in, because each of their inserts changes the last row id.
    const sqlite3_int64 id = sqlite3_last_insert_rowid(db);
    Statement file = prepare(db, "INSERT INTO crash_files VALUES (?, ?, ?)");
    for (const CrashFile& f : files) {
        sqlite3_reset(file.get());
        sqlite3_bind_int64(file.get(), 1, id);
        bindText(file.get(), 2, f.field);
        sqlite3_bind_blob(file.get(), 3, f.bytes.data(), static_cast<int>(f.bytes.size()), SQLITE_TRANSIENT);
        finishStep(db, file.get());
    }
    // Runs before the commit, so the new report and the removal of old ones take effect together
    // or not at all.
    const Dropped dropped = dropOldCrashReports();
    transaction.commit();
    return dropped;
}

// Needs the caller's lock and transaction. The list is read to its end before the first deletion,
// so no query is open on the rows being deleted.
UploadStore::Dropped UploadStore::dropOldCrashReports()
{
    struct Report {
        int64_t id;
        int64_t bytes;
    };
    // Newest first: once the kept ones reach a limit, that report and every older one go.
    const std::vector<Report> reports =
        rowsOf<Report>(db,
                       "SELECT id, (SELECT total(length(bytes)) FROM crash_files WHERE report = id)"
                       " FROM crash_reports ORDER BY id DESC LIMIT ?",
                       -1, [](sqlite3_stmt* r) {
                           // total() gives a floating-point sum, 0.0 for a report without files,
                           // and this reads it as a whole number.
                           return Report{sqlite3_column_int64(r, 0), sqlite3_column_int64(r, 1)};
                       });
    Dropped kept;
    Dropped dropped;
    Statement dropFiles = prepare(db, "DELETE FROM crash_files WHERE report = ?");
    Statement dropReport = prepare(db, "DELETE FROM crash_reports WHERE id = ?");
    for (const Report& report : reports) {
        // The newest report, the one just stored, is always kept: its answer told the sender it was.
        const bool newest = kept.reports == 0;
        // With limits of 3 reports and 100 bytes, and sizes of 60, 30, 20 and 5 from the newest,
        // 60 and 30 stay. The 20 would make 110 and goes, and then the 5 goes too, although it
        // would fit. A newest report of 150 bytes stays, and all older ones go.
        if (newest || (dropped.reports == 0 && kept.reports < limits.crashReports &&
                       kept.bytes + report.bytes <= limits.crashBytes)) {
            kept.reports += 1;
            kept.bytes += report.bytes;
            continue;
        }
        dropped.reports += 1;
        dropped.bytes += report.bytes;
        for (sqlite3_stmt* drop : {dropFiles.get(), dropReport.get()}) {
            sqlite3_reset(drop);
            sqlite3_bind_int64(drop, 1, report.id);
            finishStep(db, drop);
        }
    }
    return dropped;
}

// Equal scores are ordered by time, the earlier first. Reading takes the lock too, because it
// shares the connection and waitUntil with the writes.
std::vector<UploadStore::Score> UploadStore::bestScores(int limit, Deadline deadline)
{
    const std::unique_lock<std::timed_mutex> held = hold(deadline);
    return rowsOf<Score>(db,
                         "SELECT installation, country, name, score, wave, difficulty, time FROM scores"
                         " ORDER BY score DESC, time ASC LIMIT ?",
                         limit, [](sqlite3_stmt* r) {
                             // Columns count from 0, while bound parameters count from 1; the
                             // order here must follow the SELECT's.
                             return Score{static_cast<uint32_t>(sqlite3_column_int64(r, 0)),
                                          columnText(r, 1),
                                          columnText(r, 2),
                                          sqlite3_column_int(r, 3),
                                          sqlite3_column_int(r, 4),
                                          sqlite3_column_int(r, 5),
                                          sqlite3_column_int64(r, 6)};
                         });
}

std::vector<UploadStore::Career> UploadStore::bestCareers(int limit, Deadline deadline)
{
    const std::unique_lock<std::timed_mutex> held = hold(deadline);
    return rowsOf<Career>(db,
                          "SELECT installation, profile, country, name, score, play_seconds, missions_flown,"
                          " missions_completed, enemies_killed FROM careers ORDER BY score DESC LIMIT ?",
                          limit, [](sqlite3_stmt* r) {
                              // Score is read as 64 bits, as addCareer() binds it; the counters
                              // after it are plain ints.
                              return Career{static_cast<uint32_t>(sqlite3_column_int64(r, 0)),
                                            static_cast<uint32_t>(sqlite3_column_int64(r, 1)),
                                            columnText(r, 2),
                                            columnText(r, 3),
                                            sqlite3_column_int64(r, 4),
                                            sqlite3_column_int(r, 5),
                                            sqlite3_column_int(r, 6),
                                            sqlite3_column_int(r, 7),
                                            sqlite3_column_int(r, 8)};
                          });
}
