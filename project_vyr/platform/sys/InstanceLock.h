#pragma once
#include <string>

// Holds an exclusive lock on a file for the life of the process: a second copy of the program that tries
// the same file learns that the first one runs. The lock ends with the process, even when it crashes.
// The lock file is opened without following a link, and only a regular file serves: whatever else stands
// at its name (a folder, a link, a pipe) makes the lock fail rather than let two copies run unlocked.
class InstanceLock {
public:
    enum class State { Held, HeldElsewhere, Failed };

    explicit InstanceLock(const std::u16string& path);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State getState() const { return state; }
    bool isHeld() const { return state == State::Held; }
    // Why the lock failed: what stands at the name when it is no regular file ("it is a pipe, not a regular
    // file"), else the system's error text; empty otherwise.
    const std::string& getError() const { return error; }

private:
    int fd = -1;
    State state = State::Failed;
    std::string error;
};
