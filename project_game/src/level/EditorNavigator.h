#pragma once
#include <array>
#include <cstdint>

#include "level/A99Object.h"
#include "level/EditorReference.h"
#include "objects/Navigator.h"

class EditorNavCommand;
class Enemy;

// How a spawned enemy moves: the modes of its in-game navigator and up to ten navigation commands, appended in
// slot order after a jump to the editor enemy's place on the play field, optionally followed by one that
// removes the enemy.
class EditorNavigator : public A99Object {
    VYR_CLASS(EditorNavigator)
public:
    static constexpr size_t kSlotCount = 10;
    static constexpr int32_t kOrientationCount = 8;
    static constexpr int32_t kLoopModeCount = Navigator::kLoopModeCount;

    EditorNavigator();

    void addPropertiesTo(PropertyContainer& container) override;
    // Ctrl+L: a command joins the commands, or leaves them when it is among them.
    bool linkObject(EditorObject& candidate) override;
    // A loop sign while its route repeats; in the editor an arrow to each command, numbered by its slot.
    void render() override;
    // Every linked command must make an in-game command.
    std::u16string checkPlayable() const override;

    // Fills the enemy's navigator for one spawn; the commands may rewrite the spawn sequence.
    void appendNavigatorEntries(int32_t& spawnSequence, const EditorObject& placedBy, Enemy& enemy);

    EditorNavCommand* command(size_t slot) const;
    void setCommand(size_t slot, EditorNavCommand* command);

    int32_t orientation = 0;
    int32_t loopMode = 0;
    bool bAddKillCommandAtEnd = false;

private:
    std::array<EditorReference<EditorNavCommand>, kSlotCount> commands;
};
