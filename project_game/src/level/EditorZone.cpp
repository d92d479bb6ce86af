/*
 * Shows a banner for a zone instead of building an object. A trigger's fire reaches
 * spawnInGameObject, which converts the position to play space and adds the banner to the
 * session's particle group. The spawn sequence is left untouched.
 */
#include "level/EditorZone.h"

#include <cmath>

#include "base/SessionWorld.h"
#include "core/PropertyBool.h"
#include "core/PropertyContainer.h"
#include "core/PropertyFloat.h"
#include "effects/WarningStrip.h"
#include "level/EditorDrawing.h"
#include "level/LevelSpace.h"
#include "net/ClientOnlyScope.h"

VYR_REGISTER(EditorZone, A99Object);

void EditorZone::addPropertiesTo(PropertyContainer& container)
{
    A99Object::addPropertiesTo(container);
    container.append(new PropertyFloat(u"zoneRadius", 0, &zoneRadius));
    container.append(new PropertyBool(u"bIsSafeZone", 0, &bIsSafeZone));
}

void EditorZone::render()
{
    A99Object::render();
    if (EditorDrawing::showsLinks()) {
        EditorDrawing::drawEditorCircle(position, zoneRadius, bIsSafeZone ? 0xFF00FF00 : 0xFFFF8000);
    }
}

VyrBase* EditorZone::spawnInGameObject(int32_t&)
{
    ClientOnlyScope scope;
    SessionWorld* world = SessionWorld::current();
    if (scope.skip || !world) {
        return nullptr;
    }
    const V3 at = LevelSpace::toPlay(position);
    // x and y lose their fractions toward zero, so 12.7 becomes 12 and -3.7 becomes -3; z is
    // passed unchanged.
    world->particleGroup->addChild(
        WarningStrip::zoneBanner(std::trunc(at.x), std::trunc(at.y), at.z, zoneRadius, bIsSafeZone));
    return nullptr;
}
