#pragma once
#include <cstdint>
#include <string>

class ContextNetManager;
class NetRole;
class Packet;
class RPC;
class RuntimeClass;

// What the game's server and client roles share around the engine roles.
namespace gameroles {

// Seconds between two network frames: at once for the games at one machine, 0.05 s for the others.
double sendPeriodFor(int32_t gameType);

// The standard identity every role of this program is made with.
std::u16string gameName();
double protocolVersion();

// Whether a host may make an object of the class on its clients: the classes a game server registers with its role
// (the root, the controller and its contexts, the camera rail, the overlay stack and the pause menu, player records,
// waves, the game objects with their navigation and collision parts, plain nodes). A client refuses any other
// class, so a host cannot make a client build a screen or a level object, whose constructors need a running
// session.
bool hostMaySpawn(const RuntimeClass& objectClass);

// Why a client may not carry out a call its host sent (empty when it may): every replicated call of the game works
// in the session's world, which a host sends a joining client first; one that comes before it is not from a
// game server.
std::u16string refusalOfCall(const RPC& call);

// Makes the role take from its host only what a game server sends: the classes of hostMaySpawn, and calls that
// refusalOfCall lets through.
void guardClient(NetRole& client);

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
