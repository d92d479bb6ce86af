/*
 * Reaches the moved object through the command's navigator; removal only sets a flag and does
 * nothing when the navigator or host is null.
 */
#include "objects/NavHostRemoval.h"

#include "net/ServerOnlyScope.h"
#include "base/GameObject.h"
#include "objects/NavCommand.h"
#include "objects/Navigator.h"

GameObject* navigatedObject(const NavCommand& command)
{
    return command.navigator ? command.navigator->host.get() : nullptr;
}

void removeNavigatedObject(const NavCommand& command)
{
    ServerOnlyScope scope;
    if (!scope.skip && command.navigator && command.navigator->host) {
        command.navigator->host->bPendingDelete = true;
    }
}
