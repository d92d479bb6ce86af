#pragma once
#include <cstdint>
#include <tuple>

#include "core/Packet.h"
#include "core/PropertyBool.h"
#include "core/PropertyContainer.h"
#include "core/PropertyDWORD.h"
#include "core/PropertyFloat.h"
#include "core/PropertyInt.h"
#include "core/PropertyPointer.h"
#include "net/RPC.h"
#include "objects/ReplicatedArguments.h"

// A replicated call of a game object that runs `Body` on the target with the arguments, on the server and on
// every client; a client may not make it. On the wire it carries its target, then each argument in order, by
// the argument's type: flags as one bit, integers packed, raw 32-bit values as they are, floats as 16-bit floats
// and plane points as x and y in 16-bit floats (both rounded so that the sender runs with what its peers read;
// z is 0 on every side), objects as object references of the pointee's class (a received reference to anything
// else fails the message).
template <class Kind, auto Body, class... Args>
class ReplicatedCall : public RPC {
public:
    static RuntimeClass classRecord;
    const RuntimeClass* getClass() const override { return &classRecord; }

    // The form a receiving peer makes before reading the arguments.
    ReplicatedCall() : RPC(true, true, false, nullptr) {}
    explicit ReplicatedCall(Kind* target, Args... args) : RPC(true, true, false, target), arguments(args...) {}
    const RuntimeClass* targetClass() const override { return &Kind::classRecord; }
    void carryArguments(Packet& packet) override
    {
        RPC::carryArguments(packet);
        std::apply([&packet](auto&... each) { (carry(packet, each), ...); }, arguments);
    }
    void listArguments(PropertyContainer& container) override
    {
        std::apply([&container](auto&... each) { (list(container, each), ...); }, arguments);
    }
    void run() override
    {
        std::apply([this](auto&... each) { (static_cast<Kind*>(target)->*Body)(each...); }, arguments);
    }

    std::tuple<Args...> arguments;

private:
    static void carry(Packet& packet, bool& value) { packet.doBool(value); }
    static void carry(Packet& packet, int32_t& value) { packet.doPackedInt(value); }
    static void carry(Packet& packet, uint32_t& value) { packet.doRaw32(value); }
    static void carry(Packet& packet, float& value) { ReplicatedArguments::carryHalf(packet, value); }
    static void carry(Packet& packet, V3& value) { ReplicatedArguments::carryPlanarPoint(packet, value); }
    template <class T>
    static void carry(Packet& packet, T*& object)
    {
        ReplicatedArguments::carryReference(packet, object);
    }

    static void list(PropertyContainer& container, bool& value) { container.append(new PropertyBool(u"", 0, &value)); }
    static void list(PropertyContainer& container, int32_t& value) { container.append(new PropertyInt(u"", 0, &value)); }
    static void list(PropertyContainer& container, uint32_t& value)
    {
        container.append(new PropertyDWORD(u"", 0, &value));
    }
    static void list(PropertyContainer& container, float& value)
    {
        container.append(new PropertyFloat(u"", PROPERTY_FLOAT16, &value));
    }
    static void list(PropertyContainer& container, V3& value)
    {
        container.append(new PropertyFloat(u"", PROPERTY_FLOAT16, &value.x));
        container.append(new PropertyFloat(u"", PROPERTY_FLOAT16, &value.y));
    }
    template <class T>
    static void list(PropertyContainer& container, T*& object)
    {
        container.append(new PropertyPointer(u"", 0, &object, &T::classRecord));
    }
};

// In the target class's source file: registers the call's record under the hash of the given name.
#define VYR_REGISTER_CALL(Name, ...)                                                                        \
    template <>                                                                                             \
    RuntimeClass ReplicatedCall<__VA_ARGS__>::classRecord(classNameHash(u## #Name),                        \
                                                          hashedClassName(classNameHash(u## #Name)),        \
                                                          &RPC::classRecord,                                \
                                                          &makeDefaultInstance<ReplicatedCall<__VA_ARGS__>>)
