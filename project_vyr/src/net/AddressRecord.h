#pragma once
#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "core/LogThrottle.h"

// What one peer address did lately, kept by address and not by port, so that a peer that comes back from a new port
// starts nothing afresh: the log lines that its datagrams, messages and connects caused, a few a minute for each
// kind, and when it joined the game in the last minute.
class AddressRecord {
public:
    // Joins an address may make in a minute unless its host says otherwise: a few players behind one address, each
    // of whom may drop and come back, get in; an address that joins and leaves on and on does not.
    static constexpr int kJoinsPerMinute = 8;
    // Kinds of line kept apart for an address; the lines of any further kind share one limit.
    static constexpr size_t kMaxKinds = 16;

    // `host` names the address in the summaries ("... and N more <kind> from <host> ...").
    explicit AddressRecord(std::u16string host);

    // Whether a line of the kind may be written at `now`; the summary of what is held back goes under the label.
    bool admitLine(std::u16string_view label, const std::u16string& kind, double now);
    // Whether the address may join at `now`: fewer than `perMinute` joins in the last minute.
    bool mayJoin(double now, int perMinute);
    void noteJoin(double now) { joins.push_back(now); }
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
};
