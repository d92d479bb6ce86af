#pragma once
#include "base/ReplicatedCall.h"

// A call that runs on the server only and that a client may make: a client sends it, the server runs the body.
// The server still checks that the sender owns the call's target (RootObject::ownerOf) before running it.
template <auto Method, class... Wires>
class ServerCall : public ReplicatedCall<Method, Wires...> {
public:
    ServerCall() { allowClients(); }
    explicit ServerCall(typename ReplicatedCall<Method, Wires...>::Target* t, typename Wires::Value... values)
        : ReplicatedCall<Method, Wires...>(t, values...)
    {
        allowClients();
    }

private:
    void allowClients()
    {
        this->executesOnClient = false;
        this->clientMayCall = true;
    }
};

// Declares a server-only call that clients may make; its source file registers it with
// VYR_REGISTER_HASHED(Name, RPC).
#define GAME_SERVER_CALL(Name, ...)                                                                                 \
    class Name : public ServerCall<__VA_ARGS__> {                                                                    \
        VYR_CLASS(Name)                                                                                             \
    public:                                                                                                         \
        using ServerCall::ServerCall;                                                                               \
    }
