/*
 * Decides where a replicated call runs and keeps nested calls from running twice. invoke asks
 * executeRemotely whether the other side needs the call, queues it if so, and then runs the body
 * here if this side is meant to. While a body runs, the role's two flags hold the sides that run
 * it, and executeRemotely reads them for the calls made inside.
 */
#include "net/RPC.h"

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "net/NetRole.h"

VYR_REGISTER_ROOT(RPC);

RPC::RPC(bool onServer, bool onClient, bool mayCall, VyrBase* target_)
    : executesOnServer(onServer), executesOnClient(onClient), clientMayCall(mayCall), target(target_)
{
}

void RPC::doArgs(Packet& packet) { packet.doPointer2(target, targetClass()); }

const RuntimeClass* RPC::targetClass() const { return &VyrBase::classRecord; }

bool RPC::executeRemotely() const
{
    const NetRole* role = THEROLE;
    if (!role) {
        VYR_CHECK(clientMayCall);
        return false;
    }
    if (role->isServer()) {
        // When the role's flag is set, the enclosing body also runs on the clients, which make
        // this nested call themselves. Queuing it as well would run it there twice.
        return executesOnClient && !role->bExecutesOnClient;
    }
    if (!executesOnServer || role->bExecutesOnServer) {
        return false;
    }
    if (!clientMayCall) {
        VYR_FATAL(u"Can't call '%s::%s' client-side.", target->getClass()->getName(), getClass()->getName());
    }
    return true;
}

void RPC::executeLocally()
{
    NetRole* role = THEROLE;
    VYR_CHECK(role != NULL);
    if (!(role->isServer() ? executesOnServer : executesOnClient)) {
        return;
    }
    // The old flags are kept in the call object, so each nested call gives back the flags of the
    // call around it.
    savedExecutesOnServer = role->bExecutesOnServer;
    savedExecutesOnClient = role->bExecutesOnClient;
    role->bExecutesOnServer = executesOnServer;
    role->bExecutesOnClient = executesOnClient;
    // Written back however the body ends: a peer's call whose body fails is refused and the role goes on.
    const struct Restore {
        NetRole* role;
        const RPC* call;
        ~Restore()
        {
            role->bExecutesOnServer = call->savedExecutesOnServer;
            role->bExecutesOnClient = call->savedExecutesOnClient;
        }
    } restore{role, this};
    run();
}

void RPC::executeWithOrWithoutRole()
{
    if (THEROLE) {
        executeLocally();
    } else {
        run();
    }
}

void RPC::invoke()
{
    // Queuing comes before the local run because a body may destroy its own arguments, as
    // RPCNetDelete does with its object.
    if (executeRemotely()) {
        THEROLE->queueRPC(*this);
    }
    executeLocally();
}
