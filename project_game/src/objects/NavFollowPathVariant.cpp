/*
 * Gives each host its own offset on a shared path, worked out once in local_start; the inherited
 * apply then rides at that offset. The navigator and the spacing must be set before the start.
 * Siblings that come or go later do not shift a running command.
 */
#include "objects/NavFollowPathVariant.h"

#include "core/ChildIterator.h"
#include "core/Packet.h"
#include "objects/ActionNavigationCalls.h"
#include "objects/Navigator.h"

VYR_REGISTER(NavFollowPathVariant, NavFollowPath);

void NavFollowPathVariant::setSpacing(HelperPath* helper, float newBaseOffset, float newSpacing)
{
    RPCNavFollowPathVariantSetSpacing(this, helper, newBaseOffset, newSpacing).invoke();
}

void NavFollowPathVariant::local_setSpacing(HelperPath* helper, float newBaseOffset, float newSpacing)
{
    offset = 0;
    pathHelper = helper;
    baseOffset = newBaseOffset;
    spacing = newSpacing;
}

void NavFollowPathVariant::local_start(const V3&, float, Renderable*)
{
    // With spacing 0.05 and base offset 0.1, the host at index 3 rides at 0.25.
    offset = spacing * static_cast<float>(hostIndex()) + baseOffset;
}

int32_t NavFollowPathVariant::hostIndex() const
{
    VyrBase* host = navigator ? navigator->host.get() : nullptr;
    VyrBase* parent = host ? host->getParent() : nullptr;
    if (!parent) {
        return 0;
    }
    int32_t index = 0;
    for (ChildIterator it(parent); !it.bDone; it.next(), ++index) {
        // The index counts all children the walk yields, whatever their kind, so unrelated
        // siblings widen the gaps too.
        if (it.current == host) {
            return index;
        }
    }
    return 0;
}

void NavFollowPathVariant::netReplicate(Packet& packet)
{
    NavFollowPath::netReplicate(packet);
    packet.doFloat16(baseOffset);
    packet.doFloat16(spacing);
}
