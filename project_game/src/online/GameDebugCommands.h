#pragma once
#include <string>

class ContextNetManager;
class Console;

// The debug console's commands that change the game this machine hosts, for trying a fight out and for the
// whole-program tests that play one to its end:
//   god                 every player's ship carries an invulnerability ring for a day
//   weapon TYPE LEVEL   every player's ship gets the weapon of that kind (0..12) at that power level
//   damage FACTOR       every player's bullets deal FACTOR (1..1000) times their damage
//                       (games at one machine only: peers joining later would not learn it)
// They act only while the debug features are unlocked. They act on the server's world through replicated
// calls of the records and ships (the ring and the weapon are those a fly-in and a gift give), so every peer
// in the game sees the same.
class GameDebugCommands {
public:
    static constexpr float kGodSeconds = 24 * 60 * 60;

    // Runs the command on the game of the net manager (none: no game here) and answers on the console; while the
    // debug features are locked the answer says that the command needs the debug code. False when the command is
    // not one of these.
    static bool run(const std::u16string& command, ContextNetManager* netManager, Console& console);
};
