/*
 * Clears the role's client flag for the length of a block on the server, so that
 * RPC::executeRemotely queues client calls even inside a replicated body.
 */
#include "net/ServerOnlyScope.h"

#include "net/NetRole.h"

ServerOnlyScope::ServerOnlyScope()
{
    NetRole* role = THEROLE;
    if (!role) {
        return;
    }
    // Saved before the side is known, because the destructor writes it back on a client too.
    saved = role->bExecutesOnClient;
    skip = !role->isServer();
    if (!skip) {
        role->bExecutesOnClient = false;
    }
}

ServerOnlyScope::~ServerOnlyScope()
{
    if (THEROLE) {
        THEROLE->bExecutesOnClient = saved;
    }
}

void checkServerRole(const CodeSite& site)
{
    if (THEROLE && !THEROLE->isServer()) {
        failedCheck("THEROLE->isServer()", site);
    }
}
