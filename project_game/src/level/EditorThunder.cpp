/*
 * Turns a linked editor path into a Thunder in play. The path reference governs the rest:
 * linkObject or the pBezier property supplies it, spawns reports whether it is set, and
 * spawnInGameObject checks it before copying the path into the new thunder. While an editor is
 * active, render also draws an arrow to the path.
 */
#include "level/EditorThunder.h"

#include "core/ErrorManager.h"
#include "core/PropertyContainer.h"
#include "enemies/Thunder.h"
#include "level/ContextEditor.h"
#include "level/EditorBezierPath.h"
#include "level/EditorDrawing.h"

VYR_REGISTER(EditorThunder, EditorEnemy);

EditorThunder::EditorThunder() : pBezier(this) {}

void EditorThunder::addPropertiesTo(PropertyContainer& container)
{
    EditorEnemy::addPropertiesTo(container);
    container.append(pBezier.property(u"pBezier"));
}

EditorBezierPath* EditorThunder::path() const { return pBezier.get(); }
void EditorThunder::setPath(EditorBezierPath* path) { pBezier.set(path); }

bool EditorThunder::spawns() const { return pBezier.get() != nullptr; }

VyrBase* EditorThunder::spawnInGameObject(int32_t& spawnSequence)
{
    VYR_CHECK(pBezier != NULL);
    EditorBezierPath* bezier = pBezier.get();
    // Held in a local so that the second callback captures the number by value and needs nothing
    // from this object.
    const int32_t uid = editorObjectUID;
    // The strike cycle is set going once the thunder has had its post-replication passes.
    auto* thunder = addRegistered(
        nullptr, new Thunder,
        [&](Thunder& made) {
            // The path is filled in before construct, so the thunder already has it there.
            bezier->copyToBezierPath(spawnSequence, made.path, false);
            made.construct();
        },
        [uid](Thunder& made) { made.construct(uid); });
    runtime_addSpawnedObject(spawnSequence, thunder);
    return thunder;
}

void EditorThunder::render()
{
    EditorEnemy::render();
    if (ContextEditor::active()) {
        EditorDrawing::arrowTo(position, pBezier.get(), 0xFF80FF00);
    }
}

bool EditorThunder::linkObject(EditorObject& candidate)
{
    auto* path = dynamic_cast<EditorBezierPath*>(&candidate);
    if (path) {
        setPath(path);
    }
    return path != nullptr;
}
