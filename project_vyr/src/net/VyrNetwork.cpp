/*
 * Carries datagrams between endpoints of this process and keeps the records that decide which ones
 * stay inside it. In-process connections share one queue that is searched by destination address,
 * while sockets use a link keyed by port alone. A socket's address must be held before
 * linksSockets accepts it, and releasing the last holder of a port makes the link discard that
 * port. Ages in the shared queue are measured on the engine's time, so the engine and its time
 * keeper must exist before it is used.
 */
#include "net/VyrNetwork.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/RandomSeed.h"
#include "core/RunOptions.h"
#include "core/TextUtils.h"
#include "core/TimeKeeper.h"
#include "core/Vyr.h"
#include "media/MemoryIniFile.h"

VYR_REGISTER_ROOT_ABSTRACT(VyrNetwork);

namespace {

// In-process datagrams that nobody takes within this time are discarded.
constexpr double kEmulatedLifetime = 1.0;

struct NamedCode {
    int code;
    const char16_t* name;
};

// getWSAErrorString scans this from front to back, so the entries need no particular order; of two
// entries with one code, the first would win.
constexpr NamedCode kWinsockNames[] = {
    {10004, u"WSAEINTR"}, {10009, u"WSAEBADF"}, {10013, u"WSAEACCES"}, {10014, u"WSAEFAULT"},
    {10022, u"WSAEINVAL"}, {10024, u"WSAEMFILE"}, {10035, u"WSAEWOULDBLOCK"}, {10036, u"WSAEINPROGRESS"},
    {10037, u"WSAEALREADY"}, {10038, u"WSAENOTSOCK"}, {10039, u"WSAEDESTADDRREQ"}, {10040, u"WSAEMSGSIZE"},
    {10041, u"WSAEPROTOTYPE"}, {10042, u"WSAENOPROTOOPT"}, {10043, u"WSAEPROTONOSUPPORT"},
    {10044, u"WSAESOCKTNOSUPPORT"}, {10045, u"WSAEOPNOTSUPP"}, {10046, u"WSAEPFNOSUPPORT"},
    {10047, u"WSAEAFNOSUPPORT"}, {10048, u"WSAEADDRINUSE"}, {10049, u"WSAEADDRNOTAVAIL"}, {10050, u"WSAENETDOWN"},
    {10051, u"WSAENETUNREACH"}, {10052, u"WSAENETRESET"}, {10053, u"WSAECONNABORTED"}, {10054, u"WSAECONNRESET"},
    {10055, u"WSAENOBUFS"}, {10056, u"WSAEISCONN"}, {10057, u"WSAENOTCONN"}, {10058, u"WSAESHUTDOWN"},
    {10059, u"WSAETOOMANYREFS"}, {10060, u"WSAETIMEDOUT"}, {10061, u"WSAECONNREFUSED"}, {10062, u"WSAELOOP"},
    {10063, u"WSAENAMETOOLONG"}, {10064, u"WSAEHOSTDOWN"}, {10065, u"WSAEHOSTUNREACH"}, {10066, u"WSAENOTEMPTY"},
    {10067, u"WSAEPROCLIM"}, {10068, u"WSAEUSERS"}, {10069, u"WSAEDQUOT"}, {10070, u"WSAESTALE"},
    {10071, u"WSAEREMOTE"}, {10091, u"WSASYSNOTREADY"}, {10092, u"WSAVERNOTSUPPORTED"},
    {10093, u"WSANOTINITIALISED"}, {10101, u"WSAEDISCON"}, {10102, u"WSAENOMORE"}, {10103, u"WSAECANCELLED"},
    {10104, u"WSAEINVALIDPROCTABLE"}, {10105, u"WSAEINVALIDPROVIDER"}, {10106, u"WSAEPROVIDERFAILEDINIT"},
    {10107, u"WSASYSCALLFAILURE"}, {10108, u"WSASERVICE_NOT_FOUND"}, {10109, u"WSATYPE_NOT_FOUND"},
    {10110, u"WSA_E_NO_MORE"}, {10111, u"WSA_E_CANCELLED"}, {10112, u"WSAEREFUSED"},
    {11001, u"WSAHOST_NOT_FOUND"}, {11002, u"WSATRY_AGAIN"}, {11003, u"WSANO_RECOVERY"}, {11004, u"WSANO_DATA"},
    {11005, u"WSA_QOS_RECEIVERS"}, {11006, u"WSA_QOS_SENDERS"}, {11007, u"WSA_QOS_NO_SENDERS"},
    {11008, u"WSA_QOS_NO_RECEIVERS"}, {11009, u"WSA_QOS_REQUEST_CONFIRMED"},
    {11010, u"WSA_QOS_ADMISSION_FAILURE"}, {11011, u"WSA_QOS_POLICY_FAILURE"}, {11012, u"WSA_QOS_BAD_STYLE"},
    {11013, u"WSA_QOS_BAD_OBJECT"}, {11014, u"WSA_QOS_TRAFFIC_CTRL_ERROR"}, {11015, u"WSA_QOS_GENERIC_ERROR"},
    {11016, u"WSA_QOS_ESERVICETYPE"}, {11017, u"WSA_QOS_EFLOWSPEC"}, {11018, u"WSA_QOS_EPROVSPECBUF"},
    {11019, u"WSA_QOS_EFILTERSTYLE"}, {11020, u"WSA_QOS_EFILTERTYPE"}, {11021, u"WSA_QOS_EFILTERCOUNT"},
    {11022, u"WSA_QOS_EOBJLENGTH"}, {11023, u"WSA_QOS_EFLOWCOUNT"}, {11024, u"WSA_QOS_EUNKOWNPSOBJ"},
    {11025, u"WSA_QOS_EPOLICYOBJ"}, {11026, u"WSA_QOS_EFLOWDESC"}, {11027, u"WSA_QOS_EPSFLOWSPEC"},
    {11028, u"WSA_QOS_EPSFILTERSPEC"}, {11029, u"WSA_QOS_ESDMODEOBJ"}, {11030, u"WSA_QOS_ESHAPERATEOBJ"},
    {11031, u"WSA_QOS_RESERVED_PETYPE"},
};

constexpr char16_t kNetworkSection[] = u"VyrNetwork";
constexpr char16_t kEmulateLocalhost[] = u"bEmulateLocalhost";

} // namespace

VyrNetwork::VyrNetwork()
{
    // POSIX sockets need no start-up; the service keeps the log lines of one that does.
    VYR_LOG(u"Starting...");
    // The engine pointer may be null here; without an engine or a user config, bEmulateLocalhost
    // keeps its default of true.
    if (MemoryIniFile* config = vyr ? vyr->pUserConfig : nullptr) {
        // A missing key is first written as true, so the setting appears in the config. A value
        // the user has set is left alone and read below.
        if (!config->hasKey(kNetworkSection, kEmulateLocalhost)) {
            config->setBool(kNetworkSection, kEmulateLocalhost, true);
        }
        bEmulateLocalhost = config->getBool(kNetworkSection, kEmulateLocalhost);
    }
    sendEmulation = runOptions().netEmulation;
    if (sendEmulation) {
        VYR_LOG(u"Emulating a bad network on sending: %s.", utf8ToWide(sendEmulation->describe()));
    }
    VYR_LOG(u"Done.");
}

VyrNetwork::~VyrNetwork()
{
    VYR_LOG(u"Cleaning up...");
    VYR_LOG(u"Done.");
    emulatedQueue.clear();
}

VyrNetwork& VyrNetwork::get()
{
    VYR_CHECK(vyr != nullptr && vyr->pNetwork != nullptr);
    return *vyr->pNetwork;
}

double VyrNetwork::now()
{
    VYR_CHECK(vyr != nullptr && vyr->pTimeKeeper != nullptr);
    // The engine's time, without the stretches in which the engine did not tick: a game whose window was away
    // stood still, and with it the datagrams in flight between the roles this machine runs.
    return vyr->pTimeKeeper->getTime();
}

double VyrNetwork::physicalNow()
{
    VYR_CHECK(vyr != nullptr && vyr->pTimeKeeper != nullptr);
    return vyr->pTimeKeeper->getPhysicalTime();
}

// A draw of 32768 gives 0.5. The result stays below 1 because the divisor is one more than the
// largest 16-bit draw.
double VyrNetwork::drawFraction() { return double(localRandom()) / 65536.0; }

void VyrNetwork::sendEmulated(const uint8_t* bytes, size_t length, const NetAddress& from, const NetAddress& to)
{
    // The bytes are copied, so the caller may reuse its buffer on return. Adding at the back keeps
    // the queue in sending order, which lets receiveEmulated find the oldest match first.
    emulatedQueue.push_back(EmulatedPacket{from, to, std::vector<uint8_t>(bytes, bytes + length), now()});
}

bool VyrNetwork::receiveEmulated(const NetAddress& to, NetAddress& from, uint8_t* buffer, size_t capacity,
                                 size_t& length)
{
    const double time = now();
    // Expired packets are removed for every address, not only for `to`, so datagrams whose
    // receiver has stopped asking go as well. The comparison is strict: a packet created at 5.0
    // can still be taken at 6.0, but not later.
    std::erase_if(emulatedQueue, [time](const EmulatedPacket& p) { return time > p.created + kEmulatedLifetime; });
    for (auto it = emulatedQueue.begin(); it != emulatedQueue.end(); ++it) {
        if (it->to == to) {
            from = it->from;
            // A datagram longer than the buffer is cut and its rest is lost with the erase below:
            // 1500 bytes read with a capacity of 1024 give 1024.
            length = std::min(capacity, it->data.size());
            std::memcpy(buffer, it->data.data(), length);
            // The erase invalidates the iterator, so the loop must be left at once.
            emulatedQueue.erase(it);
            return true;
        }
    }
    return false;
}

void VyrNetwork::flushEmulatedPackets(const NetAddress& address)
{
    // Only packets addressed to this endpoint go; those it has sent stay queued for their
    // receivers.
    std::erase_if(emulatedQueue, [&address](const EmulatedPacket& p) { return p.to == address; });
    VYR_LOG(u"Flushed packets for %s, queue length is now %d.", address.toString(), int(emulatedQueue.size()));
}

std::u16string VyrNetwork::getWSAErrorString(int code) const
{
    for (const NamedCode& entry : kWinsockNames) {
        if (entry.code == code) {
            return entry.name;
        }
    }
    // The code is logged in hexadecimal, so 10000 appears as 00002710. The caller gets an empty
    // string.
    VYR_LOG(u"Unknown WSA error: %08x", code);
    return u"";
}

namespace {

// Address 0 binds every local address, loopback included; a socket bound to one outside interface
// is not reached through 127.0.0.1.
bool coversLoopback(const NetAddress& bound) { return bound.getAddress() == 0 || bound.isLoopback(); }

}  // namespace

void VyrNetwork::holdSocketAddress(const NetAddress& bound)
{
    if (coversLoopback(bound)) {
        // The set keeps duplicates, so a port held by two sockets stays held until both have
        // released it.
        loopbackPorts.insert(bound.getPort());
    }
}

void VyrNetwork::releaseSocketAddress(const NetAddress& bound)
{
    // Releasing an address that is not held, or one that loopback does not reach, changes nothing.
    if (const auto held = loopbackPorts.find(bound.getPort()); coversLoopback(bound) && held != loopbackPorts.end()) {
        // Erasing by iterator removes one holder; erasing by port number would remove them all.
        loopbackPorts.erase(held);
        // While another socket holds the port, its link traffic must stay. After the last one, a
        // later socket on the same port must not inherit old datagrams.
        if (!loopbackPorts.contains(bound.getPort())) {
            socketLink.discard(bound.getPort());
        }
    }
}

bool VyrNetwork::isThisProcess(const NetAddress& sender) const
{
    return sender.isLoopback() && loopbackPorts.contains(sender.getPort());
}

bool VyrNetwork::linksSockets(const NetAddress& from, const NetAddress& to) const
{
    // The two ends are tested differently: `from` is a binding and may be the wildcard address,
    // while `to` is a destination and must be loopback itself. A wildcard socket at port 7000
    // sending to loopback port 7001 is linked if both ports are held.
    return bEmulateLocalhost && coversLoopback(from) && loopbackPorts.contains(from.getPort()) && isThisProcess(to);
}

void VyrNetwork::sendLinked(const uint8_t* bytes, size_t length, const NetAddress& from, const NetAddress& to)
{
    // Only the ports cross the link and nothing is tested here, so linksSockets has to be asked
    // first.
    socketLink.send(bytes, length, from.getPort(), to.getPort());
}

bool VyrNetwork::receiveLinked(uint16_t port, NetAddress& from, uint8_t* buffer, size_t capacity, size_t& length)
{
    uint16_t fromPort = 0;
    if (!socketLink.receive(port, fromPort, buffer, capacity, length)) {
        return false;
    }
    // The link hands back no address, so the sender is rebuilt as loopback at its port, even if
    // its socket is bound to the wildcard. That is the form isThisProcess recognises.
    from = NetAddress(NetAddress::kLoopback, fromPort);
    return true;
}
