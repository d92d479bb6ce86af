#include "level/ContextEditor.h"

#include "core/PropertyContainer.h"
#include "core/PropertyFloat.h"
#include "core/PropertyInt.h"
#include "core/PropertyUString.h"

VYR_REGISTER(ContextEditor, Context);

void ContextEditor::addPropertiesTo(PropertyContainer& container)
{
    VyrBase::addPropertiesTo(container);
    container.append(new PropertyInt(u"nextEditorObjectUID", 0, &nextEditorObjectUID));
    auto* cameraGroup = container.append(new PropertyContainer(u"editorCamera", 0));
    cameraGroup->append(new PropertyFloat(u"x", 0, &editorCamera.x));
    cameraGroup->append(new PropertyFloat(u"y", 0, &editorCamera.y));
    cameraGroup->append(new PropertyFloat(u"z", 0, &editorCamera.z));
    container.append(new PropertyUString(u"levelName", 0, &levelName));
}
