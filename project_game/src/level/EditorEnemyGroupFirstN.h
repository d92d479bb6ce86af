#pragma once
#include "level/EditorEnemyGroup.h"

// A group that holds its members (instances of one enemy definition) and keeps at most N of them released.
class EditorEnemyGroupFirstN : public EditorEnemyGroup {
    VYR_CLASS(EditorEnemyGroupFirstN)
public:
    EditorEnemyGroupFirstN();

    void addPropertiesTo(PropertyContainer& container) override;
    // Ctrl+L: an enemy becomes the enemy it spawns.
    bool linkObject(EditorObject& candidate) override;
    // In the editor also an arrow to its enemy and how many instances it makes.
    void render() override;
    Enemy* spawnInGameEnemyPartial(int32_t& spawnSequence) override;
    bool spawns() const override { return true; }
    // Instances need the enemy they are made of.
    std::u16string checkPlayable() const override;
    std::u16string checkEmptyWhenPlayed() const override { return noInstances(instancesToSpawn, numberN, u"numberN"); }
    std::vector<const EditorEnemy*> builtFrom() const override;

    void setContainedEnemy(EditorEnemy* enemy) { pContainedEnemy.set(enemy); }

    int32_t instancesToSpawn = 9;
    int32_t numberN = 999;

private:
    EditorReference<EditorEnemy> pContainedEnemy;
};
