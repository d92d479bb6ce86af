/*
 * Gives the replicated object calls their bodies and the order of their arguments. A local_
 * operation of VyrBase builds the call as a temporary and invokes it; run() then applies the call
 * to its target. The add and remove calls test the tree before they touch it and return without a
 * change when a test fails.
 */
#include "net/VyrBaseCalls.h"

#include "core/Logger.h"
#include "core/Packet.h"
#include "core/PropertyContainer.h"
#include "core/PropertyDouble.h"
#include "core/PropertyInt.h"
#include "core/PropertyPointer.h"
#include "core/TextUtils.h"
#include "net/ClientOnlyScope.h"
#include "net/NetRole.h"
#include "net/ObjectUIDAllocator.h"
#include "net/ServerOnlyScope.h"

VYR_REGISTER_HASHED(RPCDeleteChildren, RPC);
VYR_REGISTER_HASHED(RPCAddChild, RPC);
VYR_REGISTER_HASHED(RPCRemoveChild, RPC);
VYR_REGISTER_HASHED(RPCNetPostReplicate, RPC);
VYR_REGISTER_HASHED(RPCNetPostReplicateLate, RPC);
VYR_REGISTER_HASHED(RPCSetState, RPC);
VYR_REGISTER_HASHED(RPCGotoState, RPC);

void RPCChildCall::doArgs(Packet& packet)
{
    RPC::doArgs(packet);
    packet.doPointer2(child, &VyrBase::classRecord);
}

void RPCChildCall::addArgProperties(PropertyContainer& container)
{
    container.append(new PropertyPointer(u"", 0, &child, &VyrBase::classRecord));
}

bool RPCChildCall::movesHeld() const
{
    // Without a current allocator nothing counts as held. With one, the child is dereferenced, so
    // run() must have tested it before asking.
    const ObjectUIDAllocator* world = ObjectUIDAllocator::current();
    return world && world->keepsInPlace(*child, *target);
}

void RPCDeleteChildren::run() { target->deleteChildren(); }

void RPCAddChild::run()
{
    if (!target->canAdopt(child)) {
        return;
    }
    if (!movesHeld()) {
        target->addChild(child);
    }
}

void RPCRemoveChild::run()
{
    // The null test comes first because the parent is read through the child.
    if (!child || child->parent != target) {
        return;
    }
    if (!movesHeld()) {
        target->removeChild(child);
    }
}

void RPCSetState::doArgs(Packet& packet)
{
    RPC::doArgs(packet);
    packet.doPackedInt(state);
}

void RPCSetState::addArgProperties(PropertyContainer& container) { container.append(new PropertyInt(u"", 0, &state)); }

void RPCSetState::run()
{
    // Writes the fields directly instead of going through enterState. The time restarts even when
    // the state is the one already set.
    target->state = state;
    target->timeInState = 0;
}

void RPCGotoState::doArgs(Packet& packet)
{
    RPC::doArgs(packet);
    packet.doPackedInt(state);
    // doFloat16 works on a float, so the double passes through a local and is copied back. The
    // cast alone turns 0.1 into about 0.1000000015.
    float single = static_cast<float>(delay);
    packet.doFloat16(single);
    delay = single;
}

void RPCGotoState::addArgProperties(PropertyContainer& container)
{
    container.append(new PropertyInt(u"", 0, &state));
    container.append(new PropertyDouble(u"", 0, &delay));
}

void VyrBase::local_deleteChildren() { RPCDeleteChildren(this).invoke(); }
void VyrBase::local_addChild(VyrBase* child) { RPCAddChild(this, child).invoke(); }
void VyrBase::local_removeChild(VyrBase* child) { RPCRemoveChild(this, child).invoke(); }
void VyrBase::local_netPostReplicate() { RPCNetPostReplicate(this).invoke(); }
void VyrBase::local_netPostReplicateLate() { RPCNetPostReplicateLate(this).invoke(); }
void VyrBase::local_gotoState(int32_t target, double delay) { RPCGotoState(this, target, delay).invoke(); }

void VyrBase::runGotoState(int32_t target, double delay)
{
    if (delay == 0) {
        // With no delay the state is entered only if stateGoto does not name it already.
        if (stateGoto != target) {
            enterState(target);
        }
        return;
    }
    {
        // The scope object lives until the closing brace, so the server's section has ended before
        // the client's begins.
        ServerOnlyScope scope;
        if (!scope.skip) {
            gotoState(target, delay);
        }
    }
    ClientOnlyScope scope;
    if (!scope.skip) {
        stateGoto = target;
    }
}
