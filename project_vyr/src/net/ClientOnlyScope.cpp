/*
 * Clears the current role's bExecutesOnServer for a block unless that role is a server, and writes
 * the saved value back afterwards.
 */
#include "net/ClientOnlyScope.h"

#include "net/NetRole.h"

ClientOnlyScope::ClientOnlyScope()
{
    NetRole* role = THEROLE;
    if (!role) {
        return;
    }
    saved = role->bExecutesOnServer;
    skip = role->isServer();
    if (!skip) {
        role->bExecutesOnServer = false;
    }
}

ClientOnlyScope::~ClientOnlyScope()
{
    if (THEROLE) {
        THEROLE->bExecutesOnServer = saved;
    }
}
