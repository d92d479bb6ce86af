#pragma once
#include <string>

// The service's log. Each line goes out in one write call, so the lines of threads that log at once never merge
// or split; what would break a line or hide or reorder its text is written as escapes.
class ServiceLog {
public:
    // Lines go to the file descriptor (standard error by default), which the log does not own.
    explicit ServiceLog(int fd = 2) : fd(fd) {}

    void line(const std::string& fields) const;

private:
    int fd;
};
