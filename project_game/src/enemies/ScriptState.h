#pragma once

class Packet;
class StateBase;

// The part of a scripted enemy's state that a late joiner needs to run its script in step: the state, the
// pending state (packed integers) and the time in state (a 16-bit float).
void carryScriptState(Packet& packet, StateBase& script);
