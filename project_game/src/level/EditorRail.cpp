#include "level/EditorRail.h"

#include "core/PropertyContainer.h"
#include "core/PropertyFloat.h"

VYR_REGISTER(EditorRail, VyrBase);

void EditorRail::addPropertiesTo(PropertyContainer& container)
{
    VyrBase::addPropertiesTo(container);
    container.append(new PropertyFloat(u"activationLength", 0, &activationLength));
}
