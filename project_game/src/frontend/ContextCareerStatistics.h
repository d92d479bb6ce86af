#pragma once
#include <cstdint>
#include <string>

#include "widgets/ContextMenu.h"

struct Stats;

// The lifetime totals of the current profile: one row per statistic, a label and its value, built once.
class ContextCareerStatistics : public ContextMenu {
public:
    ContextCareerStatistics();

    // The score kept in units below a billion and in billions, as one grouped number.
    static std::u16string formatScore(int32_t units, int32_t billions);
    // 100 × part / whole as "%.2lf%%"; 0 when the whole is 0 or negative.
    static std::u16string formatRatio(int32_t part, int32_t whole);
    // Whole seconds as hours, minutes and seconds; the hours may take more than two digits.
    static std::u16string formatPlayTime(double seconds);

private:
    // A non-negative score as one grouped number, billions and all.
    static std::u16string formatTotal(int64_t total);
    void addRow(float y, int32_t labelText, const std::u16string& value);
};
