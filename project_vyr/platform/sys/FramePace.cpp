#include "platform/sys/FramePace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>

namespace {

// "PID LEVEL\n" with both numbers padded to their width.
constexpr int64_t kRecordSize = 32;
constexpr auto kLookAgain = std::chrono::milliseconds(1);

// Whether the process runs (stopped counts as running): neither gone nor a zombie.
bool stillRuns(int32_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) {
        return false;
    }
    const size_t close = line.rfind(')');
    const char state = close != std::string::npos && close + 2 < line.size() ? line[close + 2] : 'X';
    return state != 'Z' && state != 'X';
}

}  // namespace

bool FramePace::open(const std::string& path, int64_t from_, std::string& error)
{
    from = from_;
    pid = static_cast<int32_t>(::getpid());
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

// The record is claimed at the end of the file and its level chosen under the lock, so that programs that start at
// once each take a place of their own and see the others' levels.
void FramePace::claimRecord()
{
    struct stat facts {};
    ::flock(fd, LOCK_EX);
    ::fstat(fd, &facts);
    recordAt = facts.st_size - facts.st_size % kRecordSize;
    startLevel = std::max<int64_t>(slowestPartner(readAll(), pid), 0);
    write(startLevel);
    ::flock(fd, LOCK_UN);
}

FramePace::~FramePace()
{
    if (fd >= 0) {
        ::close(fd);
    }
}

void FramePace::keep(int64_t frames)
{
    if (frames < from) {
        return;
    }
    if (recordAt < 0) {
        claimRecord();
    }
    const int64_t level = startLevel + frames - from;
    write(level);
    for (int64_t slowest = slowestPartner(readAll(), pid); slowest >= 0 && level > slowest + kLead;
         slowest = slowestPartner(readAll(), pid)) {
        std::this_thread::sleep_for(kLookAgain);
    }
}

int64_t FramePace::slowestPartner(const std::string& records, int32_t own)
{
    int64_t slowest = -1;
    for (size_t at = 0; at + kRecordSize <= records.size(); at += kRecordSize) {
        int32_t other = 0;
        long long level = 0;
        if (std::sscanf(records.c_str() + at, "%d %lld", &other, &level) == 2 && other != own && stillRuns(other) &&
            (slowest < 0 || level < slowest)) {
            slowest = level;
        }
    }
    return slowest;
}

void FramePace::write(int64_t level)
{
    char record[kRecordSize + 1];
    std::snprintf(record, sizeof record, "%10d %20lld\n", pid, static_cast<long long>(level));
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, record, kRecordSize, recordAt);
}

std::string FramePace::readAll() const
{
    struct stat facts {};
    ::fstat(fd, &facts);
    std::string text(static_cast<size_t>(std::max<off_t>(facts.st_size, 0)), '\0');
    const ssize_t length = ::pread(fd, text.data(), text.size(), 0);
    text.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return text;
}
