#include "level/EditorObject.h"

#include "core/PropertyBool.h"
#include "core/PropertyContainer.h"
#include "core/PropertyInt.h"

VYR_REGISTER(EditorObject, Renderable);

void EditorObject::addPropertiesTo(PropertyContainer& container)
{
    Renderable::addPropertiesTo(container);
    container.append(new PropertyInt(u"editorObjectUID", kShownOnly, &editorObjectUID));
    container.append(new PropertyBool(u"bUndeletable", 0, &bUndeletable));
    container.append(new PropertyBool(u"bUnduplicatable", 0, &bUnduplicatable));
}

void EditorObject::onEditorChanged() { onXformChanged(); }
