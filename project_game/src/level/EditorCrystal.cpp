#include "level/EditorCrystal.h"

#include "core/PropertyContainer.h"
#include "core/PropertySubObject.h"

VYR_REGISTER(EditorCrystal, A99Object);

void EditorCrystal::addPropertiesTo(PropertyContainer& container)
{
    A99Object::addPropertiesTo(container);
    container.append(new PropertySubObject(u"disappearRail", 0, &disappearRail));
}
