#pragma once
#include <string>

// Holds an exclusive lock on a file for the life of the process: a second copy of the program that tries
// the same file learns that the first one runs. The lock ends with the process, even when it crashes.
class InstanceLock {
public:
    explicit InstanceLock(const std::u16string& path);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False when another process holds the lock.
    bool isHeld() const { return held; }

private:
    int fd = -1;
    bool held = false;
};
