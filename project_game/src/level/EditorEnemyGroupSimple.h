#pragma once
#include <array>

#include "level/EditorEnemyGroup.h"

// A plain group of up to ten member definitions, spawned in slot order; its members move with it.
class EditorEnemyGroupSimple : public EditorEnemyGroup {
    VYR_CLASS(EditorEnemyGroupSimple)
public:
    static constexpr size_t kSlotCount = 10;

    EditorEnemyGroupSimple();

    void addPropertiesTo(PropertyContainer& container) override;
    // Ctrl+L: an enemy joins the members, or leaves them when it is among them.
    bool linkObject(EditorObject& candidate) override;
    // In the editor also an arrow to each member, numbered by its slot.
    void render() override;
    Enemy* spawnInGameEnemyPartial(int32_t& spawnSequence) override;
    bool spawns() const override { return true; }
    // Every member must spawn.
    std::u16string checkPlayable() const override;
    std::u16string checkEmptyWhenPlayed() const override;
    std::vector<const EditorEnemy*> builtFrom() const override { return named(members); }

    void setMember(size_t slot, EditorEnemy* member) { members[slot].set(member); }

private:
    std::array<EditorReference<EditorEnemy>, kSlotCount> members;
};
