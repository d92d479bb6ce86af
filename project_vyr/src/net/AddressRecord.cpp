/*
 * Keeps one address's log throttles by kind and its recent join times. Asking with mayJoin records
 * no join; the caller must follow with noteJoin.
 */
#include "net/AddressRecord.h"

#include <algorithm>
#include <utility>

namespace {

constexpr char16_t kOtherKinds[] = u"other lines";

}  // namespace

AddressRecord::AddressRecord(std::u16string hostText) : host(std::move(hostText)) {}

bool AddressRecord::admitLine(std::u16string_view label, const std::u16string& kind, double now, int perWindow)
{
    active = now;
    // A kind already present keeps its own throttle; new ones past the limit share one, so the map
    // never exceeds the limit by more than one entry.
    const std::u16string& counted =
        lines.contains(kind) || lines.size() < loglimits::kKindsPerAddress ? kind : kOtherKinds;
    auto found = lines.find(counted);
    if (found == lines.end()) {
        found = lines.try_emplace(counted, std::u16string(label), counted + u" from " + host, perWindow).first;
    }
    return found->second.admit(now);
}

bool AddressRecord::mayJoin(double now, int perMinute)
{
    active = now;
    forgetOldJoins(now);
    return joins.size() < size_t(perMinute);
}

void AddressRecord::noteJoin(double now)
{
    active = now;
    joins.push_back(now);
}

void AddressRecord::forgetOldJoins(double now)
{
    // Times must arrive in ascending order, since only the front is tested.
    while (!joins.empty() && joins.front() + loglimits::kWindowSeconds <= now) {
        joins.pop_front();
    }
}

bool AddressRecord::flush(double now)
{
    forgetOldJoins(now);
    bool quiet = joins.empty();
    for (auto& [kind, throttle] : lines) {
        // Flushing stands apart from the quiet test, so a busy throttle doesn't keep later ones
        // from being flushed.
        throttle.flush(now);
        quiet = quiet && throttle.quiet();
    }
    return quiet;
}

void AddressRecord::finish()
{
    for (auto& [kind, throttle] : lines) {
        throttle.finish();
    }
}
