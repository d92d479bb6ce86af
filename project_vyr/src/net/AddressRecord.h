#pragma once
#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "core/LogLimits.h"
#include "core/LogThrottle.h"

// What one peer address did lately, kept by address and not by port, so that a peer that comes back from a new port
// starts nothing afresh: the log lines that its datagrams, messages and connects caused, a few a minute for each
// kind (the first loglimits::kKindsPerAddress kinds apart, the rest together), when it joined the game in the last
// minute, and when it last did any of that.
class AddressRecord {
public:
    // `host` names the address in the summaries ("... and N more <kind> from <host> ...").
    explicit AddressRecord(std::u16string host);

    // Whether a line of the kind may be written at `now`, `perWindow` of the kind a minute; the summary of what is
    // held back goes under the label.
    bool admitLine(std::u16string_view label, const std::u16string& kind, double now,
                   int perWindow = loglimits::kLinesOfAKind);
    // Whether the address may join at `now`: fewer than `perMinute` joins in the last minute.
    bool mayJoin(double now, int perMinute);
    void noteJoin(double now);
    // When the address last asked to join or caused a line.
    double lastActive() const { return active; }
    // Sums up the windows that have passed; whether the record keeps nothing any more (no line in its window, no
    // join in the last minute), so that it may be forgotten.
    bool flush(double now);
    // Sums up what was held back so far (the host is going away).
    void finish();

private:
    void forgetOldJoins(double now);

    std::u16string host;
    std::map<std::u16string, LogThrottle> lines;
    std::deque<double> joins;
    double active = 0;
};
