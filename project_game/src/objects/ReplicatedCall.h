#pragma once
#include <bit>
#include <cstdint>
#include <tuple>
#include <utility>

#include "core/Packet.h"
#include "core/PropertyBool.h"
#include "core/PropertyContainer.h"
#include "core/PropertyDouble.h"
#include "core/PropertyFloat.h"
#include "core/PropertyInt.h"
#include "core/PropertyPointer.h"
#include "core/V3.h"
#include "net/RPC.h"

// Replicated calls of game objects that run on the server and on every client and that clients may
// not make. A call class names its body (a member function) and how each argument travels; the
// sending wrapper is `CallClass(target, args...).invoke()`.
//
// Values that travel as 16-bit floats are rounded to that precision on the sending side too, so the
// sender runs the body with exactly the values its peers receive.

// Rounds a value to what a 16-bit float carries.
float roundToFloat16(float value);

namespace wire {
struct Half {
    using Value = float;
    static void carry(Packet& p, float& v)
    {
        p.doFloat16(v);
        if (p.bWriting) {
            v = roundToFloat16(v);
        }
    }
    static void describe(PropertyContainer& c, float& v) { c.append(new PropertyFloat(u"", 0, &v)); }
};
// A double carried as a 16-bit float.
struct HalfDouble {
    using Value = double;
    static void carry(Packet& p, double& v)
    {
        float f = static_cast<float>(v);
        Half::carry(p, f);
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
    static void carry(Packet& p, V3& v)
    {
        Half::carry(p, v.x);
        Half::carry(p, v.y);
        v.z = 0;
    }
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
    static void carry(Packet& p, T*& v)
    {
        VyrBase* object = v;
        p.doPointer2(object, &T::classRecord);
        v = static_cast<T*>(object);
    }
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
inline void carryHalf(Packet& packet, double& v)
{
    float f = static_cast<float>(v);
    packet.doFloat16(f);
    if (!packet.bWriting) {
        v = f;
    }
}
