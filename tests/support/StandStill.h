#pragma once
#include <sys/types.h>

#include <chrono>
#include <fstream>
#include <string>

// Watches the main thread of a started program, the one that runs its frames: how long it has stood still, its
// time on a processor unchanged since it was last seen to grow. A program that a busy machine starves still gets a
// processor now and then and so moves on; one asleep on something that never comes (or stopped) gets none at all.
class StandStill {
public:
    explicit StandStill(pid_t pid) : task("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/")
    {
        lastRun = runNanoseconds();
    }

    // Whether the thread has stood still for the given milliseconds, as seen at this call and the ones before.
    bool over(int limitMs)
    {
        const long long run = runNanoseconds();
        const auto now = std::chrono::steady_clock::now();
        // A kernel without scheduler statistics tells nothing: the other bounds of the wait hold alone.
        if (run < 0) {
            return false;
        }
        if (run != lastRun) {
            lastRun = run;
            since = now;
        }
        return now - since >= std::chrono::milliseconds(limitMs);
    }

    // Where the thread sleeps: the kernel's name of its wait ("0" when it runs, empty when it is gone).
    std::string waitingIn() const
    {
        std::string where;
        std::ifstream(task + "wchan") >> where;
        return where;
    }

private:
    // The thread's time on a processor in nanoseconds (the first field of its scheduler statistics), -1 when gone.
    long long runNanoseconds() const
    {
        long long run = -1;
        std::ifstream(task + "schedstat") >> run;
        return run;
    }

    std::string task;
    long long lastRun = -1;
    std::chrono::steady_clock::time_point since = std::chrono::steady_clock::now();
};
