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
    return std::acos(std::clamp(double(p.x) * q.x + double(p.y) * q.y + double(p.z) * q.z, -1.0, 1.0));
}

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

}  // namespace

MasterServer::MasterServer(const Settings& chosen, LogSink log)
    : settings(chosen), sink(std::move(log)), limiter(chosen.ratePerSecond, chosen.rateBurst, chosen.maxSources)
{}

void MasterServer::log(double now, const std::string& fields)
{
    char time[32];
    std::snprintf(time, sizeof time, "t=%.3f ", now);
    sink(time + fields);
}

void MasterServer::tally(const char* event, const char* counterPrefix, const std::string& reason, uint32_t address,
                         uint16_t port, double now)
{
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
    const auto found = counters.find("dropped-" + reason);
    return found == counters.end() ? 0 : found->second;
}

std::vector<MasterServer::Outgoing> MasterServer::receive(const uint8_t* bytes, size_t length, uint32_t address,
                                                          uint16_t port, double now)
{
    std::vector<Outgoing> out;
    if (!limiter.allow(address, now)) {
        drop("rate", address, port, now);
        return out;
    }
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
    if (request.kind == Datagram::KIND_UNREGISTER) {
        onUnregister(request.heartbeat.sessionId, address, port, now);
        return out;
    }
    onHeartbeat(request.heartbeat, address, port, now, length, out);
    return out;
}

void MasterServer::onUnregister(uint32_t sessionId, uint32_t address, uint16_t port, double now)
{
    const auto found = machines.find(keyOf(address, port));
    if (found == machines.end()) {
        return;
    }
    if (found->second.heartbeat.sessionId != sessionId) {
        drop("unregister-session", address, port, now);
        return;
    }
    machines.erase(found);
    log(now, "event=unregister source=" + addressText(address, port));
}

std::u16string MasterServer::refusal(const Datagram::Heartbeat& heartbeat) const
{
    if (heartbeat.gameName != settings.gameName) {
        return u"Unknown game.";
    }
    if (heartbeat.version < settings.minimumVersion - 1e-4) {
        return u"Version too old.";
    }
    if (heartbeat.bFriendsGame && heartbeat.keyword.empty()) {
        return u"Keyword needed.";
    }
    return {};
}

void MasterServer::evict(std::map<Key, Machine>::iterator which, const char* reason, double now)
{
    tally("evict", "evicted-", reason, which->second.address, which->second.port, now);
    machines.erase(which);
}

bool MasterServer::yieldShare(uint32_t address, uint32_t mask, size_t share, const char* reason, double now)
{
    const uint32_t first = address & mask;
    const auto begin = machines.lower_bound(keyOf(first, 0));
    const auto end = machines.upper_bound(keyOf(first | ~mask, 0xFFFF));
    if (size_t(std::distance(begin, end)) < share) {
        return false;
    }
    evict(std::min_element(begin, end, [](const auto& a, const auto& b) { return lessValued(a.second, b.second); }),
          reason, now);
    return true;
}

void MasterServer::evictLeastValued(size_t count, double now)
{
    std::vector<std::map<Key, Machine>::iterator> all;
    all.reserve(machines.size());
    for (auto it = machines.begin(); it != machines.end(); ++it) {
        all.push_back(it);
    }
    count = std::min(count, all.size());
    std::nth_element(all.begin(), all.begin() + std::ptrdiff_t(count), all.end(),
                     [](const auto& a, const auto& b) { return lessValued(a->second, b->second); });
    for (size_t i = 0; i < count; ++i) {
        evict(all[i], "table-full", now);
    }
}

void MasterServer::makeRoom(uint32_t address, double now)
{
    if (yieldShare(address, 0xFFFFFFFF, settings.maxPerAddress, "address-share", now) ||
        yieldShare(address, 0xFFFFFF00, settings.maxPerSubnet, "subnet-share", now)) {
        return;
    }
    if (machines.size() >= settings.maxMachines) {
        evictLeastValued(std::max<size_t>(1, settings.maxMachines / kRoomFraction), now);
    }
}

int32_t MasterServer::roomOf(const Machine& machine, double now) const
{
    const Datagram::Heartbeat& h = machine.heartbeat;
    if (!h.hosting && !h.bDoNotMatch) {
        return 0;
    }
    const int32_t reported = std::min(h.maxPlayers, Datagram::kGamePlayers) - h.playersConnected;
    const auto offeredLately = std::count_if(machine.offered.begin(), machine.offered.end(),
                                             [&](double when) { return now - when < settings.heartbeatInterval; });
    return std::min(reported - int32_t(machine.awaited.size()), Datagram::kGamePlayers - int32_t(offeredLately));
}

void MasterServer::settleArrivals(Machine& machine, int32_t reportedBefore, double now)
{
    const auto arrived = std::clamp<ptrdiff_t>(machine.heartbeat.playersConnected - reportedBefore, 0,
                                               ptrdiff_t(machine.awaited.size()));
    machine.awaited.erase(machine.awaited.begin(), machine.awaited.begin() + arrived);
    machine.arrivals += uint32_t(arrived);
    const double limit = settings.heartbeatInterval * settings.awaitArrivalIntervals;
    if (const size_t unarrived =
            std::erase_if(machine.awaited, [&](double matched) { return now - matched >= limit; })) {
        counters["unarrived"] += unarrived;
    }
}

bool MasterServer::provesAddress(const Datagram::Heartbeat& heartbeat, uint32_t address, uint16_t port, double now,
                                 size_t requestLength, std::vector<Outgoing>& out)
{
    const NetAddress sender(address, port);
    if (heartbeat.carriesCookie && cookies.isValid(sender, heartbeat.cookie, now)) {
        return true;
    }
    ++counters["challenged"];
    Datagram::Reply challenge;
    challenge.kind = Datagram::KIND_CHALLENGE;
    challenge.cookie = cookies.issue(sender, now);
    reply(challenge, address, port, requestLength, out);
    return false;
}

void MasterServer::onHeartbeat(const Datagram::Heartbeat& heartbeat, uint32_t address, uint16_t port, double now,
                               size_t requestLength, std::vector<Outgoing>& out)
{
    const Key key = keyOf(address, port);
    const std::u16string refused = refusal(heartbeat);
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
    auto found = machines.find(key);
    const bool renewed = found != machines.end() && found->second.heartbeat.sessionId == heartbeat.sessionId;
    // Arrivals are counted from the last count heard from the address and port, also across a new session: the
    // count a new session starts with is no arrival of the players matched with the old one.
    const int32_t reportedBefore = found != machines.end() ? found->second.heartbeat.playersConnected : 0;
    if (renewed) {
        ++found->second.heartbeats;
    } else {
        if (!provesAddress(heartbeat, address, port, now, requestLength, out)) {
            return;
        }
        // A new session from the same address and port still awaits the players matched with the old one and
        // keeps the interval's offers, so registering again gains no room.
        Machine fresh{address, port, heartbeat, now, ++registrations};
        if (found == machines.end()) {
            makeRoom(address, now);
        } else {
            fresh.awaited = std::move(found->second.awaited);
            fresh.offered = std::move(found->second.offered);
        }
        machines[key] = std::move(fresh);
        log(now, "event=register source=" + addressText(address, port) + " session=" +
                     std::to_string(heartbeat.sessionId) + " friends=" + std::to_string(heartbeat.bFriendsGame) +
                     " range=" + std::to_string(heartbeat.searchRange));
    }
    Machine& machine = machines[key];
    machine.heartbeat = heartbeat;
    machine.lastSeen = now;
    settleArrivals(machine, reportedBefore, now);
    if (heartbeat.bReplyRequested) {
        Datagram::Reply accepted;
        accepted.kind = Datagram::KIND_ACCEPTED;
        accepted.heartbeatInterval = settings.heartbeatInterval;
        reply(accepted, address, port, requestLength, out);
    }
    if (!heartbeat.hosting && !heartbeat.bDoNotMatch && !machine.matched) {
        match(machine, now, out);
    }
}

MasterServer::Machine* MasterServer::bestPartner(const Machine& waiting, bool hosts, double now)
{
    Machine* best = nullptr;
    auto better = [&](const Machine& m) {
        const bool sameLanguage = m.heartbeat.language == waiting.heartbeat.language;
        const bool bestSameLanguage = best->heartbeat.language == waiting.heartbeat.language;
        return sameLanguage != bestSameLanguage ? sameLanguage : m.order < best->order;
    };
    for (auto& [key, m] : machines) {
        if (&m == &waiting || !compatible(m.heartbeat, waiting.heartbeat)) {
            continue;
        }
        const bool candidate =
            hosts ? roomOf(m, now) > 0 : !m.matched && !m.heartbeat.hosting && !m.heartbeat.bDoNotMatch;
        if (candidate && (!best || better(m))) {
            best = &m;
        }
    }
    return best;
}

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
    host->matched = true;
    joiner->matched = true;
    host->awaited.push_back(now);
    std::erase_if(host->offered, [&](double when) { return now - when >= settings.heartbeatInterval; });
    host->offered.push_back(now);
    sendMatch(*host, *joiner, true, out);
    sendMatch(*joiner, *host, false, out);
    log(now, "event=match host=" + addressText(host->address, host->port) +
                 " joiner=" + addressText(joiner->address, joiner->port));
}

void MasterServer::sendMatch(const Machine& to, const Machine& peer, bool hostLocally, std::vector<Outgoing>& out)
{
    Datagram::Reply match;
    match.kind = Datagram::KIND_MATCH;
    match.hostLocally = hostLocally;
    match.peerAddress = peer.address;
    match.peerPort = peer.port;
    match.peerLocation = placeOf(peer.heartbeat.location);
    reply(match, to.address, to.port, 0, out);
}

void MasterServer::reply(Datagram::Reply& answer, uint32_t address, uint16_t port, size_t requestLength,
                         std::vector<Outgoing>& out)
{
    Packet packet(Packet::KIND_NETWORK, kLargestDatagram);
    Datagram::doReply(packet, answer);
    const auto length = static_cast<size_t>(packet.contentLength());
    if (length > requestLength && machines.find(keyOf(address, port)) == machines.end()) {
        ++counters["withheld-amplifying"];
        return;
    }
    out.push_back({address, port, {packet.data(), packet.data() + length}});
    ++counters["sent"];
}

void MasterServer::expire(double now)
{
    const double limit = settings.heartbeatInterval * settings.forgetAfterIntervals;
    std::erase_if(machines, [&](const auto& entry) {
        const Machine& m = entry.second;
        if (now - m.lastSeen <= limit) {
            return false;
        }
        log(now, "event=forget source=" + addressText(m.address, m.port));
        return true;
    });
}

void MasterServer::logCounters(double now)
{
    std::string line = "event=counters machines=" + std::to_string(machines.size()) +
                       " sources=" + std::to_string(limiter.sourceCount());
    for (const auto& [name, count] : counters) {
        line += " " + name + "=" + std::to_string(count);
    }
    log(now, line);
}
