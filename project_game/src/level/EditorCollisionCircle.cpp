/*
 * Draws a level circle at its radius while links are shown, half-transparent yellow when an
 * in-game circle is linked and opaque red otherwise, and registers the radius as a property.
 */
#include "level/EditorCollisionCircle.h"

#include "core/PropertyContainer.h"
#include "core/PropertyFloat.h"
#include "level/EditorDrawing.h"

VYR_REGISTER(EditorCollisionCircle, A99Object);

void EditorCollisionCircle::render()
{
    A99Object::render();
    if (EditorDrawing::showsLinks()) {
        EditorDrawing::drawEditorCircle(position, circleRadius, inGameCircle.get() ? 0x80FFFF00 : 0xFFFF0000);
    }
}

void EditorCollisionCircle::addPropertiesTo(PropertyContainer& container)
{
    A99Object::addPropertiesTo(container);
    container.append(new PropertyFloat(u"circleRadius", 0, &circleRadius));
}
