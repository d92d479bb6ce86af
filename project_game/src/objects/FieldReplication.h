#pragma once

class ObjectLink;
class Packet;
class RuntimeClass;
class StateBase;

// Coders of fields that several game objects replicate alike.

// The timed state: the state and the pending state as packed integers, the time in state as a 16-bit float.
void carryState(Packet& packet, StateBase& state);
// A watching link as an object reference of the class; reading re-points the link.
void carryLink(Packet& packet, ObjectLink& link, const RuntimeClass* expected);
