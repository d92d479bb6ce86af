/*
 * Stores a path vertex as two x/y property groups and tells its watchers when the tangent is set.
 */
#include "level/EditorBezierVertex.h"

#include "core/PropertyContainer.h"
#include "core/PropertyFloat.h"

VYR_REGISTER(EditorBezierVertex, VyrBase);

namespace {

// The properties point straight at v's members, so v must outlive the group.
PropertyContainer* vertexPlaneProperty(const char16_t* name, V3& v)
{
    auto* group = new PropertyContainer(name, 0);
    group->append(new PropertyFloat(u"x", 0, &v.x));
    group->append(new PropertyFloat(u"y", 0, &v.y));
    return group;
}

}  // namespace

void EditorBezierVertex::addPropertiesTo(PropertyContainer& container)
{
    VyrBase::addPropertiesTo(container);
    container.append(vertexPlaneProperty(u"vertex", vertex));
    container.append(vertexPlaneProperty(u"tangent", tangent));
}

// Assigning the tangent field directly skips the notification, leaving segment lengths as they
// were.
void EditorBezierVertex::setTangent(const V3& newTangent)
{
    tangent = newTangent;
    notifyLinks();
}
