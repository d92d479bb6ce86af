#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class Client;
class Packet;
class RPC;
class RuntimeClass;
class VyrBase;

// Turns bytes into hostile input for the client of a hosted game, as if its server (or someone posing as it)
// sent them: a raw message, a spawn of a game class followed by a copy of its state, a copy onto an object of
// the client's world, a replicated call with its target and arguments, or a whole object graph. The first
// bytes choose the form, the class, the call and the target among what the game has, so that random bytes
// reach the game objects' readers rather than stopping at an unknown class or object id; the rest is the
// payload as it comes. Input: [form][two bytes of choice][two bytes of choice][payload...]. A fatal error (as a
// trap throws it) is passed on.
class HostileGameInput {
public:
    enum Form : uint8_t { FORM_RAW, FORM_SPAWN, FORM_COPY, FORM_CALL, FORM_GRAPH, FORM_COUNT };
    // The forms the first byte chooses among.
    static constexpr uint8_t kFormsInUse = FORM_COUNT;

    // Which classes the spawns choose among: those the game's clients admit, or every registered class (screens
    // and level objects included), whose spawn a client must refuse by giving up its game.
    enum class Spawns { ADMITTED, EVERY_CLASS };

    explicit HostileGameInput(Client& client, Spawns spawns = Spawns::ADMITTED);

    // Hands the input to the client; returns whether the client took it (a refused message changes nothing).
    bool deliver(const uint8_t* data, size_t size);
    // A named spawn of the class with nothing after it, as the 17 bytes of a datagram can carry it; the object the
    // client built, or null when it refused the spawn.
    VyrBase* spawnBare(const RuntimeClass& objectClass);
    // A replicated call of the class on the client's object with the bytes as its arguments.
    bool callWith(const RuntimeClass& callClass, const VyrBase& target, const std::vector<uint8_t>& arguments);
    // The call with the arguments a newly made call holds (zero numbers, no objects, empty texts), the message cut
    // short by `cut` bytes (never into the target).
    bool callAsMade(const RuntimeClass& callClass, VyrBase& target, size_t cut);
    // The call on the client's object with the arguments the call holds, as its sender writes them.
    bool sendCall(RPC& call, VyrBase& target, size_t cut = 0);
    // A named spawn of the class followed by a copy of the state that a newly made object of the class writes:
    // the object as its constructor leaves it, naming no neighbour, then changed by `alter` (when given).
    bool spawnAsMade(const RuntimeClass& objectClass, const std::function<void(VyrBase&)>& alter = {});

private:
    bool deliverMessage(const std::vector<uint8_t>& bytes);
    bool deliverGraph(const uint8_t* data, size_t size);
    // The client's objects in id order, of the class (or of any class).
    std::vector<VyrBase*> objectsOf(const RuntimeClass* kind) const;
    void writeSpawn(Packet& packet, const RuntimeClass* objectClass, uint32_t uid);
    void writeCallHead(Packet& packet, const RuntimeClass* callClass, uint32_t uid);

    Client& client;
    std::vector<const RuntimeClass*> spawnable;
    std::vector<const RuntimeClass*> calls;
    uint32_t nextNamedUID = 5000000;
};
