#include "level/EditorCollisionCircle.h"

#include "core/PropertyContainer.h"
#include "core/PropertyFloat.h"

VYR_REGISTER(EditorCollisionCircle, A99Object);

void EditorCollisionCircle::addPropertiesTo(PropertyContainer& container)
{
    A99Object::addPropertiesTo(container);
    container.append(new PropertyFloat(u"circleRadius", 0, &circleRadius));
}
