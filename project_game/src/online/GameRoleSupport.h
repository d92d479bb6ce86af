#pragma once
#include <cstdint>
#include <string>

class ContextNetManager;
class NetRole;
class Packet;

// What the game's server and client roles share around the engine roles.
namespace gameroles {

// Seconds between two network frames: at once for the games at one machine, 0.05 s for the others.
double sendPeriodFor(int32_t gameType);

// The standard identity every role of this program is made with.
std::u16string gameName();
double protocolVersion();

// Whether the datagram comes from the configured master server (same IPv4 address and port). An
// unconfigured master server (0.0.0.0:0) matches nothing.
bool fromMasterServer(const Packet& datagram);

// Hands a master-server datagram to the net manager (or drops it without one); false for any other datagram,
// which the engine's handling must then take.
bool divertMasterServerDatagram(Packet& datagram, ContextNetManager* netManager);

// "SERVER failure: text" or "CLIENT failure: text" (by the role's side) in the net manager's list, if any.
void reportFailure(ContextNetManager* netManager, const NetRole& role, const std::u16string& text);

// The role's network statistics page at the point, in the tiny font.
void drawStatisticsPage(const NetRole& role, float x, float y);

// Whether the key is held while the engine's debug functions are unlocked.
bool debugKeyHeld(int32_t code);

}  // namespace gameroles
