#include <gtest/gtest.h>

#include <string>

#include "net/AddressRecord.h"

// A peer whose lines come in ever new kinds gets a few a minute of the first kinds and a few of all the others
// together: the kinds it can make up do not widen its share of the log.
TEST(AddressRecordTest, LinesOfEverNewKindsShareOneLimitBeyondTheFirstKinds)
{
    AddressRecord record(u"127.0.0.9");
    constexpr int kKinds = 40;
    constexpr int kLinesEach = 10;
    int admitted = 0;
    for (int line = 0; line < kLinesEach; ++line) {
        for (int kind = 0; kind < kKinds; ++kind) {
            admitted += record.admitLine(u"Test::lines", u"kind " + std::u16string(1, char16_t(u'A' + kind)), 1.0);
        }
    }
    EXPECT_EQ(admitted, int(loglimits::kKindsPerAddress + 1) * loglimits::kLinesOfAKind);
}
