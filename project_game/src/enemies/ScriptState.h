#pragma once
#include <cstdint>

class Enemy;
class Navigator;
class Packet;
class StateBase;

// The part of a scripted enemy's state that a late joiner needs to run its script in step: the state, the
// pending state (packed integers) and the time in state (a 16-bit float).
void carryScriptState(Packet& packet, StateBase& script);

// Whether a scripted enemy's moves are over: no navigator, or one with no command running or queued (a move
// appended this frame waits in the queue until the navigator's next tick makes it active).
bool hasNoMoveLeft(const Navigator* navigator);

// Starts an attack of the kind from the enemy's position, on the server only: a script runs on every peer, and
// the attack's replicated call then runs the attack on each.
void attackFromServer(Enemy& enemy, int32_t kind);
