#pragma once
#include <bit>
#include <cstdint>
#include <tuple>
#include <utility>

#include "core/Packet.h"
#include "core/PropertyBool.h"
#include "core/PropertyContainer.h"
#include "core/PropertyDWORD.h"
#include "core/PropertyDouble.h"
#include "core/PropertyFloat.h"
#include "core/PropertyInt.h"
#include "core/PropertyPointer.h"
#include "core/V3.h"
#include "net/RPC.h"
#include "objects/ReplicatedArguments.h"

// Replicated calls of game objects that run on the server and on every client and that clients may
// not make. A call class names its body (a member function) and how each argument travels; the
// sending wrapper is `CallClass(target, args...).invoke()`. Values that travel as 16-bit floats are
// rounded on the sending side too, so the sender runs the body with the values its peers receive.

namespace wire {
struct Half {
    using Value = float;
    static void carry(Packet& p, float& v) { ReplicatedArguments::carryHalf(p, v); }
    static void describe(PropertyContainer& c, float& v) { c.append(new PropertyFloat(u"", 0, &v)); }
};
// A double carried as a 16-bit float.
struct HalfDouble {
    using Value = double;
    static void carry(Packet& p, double& v)
    {
        float f = static_cast<float>(v);
        ReplicatedArguments::carryHalf(p, f);
        v = f;
    }
    static void describe(PropertyContainer& c, double& v) { c.append(new PropertyDouble(u"", 0, &v)); }
};
// A float as its 4 raw bytes.
struct Raw {
    using Value = float;
    static void carry(Packet& p, float& v)
    {
        uint32_t bits = std::bit_cast<uint32_t>(v);
        p.doRaw32(bits);
        v = std::bit_cast<float>(bits);
    }
    static void describe(PropertyContainer& c, float& v) { c.append(new PropertyFloat(u"", 0, &v)); }
};
// An unsigned 32-bit value as its 4 raw bytes.
struct Dword {
    using Value = uint32_t;
    static void carry(Packet& p, uint32_t& v) { p.doRaw32(v); }
    static void describe(PropertyContainer& c, uint32_t& v) { c.append(new PropertyDWORD(u"", 0, &v)); }
};
struct Packed {
    using Value = int32_t;
    static void carry(Packet& p, int32_t& v) { p.doPackedInt(v); }
    static void describe(PropertyContainer& c, int32_t& v) { c.append(new PropertyInt(u"", 0, &v)); }
};
struct Bit {
    using Value = bool;
    static void carry(Packet& p, bool& v) { p.doBool(v); }
    static void describe(PropertyContainer& c, bool& v) { c.append(new PropertyBool(u"", 0, &v)); }
};
// A position as x and y in 16-bit floats; z is 0 on every peer.
struct XY {
    using Value = V3;
    static void carry(Packet& p, V3& v) { ReplicatedArguments::carryPlanarPoint(p, v); }
    static void describe(PropertyContainer& c, V3& v)
    {
        c.append(new PropertyFloat(u"", 0, &v.x));
        c.append(new PropertyFloat(u"", 0, &v.y));
    }
};
// An object reference that must be of class T (or none).
template <class T>
struct Ref {
    using Value = T*;
    static void carry(Packet& p, T*& v) { ReplicatedArguments::carryReference(p, v); }
    static void describe(PropertyContainer& c, T*& v) { c.append(new PropertyPointer(u"", 0, &v, &T::classRecord)); }
};
}

template <class Method>
struct MemberClass;
template <class C, class... A>
struct MemberClass<void (C::*)(A...)> {
    using type = C;
};

template <auto Method, class... Wires>
class ReplicatedCall : public RPC {
public:
    using Target = typename MemberClass<decltype(Method)>::type;

    ReplicatedCall() : RPC(true, true, false, nullptr) {}
    explicit ReplicatedCall(Target* t, typename Wires::Value... values) : RPC(true, true, false, t), args(values...)
    {
    }

    void carryArguments(Packet& packet) override
    {
        RPC::carryArguments(packet);
        carryEach(packet, std::index_sequence_for<Wires...>{});
    }
    const RuntimeClass* targetClass() const override { return &Target::classRecord; }
    void listArguments(PropertyContainer& container) override
    {
        describeEach(container, std::index_sequence_for<Wires...>{});
    }
    void run() override
    {
        std::apply([this](auto&... a) { (static_cast<Target*>(target)->*Method)(a...); }, args);
    }

    std::tuple<typename Wires::Value...> args;

private:
    template <size_t... I>
    void carryEach(Packet& packet, std::index_sequence<I...>)
    {
        (Wires::carry(packet, std::get<I>(args)), ...);
    }
    template <size_t... I>
    void describeEach(PropertyContainer& container, std::index_sequence<I...>)
    {
        (Wires::describe(container, std::get<I>(args)), ...);
    }
};

// Declares a call class; its source file registers it with VYR_REGISTER_HASHED(Name, RPC).
#define GAME_CALL(Name, ...)                                                                                        \
    class Name : public ReplicatedCall<__VA_ARGS__> {                                                                \
        VYR_CLASS(Name)                                                                                             \
    public:                                                                                                         \
        using ReplicatedCall::ReplicatedCall;                                                                       \
    }

// Replicated state (not rounded on writing): a position as x and y in 16-bit floats with z = 0, and a
// double as a 16-bit float.
inline void carryPlanar(Packet& packet, V3& v)
{
    packet.doFloat16(v.x);
    packet.doFloat16(v.y);
    v.z = 0;
}
inline void carryHalfDouble(Packet& packet, double& v)
{
    float f = static_cast<float>(v);
    packet.doFloat16(f);
    if (!packet.bWriting) {
        v = f;
    }
}

// A replicated call of a game object that runs `Body` on the target with the arguments, on the server and on
// every client; a client may not make it. On the wire it carries its target, then each argument in order, by
// the argument's type: flags as one bit, integers packed, raw 32-bit values as they are, floats as 16-bit floats
// and plane points as x and y in 16-bit floats (both rounded so that the sender runs with what its peers read;
// z is 0 on every side), objects as object references of the pointee's class (a received reference to anything
// else fails the message).
template <class Kind, auto Body, class... Args>
class ReplicatedCallOf : public RPC {
public:
    static RuntimeClass classRecord;
    const RuntimeClass* getClass() const override { return &classRecord; }

    // The form a receiving peer makes before reading the arguments.
    ReplicatedCallOf() : RPC(true, true, false, nullptr) {}
    explicit ReplicatedCallOf(Kind* target, Args... args) : RPC(true, true, false, target), arguments(args...) {}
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
    RuntimeClass ReplicatedCallOf<__VA_ARGS__>::classRecord(classNameHash(u## #Name),                        \
                                                          hashedClassName(classNameHash(u## #Name)),        \
                                                          &RPC::classRecord,                                \
                                                          &makeDefaultInstance<ReplicatedCallOf<__VA_ARGS__>>)
