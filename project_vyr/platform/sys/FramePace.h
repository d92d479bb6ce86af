#pragma once
#include <cstdint>
#include <string>

// Programs of one test that run side by side on a fixed step keep pace through a file they share: each keeps a
// record there of how far it has run, and none runs more than kLead frames ahead of the slowest of the others that
// still run. Time-outs counted in frames then compare like with like, however unevenly a busy machine shares its
// time between the programs.
//
// A record is a fixed-width line "PID LEVEL": the level is the program's frames since its pace started plus the
// level the slowest partner had then (0 for the first), so that a program that starts later is in step with those
// before it. A program keeps pace only from a given frame on, so that one that is still on its way (through menus
// to the part of the test where the programs talk) holds up no one.
// A record whose process is gone (or a zombie) no longer counts.
class FramePace {
public:
    static constexpr int64_t kLead = 10;

    // Opens (or makes) the file; false with the system's reason when that fails. The program keeps pace from the
    // frame `from` on.
    bool open(const std::string& path, int64_t from, std::string& error);
    ~FramePace();

    // Records that `frames` frames have run (the record is added at the frame the pace starts from), then waits
    // while this program is more than kLead frames ahead of a partner that still runs.
    void keep(int64_t frames);

    // The lowest level of the records in the text other than `own`'s whose process still runs; -1 when none does.
    static int64_t slowestPartner(const std::string& records, int32_t own);

private:
    void claimRecord();
    void write(int64_t level);
    std::string readAll() const;

    int fd = -1;
    int32_t pid = 0;
    int64_t from = 0;
    int64_t recordAt = -1;
    int64_t startLevel = 0;
};
