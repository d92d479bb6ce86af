/*
 * Turns each datagram into replies: it is parsed, its sender's proof is looked up, the matching
 * rate limit is applied, and then the sender is registered, renewed, matched or removed. Nothing
 * is sent here; the datagrams to send are collected for the caller. The table of machines owns the
 * registrations, while the queues point into it and are sorted by values taken from each machine's
 * heartbeat. So a machine leaves its queue before its heartbeat, match state or awaited players
 * change, and is put back afterwards. Silent machines disappear only when the caller runs the
 * expiry.
 */
#include "MasterServer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>

#include "core/Packet.h"
#include "core/TextUtils.h"
#include "net/NetAddress.h"

namespace {

using Datagram = MasterServerDatagram;

// The widest angle between two places on the globe that each search range accepts: short, medium, long.
constexpr double kRangeAngles[] = {0.35, 1.0, 3.15};

std::string addressText(uint32_t address, uint16_t port) { return wideToUtf8(NetAddress(address, port).toString()); }

// A place as a unit vector; an unusable vector (zero, infinite) is the "no place chosen" default.
V3 placeOf(const V3& location)
{
    const double length =
        std::sqrt(double(location.x) * location.x + double(location.y) * location.y + double(location.z) * location.z);
    // Dividing by a length near zero or by an infinite one would give a useless direction, and the
    // NaN would spread into every angle computed from it.
    if (!std::isfinite(length) || length < 1e-3) {
        return V3(0, 0, -1);
    }
    const auto inverse = static_cast<float>(1.0 / length);
    return V3(location.x * inverse, location.y * inverse, location.z * inverse);
}

double angleBetween(const V3& a, const V3& b)
{
    const V3 p = placeOf(a);
    const V3 q = placeOf(b);
    // Rounding can push the product of two unit vectors slightly past 1, where acos returns NaN,
    // hence the clamp. The result lies between 0 and pi, so the long range of 3.15 accepts every
    // pair of places.
    return std::acos(std::clamp(double(p.x) * q.x + double(p.y) * q.y + double(p.z) * q.z, -1.0, 1.0));
}

// The narrower of the two ranges decides, so neither side gets a partner farther away than it
// accepts: ranges 0 and 2 allow an angle of 0.35. A search range must be 0, 1 or 2, as it indexes
// the table of angles.
bool compatible(const Datagram::Heartbeat& x, const Datagram::Heartbeat& y)
{
    if (x.gameName != y.gameName || x.version != y.version || x.bFriendsGame != y.bFriendsGame ||
        x.keyword != y.keyword) {
        return false;
    }
    // Friends find each other by their keyword wherever they are.
    return x.bFriendsGame ||
           angleBetween(x.location, y.location) <= kRangeAngles[std::min(x.searchRange, y.searchRange)];
}

// When the table is full, this fraction of it is freed at once.
constexpr size_t kRoomFraction = 16;

// A registration not heard from in this many heartbeat intervals has stopped its heartbeats, for a share's room.
constexpr double kLivelyIntervals = 1.5;

// The order follows the fields of Rates: the port's rate and burst, then the address's. The
// address as a whole gets the same rate that a single registered session gets from the session
// limiter.
AddressRateLimiter::Rates sharedRates(const MasterServer::Settings& settings)
{
    return {settings.portRatePerSecond, settings.portRateBurst, settings.ratePerSecond, settings.rateBurst};
}

// The address pair as one number, the lower address in the high half.
uint64_t pairOf(uint32_t a, uint32_t b) { return (uint64_t(std::min(a, b)) << 32) | std::max(a, b); }

}  // namespace

// The session limiter is asked only about registered machines, so it is sized by the table's
// limit; the registration limiter also meets senders not yet in the table and has its own. The
// writers handed to the four throttles hold a pointer to this object, so it must stay where it was
// constructed.
MasterServer::MasterServer(const Settings& chosen, LogSink log)
    : settings(chosen),
      sink(std::move(log)),
      sessionLimiter(chosen.ratePerSecond, chosen.rateBurst, chosen.maxMachines),
      registrationLimiter(sharedRates(chosen), chosen.maxSources),
      registerLines(u"registrations", heldLinesWriter()),
      matchLines(u"matches", heldLinesWriter()),
      unregisterLines(u"unregisters", heldLinesWriter()),
      forgetLines(u"forgotten machines", heldLinesWriter())
{}

void MasterServer::log(double now, const std::string& fields)
{
    char time[32];
    std::snprintf(time, sizeof time, "t=%.3f ", now);
    sink(time + fields);
}

LogThrottle::Writer MasterServer::heldLinesWriter()
{
    // A throttle hands over only text, so these lines carry no time, unlike those that go through
    // log().
    return [this](const std::u16string& line) { sink("event=held detail=\"" + wideToUtf8(line) + "\""); };
}

// The counter rises even when the throttle holds the line back, so the totals stay exact. The
// fields come as a function because their text is built only for a line that is admitted; it runs
// before this returns, so it may refer to the caller's locals.
void MasterServer::logEvent(LogThrottle& throttle, const char* counter, double now,
                            const std::function<std::string()>& fields)
{
    ++counters[counter];
    if (throttle.admit(now)) {
        log(now, fields());
    }
}

void MasterServer::tally(const char* event, const char* counterPrefix, const std::string& reason, uint32_t address,
                         uint16_t port, double now)
{
    // After the sixteenth event only powers of two pass the test, because they alone share no bit
    // with the number below them: 32, 64, 128 and so on are logged, 33 to 63 are not.
    const uint64_t count = ++counters[counterPrefix + reason];
    // The first events of a reason are logged one by one; later ones only in the counters, so a flood does
    // not flood the log.
    if (count <= 16 || (count & (count - 1)) == 0) {
        log(now, std::string("event=") + event + " reason=" + reason + " source=" + addressText(address, port) +
                     " count=" + std::to_string(count));
    }
}

void MasterServer::drop(const std::string& reason, uint32_t address, uint16_t port, double now)
{
    tally("drop", "dropped-", reason, address, port, now);
}

uint64_t MasterServer::dropped(const std::string& reason) const
{
    // Looked up with find, since indexing would add a zero counter for a reason that has never
    // occurred.
    const auto found = counters.find("dropped-" + reason);
    return found == counters.end() ? 0 : found->second;
}

std::vector<MasterServer::Outgoing> MasterServer::receive(const uint8_t* bytes, size_t length, uint32_t address,
                                                          uint16_t port, double now)
{
    std::vector<Outgoing> out;
    Packet packet(Packet::KIND_NETWORK, kLargestDatagram);
    if (!packet.loadFrom(bytes, length)) {
        drop("oversized", address, port, now);
        return out;
    }
    Datagram::Request request;
    const std::u16string fault = Datagram::doRequest(packet, request);
    if (!fault.empty()) {
        drop(wideToUtf8(fault), address, port, now);
        return out;
    }
    // The proof comes before the rate check because it selects the limiter to charge. A datagram
    // without proof spends no tokens, so one that merely names another machine's address cannot
    // use up that machine's allowance.
    const Proof proof = proofOf(request, address, port, now);
    if (!withinRate(proof, address, port, now)) {
        drop("rate", address, port, now);
        return out;
    }
    if (request.kind == Datagram::KIND_UNREGISTER) {
        onUnregister(request.heartbeat.sessionId, address, port, now);
        return out;
    }
    onHeartbeat(request.heartbeat, proof == Proof::cookie, address, port, now, length, out);
    return out;
}

// Knowing the session id of the registration at this address and port is the stronger proof and
// serves heartbeats and unregisters alike. A cookie counts only on a heartbeat. A game restarted
// on the same port has a new session id, so it falls through to the cookie test like a newcomer.
MasterServer::Proof MasterServer::proofOf(const Datagram::Request& request, uint32_t address, uint16_t port,
                                          double now) const
{
    const Datagram::Heartbeat& heartbeat = request.heartbeat;
    const auto found = machines.find(keyOf(address, port));
    if (found != machines.end() && found->second.heartbeat.sessionId == heartbeat.sessionId) {
        return Proof::registration;
    }
    if (request.kind == Datagram::KIND_HEARTBEAT && heartbeat.carriesCookie &&
        cookies.isValid(NetAddress(address, port), heartbeat.cookie, now)) {
        return Proof::cookie;
    }
    return Proof::none;
}

bool MasterServer::withinRate(Proof proof, uint32_t address, uint16_t port, double now)
{
    if (proof == Proof::registration) {
        return sessionLimiter.allow(keyOf(address, port), now);
    }
    if (proof == Proof::cookie) {
        return registrationLimiter.allow(address, port, now);
    }
    // Without proof a datagram changes no registration: a heartbeat leads at most to a challenge
    // or an error, and an unregister is ignored or dropped. The length rule in reply() still
    // applies to the answers.
    return true;
}

void MasterServer::onUnregister(uint32_t sessionId, uint32_t address, uint16_t port, double now)
{
    const auto found = machines.find(keyOf(address, port));
    // An unregister for an unknown machine is ignored without a count, as when a repeated datagram
    // arrives after the first has done its work.
    if (found == machines.end()) {
        return;
    }
    if (found->second.heartbeat.sessionId != sessionId) {
        drop("unregister-session", address, port, now);
        return;
    }
    // The iterator is dead after this, so the log line uses the address and port passed in.
    forget(found);
    logEvent(unregisterLines, "unregistered", now,
             [&] { return "event=unregister source=" + addressText(address, port); });
}

// An empty result means the heartbeat is acceptable; otherwise it is the message sent back to the
// player's game.
std::u16string MasterServer::refusal(const Datagram::Heartbeat& heartbeat) const
{
    if (heartbeat.gameName != settings.gameName) {
        return u"Unknown game.";
    }
    // The tolerance lets through a version that misses the minimum only by rounding: with a
    // minimum of 1.2, 1.19995 passes and 1.1998 is refused.
    if (heartbeat.version < settings.minimumVersion - 1e-4) {
        return u"Version too old.";
    }
    // Friends are matched by keyword at any distance, so with empty keywords strangers would be
    // paired as friends.
    if (heartbeat.bFriendsGame && heartbeat.keyword.empty()) {
        return u"Keyword needed.";
    }
    return {};
}

void MasterServer::evict(std::map<Key, Machine>::iterator which, const char* reason, double now)
{
    // Logged first, because forgetting destroys the entry that the address and port are read from.
    tally("evict", "evicted-", reason, which->second.address, which->second.port, now);
    forget(which);
}

// Tuples compare from the left and false sorts before true. So a machine that no credited player
// has reached goes first, then one that has fallen silent, then one that re-registered too
// quickly. Among equals the orders are swapped, which makes the newest registration the least
// valued. With a heartbeat interval of 30 seconds, a machine counts as lively for 45 seconds after
// it was last heard.
bool MasterServer::lessValuedInShare(const Machine& a, const Machine& b, double now) const
{
    const double lively = settings.heartbeatInterval * kLivelyIntervals;
    return std::tuple(!a.reachedFrom.empty(), now - a.lastSeen <= lively, !a.churned, b.order) <
           std::tuple(!b.reachedFrom.empty(), now - b.lastSeen <= lively, !b.churned, a.order);
}

// Frees one place when the addresses under the mask already hold their share, and returns whether
// it did. The table is sorted by address, so they form one contiguous range: the mask 0xFFFFFF00
// covers 256 neighbouring addresses with all their ports. The share must be at least 1, so that
// the range is not empty when its least valued entry is picked.
bool MasterServer::yieldShare(uint32_t address, uint32_t mask, size_t share, const char* reason, double now)
{
    const uint32_t first = address & mask;
    const auto begin = machines.lower_bound(keyOf(first, 0));
    const auto end = machines.upper_bound(keyOf(first | ~mask, 0xFFFF));
    if (size_t(std::distance(begin, end)) < share) {
        return false;
    }
    evict(std::min_element(begin, end,
                           [&](const auto& a, const auto& b) { return lessValuedInShare(a.second, b.second, now); }),
          reason, now);
    return true;
}

void MasterServer::evictLeastValued(size_t count, double now)
{
    // Each registration with the number its address holds; the table is ordered by address.
    std::vector<std::pair<size_t, std::map<Key, Machine>::iterator>> all;
    all.reserve(machines.size());
    // Each pass of the outer loop handles one address: the first inner loop counts its entries,
    // the second stores each with that count and moves on to the next address.
    for (auto it = machines.begin(); it != machines.end();) {
        auto next = it;
        size_t held = 0;
        for (; next != machines.end() && next->second.address == it->second.address; ++next) {
            ++held;
        }
        for (; it != next; ++it) {
            all.emplace_back(held, it);
        }
    }
    count = std::min(count, all.size());
    // Only the set of victims matters, not their order, so a partial sort is enough. Crowded
    // addresses lose first: if one address holds three entries and all others hold one, evicting
    // three removes exactly those three. The counts are not updated between evictions. Erasing one
    // map entry leaves the stored iterators to the others valid.
    std::nth_element(all.begin(), all.begin() + std::ptrdiff_t(count), all.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : lessValued(a.second->second, b.second->second);
    });
    for (size_t i = 0; i < count; ++i) {
        evict(all[i].second, "table-full", now);
    }
}

// Runs only for an address and port not yet in the table. If a share gives up an entry, the
// newcomer takes its place and the table does not grow, so the test of the full table can be
// skipped; the address's own share is tried before its subnet's.
void MasterServer::makeRoom(uint32_t address, double now)
{
    if (yieldShare(address, 0xFFFFFFFF, settings.maxPerAddress, "address-share", now) ||
        yieldShare(address, 0xFFFFFF00, settings.maxPerSubnet, "subnet-share", now)) {
        return;
    }
    if (machines.size() >= settings.maxMachines) {
        // Finding victims scans the whole table, so a batch is freed at a time. A limit of 1000
        // frees 62, and the next 61 newcomers then need no scan; limits below 16 would divide to
        // 0, so at least one goes.
        evictLeastValued(std::max<size_t>(1, settings.maxMachines / kRoomFraction), now);
    }
}

// This is the key of the queues. It is computed from the current heartbeat, so a heartbeat
// replaced while its machine is still queued would make unindex look under the wrong key.
MasterServer::MatchKind MasterServer::kindOf(const Machine& machine)
{
    const Datagram::Heartbeat& h = machine.heartbeat;
    return {h.version, h.bFriendsGame, h.keyword};
}

// Room by the machine's own count, less the players matched with it that have not arrived. With a
// capped maximum of 4, 2 connected and 1 awaited, 1 place is left. The result can be negative, so
// callers test for more than zero.
int32_t MasterServer::reportedRoom(const Machine& machine)
{
    const Datagram::Heartbeat& h = machine.heartbeat;
    if (!h.hosting && !h.bDoNotMatch) {
        return 0;
    }
    return std::min(h.maxPlayers, Datagram::kGamePlayers) - h.playersConnected - int32_t(machine.awaited.size());
}

// Also limits how many players one host is offered within a heartbeat interval, whatever it
// reports. This limit loosens as time passes without any heartbeat, so it cannot decide the pool
// and is checked when a partner is sought. A machine in the hosts pool may therefore have no room
// here.
int32_t MasterServer::roomOf(const Machine& machine, double now) const
{
    const auto offeredLately = std::count_if(machine.offered.begin(), machine.offered.end(),
                                             [&](double when) { return now - when < settings.heartbeatInterval; });
    return std::min(reportedRoom(machine), Datagram::kGamePlayers - int32_t(offeredLately));
}

// The machine must be in no pool when this is called. The queues keep its address, which stays
// valid because map entries do not move. They sort by registration order, so the oldest comes
// first.
void MasterServer::index(Machine& machine)
{
    const Datagram::Heartbeat& h = machine.heartbeat;
    if (!machine.matched && !h.hosting && !h.bDoNotMatch) {
        machine.pool = Pool::waiting;
    } else if (reportedRoom(machine) > 0) {
        // A machine that is matched but not yet hosting has no reported room unless it asked not
        // to be matched, so it usually ends up in neither pool and is not offered again.
        machine.pool = Pool::hosts;
    } else {
        return;
    }
    Queues& kind = queues[kindOf(machine)];
    (machine.pool == Pool::waiting ? kind.waiting : kind.hosts).emplace(machine.order, &machine);
}

// Must run while the heartbeat is still the one the machine was indexed with. Harmless when it is
// in no pool.
void MasterServer::unindex(Machine& machine)
{
    if (machine.pool == Pool::none) {
        return;
    }
    const auto kind = queues.find(kindOf(machine));
    (machine.pool == Pool::waiting ? kind->second.waiting : kind->second.hosts).erase({machine.order, &machine});
    // Keywords are chosen by players, so a kind left empty is removed; otherwise each keyword ever
    // used would keep an entry.
    if (kind->second.waiting.empty() && kind->second.hosts.empty()) {
        queues.erase(kind);
    }
    machine.pool = Pool::none;
}

void MasterServer::credit(Machine& host, uint32_t joiner)
{
    // The limit is tested first so that a pair is recorded only when the host also gets the
    // credit; forget() relies on the two agreeing. A pair has no direction, so a later match
    // between the same addresses with the roles swapped adds nothing.
    if (host.reachedFrom.size() < size_t(Datagram::kGamePlayers) &&
        creditedPairs.insert(pairOf(host.address, joiner)).second) {
        host.reachedFrom.push_back(joiner);
    }
}

void MasterServer::settleArrivals(Machine& machine, int32_t reportedBefore, double now)
{
    // Only the rise in the player count tells of arrivals, and they are taken to be the players
    // awaited longest. If the count goes from 1 to 3 with three awaited, the first two are
    // credited and the third stays; a falling count credits nobody.
    const auto arrived = std::clamp<ptrdiff_t>(machine.heartbeat.playersConnected - reportedBefore, 0,
                                               ptrdiff_t(machine.awaited.size()));
    for (auto player = machine.awaited.begin(); player != machine.awaited.begin() + arrived; ++player) {
        credit(machine, player->joiner);
    }
    machine.awaited.erase(machine.awaited.begin(), machine.awaited.begin() + arrived);
    const double limit = settings.heartbeatInterval * settings.awaitArrivalIntervals;
    // Done after the arrivals are taken out, so a player who came at the last moment is not
    // counted as missing. Giving up on the rest frees the places held for them.
    if (const size_t unarrived =
            std::erase_if(machine.awaited, [&](const Awaited& player) { return now - player.matched >= limit; })) {
        counters["unarrived"] += unarrived;
    }
}

// Every removal from the table goes through here, so that no queue keeps a pointer to a dead
// machine and no credited pair outlives its host. Returns the next entry, which lets expire()
// carry on its walk.
std::map<MasterServer::Key, MasterServer::Machine>::iterator MasterServer::forget(
    std::map<Key, Machine>::iterator which)
{
    Machine& machine = which->second;
    unindex(machine);
    for (const uint32_t joiner : machine.reachedFrom) {
        creditedPairs.erase(pairOf(machine.address, joiner));
    }
    return machines.erase(which);
}

// Registers nothing: the sender must repeat its heartbeat with the cookie, which it can only have
// by receiving at the address it claims.
void MasterServer::challenge(uint32_t address, uint16_t port, double now, size_t requestLength,
                             std::vector<Outgoing>& out)
{
    Datagram::Reply challenge;
    challenge.kind = Datagram::KIND_CHALLENGE;
    challenge.cookie = cookies.issue(NetAddress(address, port), now);
    if (reply(challenge, address, port, requestLength, out)) {
        ++counters["challenged"];
    }
}

void MasterServer::onHeartbeat(const Datagram::Heartbeat& heartbeat, bool echoesCookie, uint32_t address, uint16_t port,
                               double now, size_t requestLength, std::vector<Outgoing>& out)
{
    const Key key = keyOf(address, port);
    const std::u16string refused = refusal(heartbeat);
    // Also applies to a registered machine, whose entry is left unchanged and not marked as seen,
    // so it expires if it keeps sending heartbeats that are refused.
    if (!refused.empty()) {
        drop("refused", address, port, now);
        if (heartbeat.bReplyRequested) {
            Datagram::Reply error;
            error.kind = Datagram::KIND_ERROR;
            error.message = refused;
            reply(error, address, port, requestLength, out);
        }
        return;
    }
    const auto found = machines.find(key);
    const bool renewed = found != machines.end() && found->second.heartbeat.sessionId == heartbeat.sessionId;
    // Arrivals are counted from the last count heard from the address and port, also across a new session: the
    // count a new session starts with is no arrival of the players matched with the old one.
    const int32_t reportedBefore = found != machines.end() ? found->second.heartbeat.playersConnected : 0;
    if (!renewed && !echoesCookie) {
        challenge(address, port, now, requestLength, out);
        return;
    }
    Machine& machine = renewed ? found->second : registerMachine(found, key, heartbeat, address, port, now);
    // Taken out before the heartbeat is replaced below, since the old one is needed to find its
    // queue. For a new session registerMachine() has already done this.
    if (renewed) {
        unindex(machine);
        ++machine.heartbeats;
    }
    machine.heartbeat = heartbeat;
    machine.lastSeen = now;
    // Needs the new player count, so it follows the assignment; it changes how many players are
    // awaited, and with them the room, so it precedes the indexing.
    settleArrivals(machine, reportedBefore, now);
    index(machine);
    if (heartbeat.bReplyRequested) {
        Datagram::Reply accepted;
        accepted.kind = Datagram::KIND_ACCEPTED;
        accepted.heartbeatInterval = settings.heartbeatInterval;
        reply(accepted, address, port, requestLength, out);
    }
    // The same condition puts a machine in the waiting pool. Hosts do not look for partners but
    // are found by those waiting, and a machine left without one tries again at its next
    // heartbeat.
    if (!heartbeat.hosting && !heartbeat.bDoNotMatch && !machine.matched) {
        match(machine, now, out);
    }
}

MasterServer::Machine& MasterServer::registerMachine(std::map<Key, Machine>::iterator old, Key key,
                                                     const Datagram::Heartbeat& heartbeat, uint32_t address,
                                                     uint16_t port, double now)
{
    // A new session from the same address and port still awaits the players matched with the old one and keeps
    // the interval's offers, so registering again gains no room; it keeps the old one's standing too.
    Machine fresh{address, port, heartbeat, now, ++registrations};
    fresh.registeredAt = now;
    if (old == machines.end()) {
        // Called before the newcomer is inserted: as the newest entry without credit it could
        // otherwise be chosen as the one to evict.
        makeRoom(address, now);
    } else {
        unindex(old->second);
        // Replacing a session younger than one heartbeat interval marks the new one as churned,
        // which lowers its value when a share is full.
        fresh.churned = now - old->second.registeredAt < settings.heartbeatInterval;
        fresh.heartbeats = old->second.heartbeats;
        fresh.awaited = std::move(old->second.awaited);
        fresh.offered = std::move(old->second.offered);
        fresh.reachedFrom = std::move(old->second.reachedFrom);
    }
    // For a known key this overwrites the entry in place. The session takes a new order number and
    // so queues as the youngest, and the matched flag is not carried over.
    Machine& machine = machines[key] = std::move(fresh);
    logEvent(registerLines, "registered", now, [&] {
        return "event=register source=" + addressText(address, port) +
               " session=" + std::to_string(heartbeat.sessionId) +
               " friends=" + std::to_string(heartbeat.bFriendsGame) + " range=" + std::to_string(heartbeat.searchRange);
    });
    return machine;
}

MasterServer::Machine* MasterServer::bestPartner(const Machine& waiting, bool hosts, double now)
{
    const auto kind = queues.find(kindOf(waiting));
    if (kind == queues.end()) {
        return nullptr;
    }
    // The oldest that speaks the same language, else the oldest.
    Machine* best = nullptr;
    for (const auto& [order, m] : hosts ? kind->second.hosts : kind->second.waiting) {
        // The searching machine is already in the waiting pool, so it has to be skipped. The
        // queue's key has settled version, friends and keyword; in practice the distance is what
        // remains to be checked.
        if (m == &waiting || !compatible(m->heartbeat, waiting.heartbeat) || (hosts && roomOf(*m, now) <= 0)) {
            continue;
        }
        // Orders run upwards, so the first hit is the oldest. If 3 and 5 are compatible and only 5
        // shares the language, 5 is returned; if neither does, 3 is kept as the fallback.
        if (m->heartbeat.language == waiting.heartbeat.language) {
            return m;
        }
        best = best ? best : m;
    }
    return best;
}

// Games that already have a host are filled before two waiting machines are paired into a new one.
void MasterServer::match(Machine& waiting, double now, std::vector<Outgoing>& out)
{
    Machine* host = bestPartner(waiting, true, now);
    Machine* joiner = &waiting;
    if (!host) {
        // Two machines that both wait: the one that waited longer hosts.
        Machine* other = bestPartner(waiting, false, now);
        if (!other) {
            return;
        }
        host = other->order < waiting.order ? other : &waiting;
        joiner = host == other ? &waiting : other;
    }
    // Both leave their pools before the flags and lists change, because those decide which pool
    // index() picks. Afterwards a host with room left returns to the hosts pool, and the joiner to
    // none.
    unindex(*host);
    unindex(*joiner);
    host->matched = true;
    joiner->matched = true;
    // The player holds a place until arriving or being given up on, while the offer counts for a
    // full interval even if the player arrives sooner.
    host->awaited.push_back({now, joiner->address});
    std::erase_if(host->offered, [&](double when) { return now - when >= settings.heartbeatInterval; });
    host->offered.push_back(now);
    index(*host);
    index(*joiner);
    sendMatch(*host, *joiner, true, out);
    sendMatch(*joiner, *host, false, out);
    logEvent(matchLines, "matched", now, [&] {
        return "event=match host=" + addressText(host->address, host->port) +
               " joiner=" + addressText(joiner->address, joiner->port);
    });
}

void MasterServer::sendMatch(const Machine& to, const Machine& peer, bool hostLocally, std::vector<Outgoing>& out)
{
    Datagram::Reply match;
    match.kind = Datagram::KIND_MATCH;
    match.hostLocally = hostLocally;
    match.peerAddress = peer.address;
    match.peerPort = peer.port;
    match.peerLocation = placeOf(peer.heartbeat.location);
    // A match answers no request of the same length, so 0 is passed; it gets through because both
    // machines are in the table.
    reply(match, to.address, to.port, 0, out);
}

bool MasterServer::reply(Datagram::Reply& answer, uint32_t address, uint16_t port, size_t requestLength,
                         std::vector<Outgoing>& out)
{
    Packet packet(Packet::KIND_NETWORK, kLargestDatagram);
    Datagram::doReply(packet, answer);
    const auto length = static_cast<size_t>(packet.contentLength());
    // An address that is not registered never gets more bytes than it sent: a request of 40 bytes
    // may draw a reply of 40 but not of 41. This keeps the server from multiplying traffic towards
    // an address that may not have asked for it.
    if (length > requestLength && machines.find(keyOf(address, port)) == machines.end()) {
        ++counters["withheld-amplifying"];
        return false;
    }
    out.push_back({address, port, {packet.data(), packet.data() + length}});
    ++counters["sent"];
    return true;
}

// A machine silent for exactly the limit is kept. With an interval of 30 seconds and 3 intervals
// allowed, it is forgotten once more than 90 seconds have passed.
void MasterServer::expire(double now)
{
    const double limit = settings.heartbeatInterval * settings.forgetAfterIntervals;
    for (auto it = machines.begin(); it != machines.end();) {
        const Machine& m = it->second;
        if (now - m.lastSeen <= limit) {
            ++it;
            continue;
        }
        // Written before the removal, as the text is read from the entry that forget() destroys.
        logEvent(forgetLines, "forgotten", now,
                 [&] { return "event=forget source=" + addressText(m.address, m.port); });
        it = forget(it);
    }
    // Flushed even when nothing expired, so that lines held back are reported without waiting for
    // another event of their kind.
    for (LogThrottle* lines : {&registerLines, &matchLines, &unregisterLines, &forgetLines}) {
        lines->flush(now);
    }
}

// The first three figures are current sizes; the counters are running totals that are not reset
// after being written.
void MasterServer::logCounters(double now)
{
    std::string line = "event=counters machines=" + std::to_string(machines.size()) +
                       " sources=" + std::to_string(registrationLimiter.addressCount()) +
                       " reached-pairs=" + std::to_string(creditedPairs.size());
    for (const auto& [name, count] : counters) {
        line += " " + name + "=" + std::to_string(count);
    }
    log(now, line);
}
