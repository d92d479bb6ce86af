/*
 * Gives placed enemies a common way to spawn: a derived kind makes the in-game enemy in
 * spawnInGameEnemyPartial(), and spawnInGameObject() then adds the autofire settings and the
 * navigator's entries. The navigator is an optional link, shown as an arrow in the editor and
 * created on demand by a key. For kinds assembled from other enemies, builtFromItself() detects a
 * cycle by following builtFrom().
 */
#include "level/EditorEnemy.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

#include "base/RegistrationLabel.h"
#include "core/ErrorManager.h"
#include "core/PropertyBool.h"
#include "core/PropertyContainer.h"
#include "core/PropertyDouble.h"
#include "core/PropertyInt.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "level/ContextEditor.h"
#include "level/EditorDrawing.h"
#include "level/EditorKeys.h"
#include "level/EditorNavigator.h"
#include "media/Skin.h"
#include "media/VyrInput.h"
#include "objects/Enemy.h"
#include "scene/FocusManager.h"

VYR_REGISTER_ABSTRACT(EditorEnemy, A99Object);

namespace {
// Where Ctrl+N puts a new navigator from its enemy.
const V3 kNavigatorOffset(32, -32, 0);
}  // namespace

EditorEnemy::EditorEnemy() : pNavigator(this) {}

void EditorEnemy::addPropertiesTo(PropertyContainer& container)
{
    A99Object::addPropertiesTo(container);
    container.append(new PropertyBool(u"bAffectsSpawnSequence", 0, &bAffectsSpawnSequence));
    container.append(new PropertyDouble(u"autofire_minFireSeparation", 0, &autofire.attackIntervalMin));
    container.append(new PropertyDouble(u"autofire_maxFireSeparation", 0, &autofire.attackIntervalMax));
    container.append(new PropertyDouble(u"autofire_firstFireSeparation", 0, &autofire.firstAttackDelay));
    container.append(new PropertyInt(u"autofire_burstCount", 0, &autofire.shotsPerBurst));
    container.append(new PropertyDouble(u"autofire_burstSeparation", 0, &autofire.burstSpacing));
    container.append(new PropertyInt(u"autofire_autoAttackType", 0, &autofire.attackParameter));
    container.append(pNavigator.property(u"pNavigator"));
}

void EditorEnemy::render()
{
    A99Object::render();
    if (const EditorNavigator* navigator = pNavigator.get(); navigator && ContextEditor::active()) {
        EditorDrawing::drawEditorArrow(position, navigator->position, 0xFFFF00FF, 0);
    }
}

VyrBase* EditorEnemy::spawnInGameObject(int32_t& spawnSequence)
{
    Enemy* enemy = nullptr;
    {
        // A refused registration names the kind's spawning step; a group's members name their own.
        const RegistrationLabel label(getClass()->getName() + u"::spawnInGameEnemyPartial");
        enemy = spawnInGameEnemyPartial(spawnSequence);
    }
    // The minimum interval acts as the switch. At 0 or below, the enemy keeps the autofire it was
    // made with, even if a burst count is set here; above 0, the whole set is replaced.
    if (autofire.attackIntervalMin > 0) {
        enemy->autofire = autofire;
    }
    // Comes last because the entries are added to the finished enemy, continuing with the same
    // spawnSequence.
    if (EditorNavigator* navigator = pNavigator.get()) {
        navigator->appendNavigatorEntries(spawnSequence, *this, *enemy);
    }
    return enemy;
}

VyrBase* EditorEnemy::getSpawnedObjectList() { return objectLayer(); }

// Kinds that spawn must override this; the base has no enemy to return and ends in a fatal error.
Enemy* EditorEnemy::spawnInGameEnemyPartial(int32_t&) { VYR_FATAL(u"Cannot create abstract in-game object."); }

void EditorEnemy::setPreview(const char16_t* resourceName)
{
    if (vyr && vyr->pResourceManager) {
        // A resource that is not a skin sets the picture to null, while a missing resource manager
        // leaves the old one.
        pSkin = dynamic_cast<Skin*>(vyr->pResourceManager->find(false, resourceName));
    }
}

std::vector<const EditorEnemy*> EditorEnemy::named(std::initializer_list<const EditorEnemy*> enemies)
{
    std::vector<const EditorEnemy*> given;
    // Drops null entries, keeping order and duplicates, so that builtFromItself() can dereference
    // what a list made here contains.
    std::copy_if(enemies.begin(), enemies.end(), std::back_inserter(given), [](const EditorEnemy* e) { return e; });
    return given;
}

bool EditorEnemy::builtFromItself() const
{
    // Starts from the parts and not from this enemy, so meeting this enemy means a real cycle.
    std::vector<const EditorEnemy*> pending = builtFrom();
    std::unordered_set<const EditorEnemy*> seen;
    while (!pending.empty()) {
        const EditorEnemy* part = pending.back();
        pending.pop_back();
        if (part == this) {
            return true;
        }
        // Expands each part once, which ends the walk on cycles that do not include this enemy. If
        // A is built from B, and B and C from each other, the result is false for A and true for
        // B.
        if (seen.insert(part).second) {
            const std::vector<const EditorEnemy*> more = part->builtFrom();
            pending.insert(pending.end(), more.begin(), more.end());
        }
    }
    return false;
}

EditorNavigator* EditorEnemy::navigator() const { return pNavigator.get(); }

void EditorEnemy::setNavigator(EditorNavigator* navigator) { pNavigator.set(navigator); }

bool EditorEnemy::onEditorKey()
{
    if (!vyr->pInput->isKeyPressedWithModifiers(EditorKeys::N, EditorKeys::kCtrl)) {
        return false;
    }
    // Reuses a linked navigator, so pressing the key again only moves the focus to it.
    EditorNavigator* shown = navigator() ? navigator() : makeNavigator();
    if (vyr->pFocusManager) {
        vyr->pFocusManager->setFocus(shown);
    }
    return true;
}

EditorNavigator* EditorEnemy::makeNavigator()
{
    auto* made = new EditorNavigator;
    made->netPostReplicate();
    made->netPostReplicateLate();
    if (VyrBase* parent = getParent()) {
        parent->insertChildAfter(made, this);
    }
    // The move is relative and counts on the new navigator standing at the origin: for an enemy at
    // (100, 50) it moves by (132, 18).
    made->editorMoveBy(position.x + kNavigatorOffset.x, position.y + kNavigatorOffset.y, position.z);
    setNavigator(made);
    // Sent after placing and linking, so a handler finds the navigator complete.
    sendOwnEvent(EVENT_EDITED);
    return made;
}
