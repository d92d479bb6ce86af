#pragma once
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <utility>

#include "base/ReplicatedArguments.h"
#include "core/InterpolationCurve.h"
#include "core/Packet.h"
#include "core/PropertyBool.h"
#include "core/PropertyContainer.h"
#include "core/PropertyDWORD.h"
#include "core/PropertyDouble.h"
#include "core/PropertyFloat.h"
#include "core/PropertyInt.h"
#include "core/PropertyPointer.h"
#include "core/PropertyUString.h"
#include "core/V3.h"
#include "net/RPC.h"

// Replicated calls of game objects that run on the server and on every client and that clients may
// not make. A call class names its body (a member function) and how each argument travels; the
// sending wrapper is `CallClass(target, args...).invoke()`. Values that travel as 16-bit floats are
// rounded on the sending side too, so the sender runs the body with the values its peers receive.

namespace wire {
inline constexpr ReplicatedArguments::Rounding toWire = ReplicatedArguments::Rounding::toWire;
struct Half {
    using Value = float;
    static void carry(Packet& p, float& v) { ReplicatedArguments::carryHalf(p, v, toWire); }
    static void describe(PropertyContainer& c, float& v) { c.append(new PropertyFloat(u"", PROPERTY_FLOAT16, &v)); }
};
// A double carried as a 16-bit float.
struct HalfDouble {
    using Value = double;
    static void carry(Packet& p, double& v) { ReplicatedArguments::carryHalfDouble(p, v, toWire); }
    static void describe(PropertyContainer& c, double& v) { c.append(new PropertyDouble(u"", 0, &v)); }
};
// A float as its 4 raw bytes; a reader refuses one that is not finite.
struct Raw {
    using Value = float;
    static void carry(Packet& p, float& v)
    {
        uint32_t bits = std::bit_cast<uint32_t>(v);
        p.doRaw32(bits);
        v = std::bit_cast<float>(bits);
        if (!p.bWriting && !p.failed() && !std::isfinite(v)) {
            p.fail(u"a number that is not finite");
        }
    }
    static void describe(PropertyContainer& c, float& v) { c.append(new PropertyFloat(u"", 0, &v)); }
    static bool spoil(float& v)
    {
        v = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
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
// A packed integer that must lie in [Low, High] (a kind among an enum's values, an index into a table, a count
// within its bound): a peer's value outside fails the message.
template <int32_t Low, int32_t High>
struct PackedIn {
    static_assert(Low <= High && (Low > INT32_MIN || High < INT32_MAX), "a range that refuses some value");
    using Value = int32_t;
    static void carry(Packet& p, int32_t& v) { p.doPackedIntIn(v, Low, High); }
    static void describe(PropertyContainer& c, int32_t& v) { c.append(new PropertyInt(u"", 0, &v)); }
    static bool spoil(int32_t& v)
    {
        v = High < INT32_MAX ? High + 1 : Low - 1;
        return true;
    }
};
// One of the interpolation curves, by its number.
using Curve = PackedIn<0, int32_t(InterpolationCurve::Count) - 1>;
struct Bit {
    using Value = bool;
    static void carry(Packet& p, bool& v) { p.doBool(v); }
    static void describe(PropertyContainer& c, bool& v) { c.append(new PropertyBool(u"", 0, &v)); }
};
// A position as x and y in 16-bit floats; z is 0 on every peer.
struct XY {
    using Value = V3;
    static void carry(Packet& p, V3& v) { ReplicatedArguments::carryPlanar(p, v, toWire); }
    static void describe(PropertyContainer& c, V3& v)
    {
        c.append(new PropertyFloat(u"", PROPERTY_FLOAT16, &v.x));
        c.append(new PropertyFloat(u"", PROPERTY_FLOAT16, &v.y));
    }
};
// A text of at most N characters.
template <int32_t N>
struct BoundedText {
    using Value = std::u16string;
    static constexpr int32_t kMaxLength = N;
    static void carry(Packet& p, std::u16string& v) { p.doUString(v, N); }
    static void describe(PropertyContainer& c, std::u16string& v) { c.append(new PropertyUString(u"", 0, &v)); }
    static bool spoil(std::u16string& v)
    {
        v.assign(size_t(N) + 1, u'x');
        return true;
    }
};
// A text of at most 256 characters.
using Text = BoundedText<256>;
// An object reference that must be of class T (or none).
template <class T>
struct Ref {
    using Value = T*;
    static void carry(Packet& p, T*& v) { ReplicatedArguments::carryReference(p, v); }
    static void describe(PropertyContainer& c, T*& v) { c.append(new PropertyPointer(u"", 0, &v, &T::classRecord)); }
};
// A registered resource of class T, carried as its name (none for an empty name).
template <class T>
struct Resource {
    using Value = T*;
    static void carry(Packet& p, T*& v)
    {
        VyrBase* resource = v;
        p.doResourcePointer2(resource, &T::classRecord);
        v = static_cast<T*>(resource);
    }
    static void describe(PropertyContainer& c, T*& v)
    {
        c.append(new PropertyPointer(u"", PROPERTY_RESOURCE, &v, &T::classRecord));
    }
};
// An object reference that must name an object of class T: for bodies that need the object, none fails the
// message where it is read, as an object of another class does.
template <class T>
struct NeededRef {
    using Value = T*;
    static void carry(Packet& p, T*& v)
    {
        Ref<T>::carry(p, v);
        if (!p.bWriting && !v) {
            p.fail(u"a call that needs an object names none");
        }
    }
    static void describe(PropertyContainer& c, T*& v) { Ref<T>::describe(c, v); }
    static bool spoil(T*& v)
    {
        v = nullptr;
        return true;
    }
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

    void doArgs(Packet& packet) override
    {
        RPC::doArgs(packet);
        carryEach(packet, std::index_sequence_for<Wires...>{});
    }
    const RuntimeClass* targetClass() const override { return &Target::classRecord; }
    size_t argumentCount() const override { return sizeof...(Wires); }
    bool spoilArgument(size_t index) override { return spoilAt(index, std::index_sequence_for<Wires...>{}); }
    void addArgProperties(PropertyContainer& container) override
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
    bool spoilAt(size_t index, std::index_sequence<I...>)
    {
        return ((I == index && spoilOne<Wires>(std::get<I>(args))) || ...);
    }
    template <class Wire>
    static bool spoilOne(typename Wire::Value& value)
    {
        if constexpr (requires { Wire::spoil(value); }) {
            return Wire::spoil(value);
        } else {
            return false;
        }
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

// A call class of a subclass's own for a body it inherits or overrides, carrying the arguments as `BaseCall` does
// and running the same (virtual) body, on targets of `Class` only; its source file registers it with
// VYR_REGISTER_HASHED(Name, RPC). `BaseCall` may be a registered call class or a bare ReplicatedCall that several
// classes' own calls share.
#define GAME_OWN_CALL(Name, Class, BaseCall)                                             \
    class Name : public BaseCall {                                                       \
        VYR_CLASS(Name)                                                                  \
    public:                                                                              \
        using BaseCall::BaseCall;                                                        \
        const RuntimeClass* targetClass() const override { return &Class::classRecord; } \
    }

// In a subclass's source file: an own call class (GAME_OWN_CALL) that the game does not send: it sends the base's
// call. These are registered so that every copy of the program numbers the same classes.
#define GAME_REGISTER_OWN_CALL(Name, Class, BaseCall) \
    GAME_OWN_CALL(Name, Class, BaseCall);             \
    VYR_REGISTER_HASHED(Name, RPC)
