#pragma once
#include "base/ReplicatedCall.h"

// A replicated call that runs on the clients only (the server sends it and skips the body).
template <auto Method, class... Wires>
class ClientCall : public ReplicatedCall<Method, Wires...> {
public:
    ClientCall() { this->executesOnServer = false; }
    explicit ClientCall(typename ReplicatedCall<Method, Wires...>::Target* t, typename Wires::Value... values)
        : ReplicatedCall<Method, Wires...>(t, values...)
    {
        this->executesOnServer = false;
    }
};

// Declares a clients-only call class; its source file registers it with VYR_REGISTER_HASHED(Name, RPC).
#define GAME_CLIENT_CALL(Name, ...)                                                                                 \
    class Name : public ClientCall<__VA_ARGS__> {                                                                    \
        VYR_CLASS(Name)                                                                                             \
    public:                                                                                                         \
        using ClientCall::ClientCall;                                                                               \
    }
