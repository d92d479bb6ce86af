/*
 * Builds a GroupDelay and fills it with instances of one linked enemy definition. The timing and
 * batch settings go to the in-game group, while the instance count is used here, as the number of
 * members to spawn. All instances are made at once during the spawn; handing them out over time is
 * left to GroupDelay.
 */
#include "level/EditorEnemyGroupDelay.h"

#include "core/PropertyBool.h"
#include "core/PropertyContainer.h"
#include "core/PropertyDouble.h"
#include "core/PropertyInt.h"
#include "level/LevelLimits.h"
#include "objects/GroupDelay.h"

VYR_REGISTER(EditorEnemyGroupDelay, EditorEnemyGroup);

// HoldsMembers turns bAffectsSpawnSequence off, so that this group, as a member of another, adds
// no step beyond those its own members take.
EditorEnemyGroupDelay::EditorEnemyGroupDelay() : EditorEnemyGroup(HoldsMembers{}), pContainedEnemy(this)
{
    setEditorIcon(11);
}

void EditorEnemyGroupDelay::addPropertiesTo(PropertyContainer& container)
{
    EditorEnemyGroup::addPropertiesTo(container);
    container.append(pContainedEnemy.property(u"pContainedEnemy"));
    container.append(new PropertyInt(u"instancesToSpawn", 0, &instancesToSpawn, 0, levelLimits::kMaxInstances));
    container.append(new PropertyDouble(u"initialDelay", 0, &initialDelay));
    container.append(new PropertyDouble(u"separationDelayMin", 0, &separationDelayMin));
    container.append(new PropertyDouble(u"separationDelayMax", 0, &separationDelayMax));
    container.append(new PropertyInt(u"batchCount", 0, &batchCount));
    container.append(new PropertyBool(u"bForceSpawnIfEmpty", 0, &bForceSpawnIfEmpty));
}

std::u16string EditorEnemyGroupDelay::checkPlayable() const
{
    return instancesProblem(pContainedEnemy.get(), instancesToSpawn);
}

// builtFromItself can follow this link to find a group that leads back to itself.
std::vector<const EditorEnemy*> EditorEnemyGroupDelay::builtFrom() const { return named({pContainedEnemy.get()}); }

Enemy* EditorEnemyGroupDelay::spawnInGameEnemyPartial(int32_t& spawnSequence)
{
    // The group is made before its members, so it takes the incoming sequence, before spawnMembers
    // can replace or advance it.
    auto* group = spawnEnemy<GroupDelay>(spawnSequence, [&](GroupDelay& g) {
        g.construct(initialDelay, separationDelayMin, separationDelayMax, batchCount, bForceSpawnIfEmpty);
    });
    // The index is ignored: each instance comes from the same definition and differs by its spawn
    // sequence. Without a linked enemy each turn is skipped and the group stays empty.
    spawnMembers(
        spawnSequence, instancesToSpawn, [&](int32_t) { return pContainedEnemy.get(); },
        [&](Enemy* member) { group->addMember(member); });
    return group;
}

void EditorEnemyGroupDelay::render()
{
    renderInstances(pContainedEnemy.get(), formatString(u"instances=%d", instancesToSpawn));
}

bool EditorEnemyGroupDelay::linkObject(EditorObject& candidate)
{
    auto* enemy = dynamic_cast<EditorEnemy*>(&candidate);
    if (enemy) {
        // There is one link only, so a new enemy replaces the former one.
        setContainedEnemy(enemy);
    }
    return enemy != nullptr;
}
