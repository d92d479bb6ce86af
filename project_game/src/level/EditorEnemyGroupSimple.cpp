/*
 * Builds a plain EnemyGroup from up to ten linked definitions, which may all be of different
 * kinds. The slots are the only state: drawing, checks, linking and spawning all walk the same
 * array. Empty slots may lie anywhere among the filled ones, and slot order decides which spawn
 * sequence a member gets.
 */
#include "level/EditorEnemyGroupSimple.h"

#include "core/PropertyContainer.h"
#include "level/ContextEditor.h"
#include "level/EditorDrawing.h"
#include "objects/EnemyGroup.h"

VYR_REGISTER(EditorEnemyGroupSimple, EditorEnemyGroup);

namespace {
// Slot numbers stand centred above the arrow's middle.
constexpr int32_t kNumberAlignment = 36;
}  // namespace

// Each reference needs its owner passed in, so the slots are written out one by one; a change of
// kSlotCount needs this list changed too.
EditorEnemyGroupSimple::EditorEnemyGroupSimple()
    : EditorEnemyGroup(HoldsMembers{}), members{EditorReference<EditorEnemy>(this), EditorReference<EditorEnemy>(this),
                                                EditorReference<EditorEnemy>(this), EditorReference<EditorEnemy>(this),
                                                EditorReference<EditorEnemy>(this), EditorReference<EditorEnemy>(this),
                                                EditorReference<EditorEnemy>(this), EditorReference<EditorEnemy>(this),
                                                EditorReference<EditorEnemy>(this), EditorReference<EditorEnemy>(this)}
{
    setEditorIcon(25);
}

void EditorEnemyGroupSimple::addPropertiesTo(PropertyContainer& container)
{
    EditorEnemyGroup::addPropertiesTo(container);
    for (size_t i = 0; i < kSlotCount; ++i) {
        // The names run from pMember0 to pMember9 and tie a stored link to its slot, so renaming
        // or reordering them would change what a level's links mean.
        container.append(members[i].property(formatString(u"pMember%d", int32_t(i))));
    }
}

void EditorEnemyGroupSimple::render()
{
    EditorEnemyGroup::render();
    if (!ContextEditor::active()) {
        return;
    }
    for (size_t i = 0; i < kSlotCount; ++i) {
        if (const EditorEnemy* member = members[i].get()) {
            // The number is the slot's index, so it shows gaps: members in slots 0 and 2 are
            // marked 0 and 2.
            EditorDrawing::numberedArrow(position, member->position, int32_t(i), 0x80FF00FF, kNumberAlignment);
        }
    }
}

std::u16string EditorEnemyGroupSimple::checkPlayable() const
{
    // The call through the member pointer is virtual, so each kind's own answer counts; a bare
    // EditorEnemyGroup, for one, answers false.
    return allLinked(members, &A99Object::spawns) ? u"" : u"a group member that spawns nothing";
}

std::u16string EditorEnemyGroupSimple::checkEmptyWhenPlayed() const
{
    // builtFrom leaves out empty slots, so an empty result means that none of the ten is filled.
    return builtFrom().empty() ? u"a group without members" : u"";
}

Enemy* EditorEnemyGroupSimple::spawnInGameEnemyPartial(int32_t& spawnSequence)
{
    auto* group = spawnEnemy<EnemyGroup>(spawnSequence, [](EnemyGroup& g) { g.construct(); });
    // Empty slots give null and are skipped without using a number: from start 0, with slots 0 and
    // 2 filled, the members get 0 and 1.
    spawnMembers(
        spawnSequence, int32_t(kSlotCount), [&](int32_t slot) { return members[size_t(slot)].get(); },
        [&](Enemy* member) { group->addMember(member); });
    return group;
}

bool EditorEnemyGroupSimple::linkObject(EditorObject& candidate)
{
    auto* enemy = dynamic_cast<EditorEnemy*>(&candidate);
    if (enemy) {
        // Linking the same enemy a second time takes it out again.
        toggleInSlots(members, enemy);
    }
    return enemy != nullptr;
}
