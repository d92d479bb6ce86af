#pragma once
#include "session/ContextOverlay.h"
#include "base/ClientCall.h"
#include "base/ReplicatedCall.h"
#include "session/MyRootObject.h"
#include "session/SessionWires.h"

GAME_CALL(RPCMyRootObjectSetContextOverlay, &MyRootObject::local_setContextOverlay, wire::Ref<ContextOverlay>);
GAME_CALL(RPCMyRootObjectCloseOverlay, &MyRootObject::local_closeOverlay);
GAME_CLIENT_CALL(RPCMyRootObjectAddSystemMessage, &MyRootObject::local_addSystemMessage, wire::Text, wire::Bit);

// A request that runs on the server only and that clients may make: a player dismisses the overlay on screen.
class RPCMyRootObjectRequestOverlayStep
    : public ReplicatedCall<&MyRootObject::local_requestOverlayStep, wire::Packed> {
    VYR_CLASS(RPCMyRootObjectRequestOverlayStep)
public:
    RPCMyRootObjectRequestOverlayStep() { serverOnly(); }
    RPCMyRootObjectRequestOverlayStep(MyRootObject* root, int32_t overlayUID) : ReplicatedCall(root, overlayUID)
    {
        serverOnly();
    }

private:
    void serverOnly()
    {
        executesOnClient = false;
        clientMayCall = true;
    }
};
