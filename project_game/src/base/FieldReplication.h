#pragma once

class ObjectLink;
class Packet;
class RuntimeClass;
class StateBase;
class VyrBase;

// Coders of fields that several game objects replicate alike.

// The timed state: the state and the pending state as packed integers, the time in state as a 16-bit float.
void carryState(Packet& packet, StateBase& state);
// A watching link as an object reference of the class; reading re-points the link unless the read failed.
void carryLink(Packet& packet, ObjectLink& link, const RuntimeClass* expected);
// Reading: fails the packet unless the object is none or a plain node (the containers that objects keep their
// parts in: a peer may not name an object of another kind in their place).
void requirePlainNode(Packet& packet, const VyrBase* node);
