/*
 * Holds what the group kinds share: the numbering of members, the editor drawing and the messages
 * about groups that cannot work. A derived kind makes its in-game group first, then calls
 * spawnMembers with one function that names each member's definition and another that adds the
 * spawned enemy to the group. The spawn sequence is passed by reference throughout, so nested
 * groups continue one running count.
 */
#include "level/EditorEnemyGroup.h"

#include <limits>

#include "core/PropertyBool.h"
#include "core/PropertyContainer.h"
#include "core/PropertyInt.h"
#include "level/ContextEditor.h"
#include "level/EditorDrawing.h"
#include "level/LevelLimits.h"
#include "media/FontQuad.h"

VYR_REGISTER(EditorEnemyGroup, EditorEnemy);

void EditorEnemyGroup::addPropertiesTo(PropertyContainer& container)
{
    EditorEnemy::addPropertiesTo(container);
    // Every negative value means "the caller's", so only the upper bound matters.
    container.append(new PropertyInt(u"startingSpawnSequence", 0, &startingSpawnSequence,
                                     std::numeric_limits<int32_t>::min(), levelLimits::kMaxSpawnSequence));
    container.append(new PropertyBool(u"bRevertSpawnSequence", 0, &bRevertSpawnSequence));
}

void EditorEnemyGroup::renderInstances(const EditorEnemy* contained, const std::u16string& label)
{
    EditorEnemy::render();
    if (ContextEditor::active()) {
        EditorDrawing::arrowTo(position, contained, 0x80FFFF00);
        EditorDrawing::label(position + V3(10, 10, 0), 0xFF808080, label, FontQuad::kTopLeft);
    }
}

std::u16string EditorEnemyGroup::instancesProblem(const EditorEnemy* contained, int32_t instances)
{
    // A missing enemy is left to the next test, which lets it pass when no instances are asked
    // for; noInstances words that case.
    if (contained && !contained->spawns()) {
        return u"a group of instances of an enemy that spawns nothing";
    }
    return instances > 0 && !contained ? u"a group of instances without the enemy to make" : u"";
}

std::u16string EditorEnemyGroup::checkEmptyWhenPlayed() const
{
    return u"a bare enemy group, which holds no enemy (a delay, first-N or simple group holds them)";
}

std::u16string EditorEnemyGroup::noInstances(int32_t instances, int32_t released, const char16_t* releasedRow)
{
    if (instances <= 0) {
        return u"a group of no instances";
    }
    return released > 0 ? u"" : u"a group that releases none (" + std::u16string(releasedRow) + u" not above 0)";
}

void EditorEnemyGroup::spawnMembers(int32_t& spawnSequence, int32_t count,
                                    const std::function<EditorEnemy*(int32_t)>& member,
                                    const std::function<void(Enemy*)>& add)
{
    // Zero is a valid start of its own; only a negative value takes over the caller's sequence.
    const int32_t start = startingSpawnSequence >= 0 ? startingSpawnSequence : spawnSequence;
    // This writes through the reference, so a group with its own start moves the caller's count as
    // well.
    spawnSequence = start;
    for (int32_t i = 0; i < count; ++i) {
        EditorEnemy* definition = member(i);
        if (!definition) {
            // An empty slot uses up no sequence number.
            continue;
        }
        // The full spawn is called, not the partial one, so each member also gets its own
        // automatic fire and navigator. The cast relies on an editor enemy's spawn returning an
        // Enemy.
        add(static_cast<Enemy*>(definition->spawnInGameObject(spawnSequence)));
        // From start 5, three members that affect the sequence get 5, 6 and 7 and leave 8; with
        // reverting, each gets 5 and 5 is left. A nested group has already advanced the count
        // through its own members, so by default it adds no further step.
        if (bRevertSpawnSequence) {
            spawnSequence = start;
        } else if (definition->bAffectsSpawnSequence) {
            ++spawnSequence;
        }
    }
}
