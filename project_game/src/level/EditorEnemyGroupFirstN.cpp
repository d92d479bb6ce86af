/*
 * Builds a GroupFirstN and fills it with instances of one linked enemy definition, all spawned up
 * front. Only numberN reaches the in-game group; the instance count just sets how many members are
 * made here. The checks, drawing and numbering come from EditorEnemyGroup.
 */
#include "level/EditorEnemyGroupFirstN.h"

#include "core/PropertyContainer.h"
#include "core/PropertyInt.h"
#include "level/LevelLimits.h"
#include "objects/GroupFirstN.h"

VYR_REGISTER(EditorEnemyGroupFirstN, EditorEnemyGroup);

EditorEnemyGroupFirstN::EditorEnemyGroupFirstN() : EditorEnemyGroup(HoldsMembers{}), pContainedEnemy(this)
{
    setEditorIcon(24);
}

void EditorEnemyGroupFirstN::addPropertiesTo(PropertyContainer& container)
{
    EditorEnemyGroup::addPropertiesTo(container);
    container.append(pContainedEnemy.property(u"pContainedEnemy"));
    container.append(new PropertyInt(u"instancesToSpawn", 0, &instancesToSpawn, 0, levelLimits::kMaxInstances));
    // No bounds are given here; noInstances is what reports a value not above 0. The default of
    // 999 exceeds the default 9 instances.
    container.append(new PropertyInt(u"numberN", 0, &numberN));
}

std::u16string EditorEnemyGroupFirstN::checkPlayable() const
{
    return instancesProblem(pContainedEnemy.get(), instancesToSpawn);
}

std::vector<const EditorEnemy*> EditorEnemyGroupFirstN::builtFrom() const { return named({pContainedEnemy.get()}); }

Enemy* EditorEnemyGroupFirstN::spawnInGameEnemyPartial(int32_t& spawnSequence)
{
    // Spawned ahead of its members, the group takes the sequence as it came in; the members then
    // advance it.
    auto* group = spawnEnemy<GroupFirstN>(spawnSequence, [&](GroupFirstN& g) { g.construct(numberN); });
    spawnMembers(
        spawnSequence, instancesToSpawn, [&](int32_t) { return pContainedEnemy.get(); },
        [&](Enemy* member) { group->addMember(member); });
    return group;
}

void EditorEnemyGroupFirstN::render()
{
    renderInstances(pContainedEnemy.get(), formatString(u"instances=%d N=%d", instancesToSpawn, numberN));
}

bool EditorEnemyGroupFirstN::linkObject(EditorObject& candidate)
{
    auto* enemy = dynamic_cast<EditorEnemy*>(&candidate);
    // Anything but an enemy is turned down and the present link stays.
    if (enemy) {
        setContainedEnemy(enemy);
    }
    return enemy != nullptr;
}
