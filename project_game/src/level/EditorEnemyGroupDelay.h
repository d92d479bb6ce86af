#pragma once
#include "level/EditorEnemyGroup.h"

// A group that holds its members (instances of one enemy definition) and releases them a batch at a time.
class EditorEnemyGroupDelay : public EditorEnemyGroup {
    VYR_CLASS(EditorEnemyGroupDelay)
public:
    EditorEnemyGroupDelay();

    void addPropertiesTo(PropertyContainer& container) override;
    // Ctrl+L: an enemy becomes the enemy it spawns.
    bool linkObject(EditorObject& candidate) override;
    // In the editor also an arrow to its enemy and how many instances it makes.
    void render() override;
    Enemy* spawnInGameEnemyPartial(int32_t& spawnSequence) override;
    bool spawns() const override { return true; }
    // Instances need the enemy they are made of.
    std::u16string checkPlayable() const override;
    std::u16string checkEmptyWhenPlayed() const override { return noInstances(instancesToSpawn, batchCount, u"batchCount"); }
    std::vector<const EditorEnemy*> builtFrom() const override;

    EditorEnemy* containedEnemy() const { return pContainedEnemy.get(); }
    void setContainedEnemy(EditorEnemy* enemy) { pContainedEnemy.set(enemy); }

    int32_t instancesToSpawn = 9;
    double initialDelay = 0;
    double separationDelayMin = 0.1;
    double separationDelayMax = 0.1;
    int32_t batchCount = 1;
    bool bForceSpawnIfEmpty = false;

private:
    EditorReference<EditorEnemy> pContainedEnemy;
};
