#include "level/EditorThunder.h"

#include "core/ErrorManager.h"
#include "core/PropertyContainer.h"
#include "enemies/Thunder.h"
#include "level/EditorBezierPath.h"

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
    EditorBezierPath* bezier = pBezier.get();
    VYR_CHECK(bezier != NULL);
    const int32_t uid = editorObjectUID;
    return spawnRecorded<Thunder>(new Thunder, spawnSequence, [&](Thunder& thunder) {
        bezier->copyToBezierPath(spawnSequence, thunder.path, false);
        thunder.construct();
        thunder.construct(uid);
    });
}

bool EditorThunder::linkObject(EditorObject& candidate)
{
    auto* path = dynamic_cast<EditorBezierPath*>(&candidate);
    if (path) {
        setPath(path);
    }
    return path != nullptr;
}
