#pragma once
#include <cstdint>
#include <functional>

#include "level/EditorEnemy.h"

class EnemyGroup;

// An editor enemy that spawns several members into one in-game group: the members take spawn sequences from
// the starting one (or the caller's), advancing by one per member that affects the sequence, or all the
// starting one when the sequence reverts after each member. A level file may hold the bare kind, which spawns
// nothing.
class EditorEnemyGroup : public EditorEnemy {
    VYR_CLASS(EditorEnemyGroup)
public:
    EditorEnemyGroup() = default;

    void addPropertiesTo(PropertyContainer& container) override;
    bool spawns() const override { return false; }
    // The bare kind holds no enemy at all.
    std::u16string checkEmptyWhenPlayed() const override;

    int32_t startingSpawnSequence = -1;
    bool bRevertSpawnSequence = false;

protected:
    // For the kinds that hold members: such a group, a member of another, is no step of that one's spawn sequence.
    struct HoldsMembers {};
    explicit EditorEnemyGroup(HoldsMembers) { bAffectsSpawnSequence = false; }

    // In the editor: an arrow to the enemy its instances are made of and the label beside the group.
    void renderInstances(const EditorEnemy* contained, const std::u16string& label);
    // What keeps instances of the enemy from being made, or empty.
    static std::u16string instancesProblem(const EditorEnemy* contained, int32_t instances);
    // Why a group of that many instances, releasing at most `released` of them at a time (the named row), makes no
    // enemy, or empty.
    static std::u16string noInstances(int32_t instances, int32_t released, const char16_t* releasedRow);
    // Spawns each member the source gives (null: skipped) with the running sequence and hands it to `add`;
    // the caller sees the sequence as the members left it.
    void spawnMembers(int32_t& spawnSequence, int32_t count, const std::function<EditorEnemy*(int32_t)>& member,
                      const std::function<void(Enemy*)>& add);
};
