/*
 * Sets the mover up through a replicated call, so that each peer makes and registers a navigator
 * of its own.
 */
#include "TestMover.h"

#include "base/ObjectRegistration.h"

VYR_REGISTER(TestMover, GameObject);
VYR_REGISTER(RPCTestMoverConstruct, RPC);

void TestMover::construct() { RPCTestMoverConstruct(this).invoke(); }

void TestMover::local_construct()
{
    navigator = new Navigator;
    registerNewObject(navigator);
    addChild(navigator);
    navigator->setHost(this);
}

void TestMover::tick(double time, double dt)
{
    // The base tick moves the navigator, so reading the pose before it would lag by one tick.
    GameObject::tick(time, dt);
    position = navigator->position;
    rotation.z = navigator->angle;
    onXformChanged();
}

void TestMover::netReplicate(Packet& packet)
{
    GameObject::netReplicate(packet);
    ReplicatedArguments::carryReference(packet, navigator);
}
