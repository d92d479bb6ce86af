#include "level/EditorObject.h"

#include <algorithm>
#include <memory>

#include "core/ErrorManager.h"
#include "core/Event.h"
#include "core/PropertyBool.h"
#include "core/PropertyContainer.h"
#include "core/PropertyInt.h"
#include "core/ResourceManager.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "level/ContextEditor.h"
#include "level/EditorDrawing.h"
#include "level/EditorLayer.h"
#include "level/EditorLevel.h"
#include "level/EditorObjectCalls.h"
#include "level/EditorSite.h"
#include "media/Skin.h"
#include "net/PropertyRPCBase.h"
#include "scene/Context.h"

VYR_REGISTER(EditorObject, Renderable);

namespace {

constexpr UColor kChainHeadColour = 0xFFFFFFFF;
constexpr UColor kChainColour = 0xFF00FF00;
constexpr UColor kLabelColour = 0xFFFFFFFF;
constexpr float kSmallestMarker = 16;

EditorLayer* neighbourLayer(const VyrBase* parent, int step)
{
    const EditorLevel* level = ContextEditor::level();
    if (!level) {
        return nullptr;
    }
    const auto& layers = level->layers;
    const auto at = std::find(layers.begin(), layers.end(), parent);
    if (at == layers.end()) {
        return nullptr;
    }
    const auto index = (at - layers.begin()) + step;
    return index >= 0 && index < static_cast<long>(layers.size()) ? layers[static_cast<size_t>(index)] : nullptr;
}

// The target's parent when it is the object's own; a target without a parent is fatal.
VyrBase* sharedParent(const EditorObject& object, const EditorObject& target)
{
    VyrBase* targetParent = target.getParent();
    VYR_CHECK(targetParent != NULL);
    return targetParent == object.getParent() ? targetParent : nullptr;
}

}  // namespace

EditorObject::EditorObject()
{
    if (ContextEditor* editor = ContextEditor::active()) {
        editorObjectUID = editor->takeEditorObjectUID();
    }
    // Every object has an icon to be shown and picked by in the editor, a plain one unless its class has its own.
    setEditorIcon(0);
}

void EditorObject::setEditorIcon(int32_t frame) { setEditorSkin(formatString(u"editor_icons:%d", frame)); }

void EditorObject::setEditorSkin(const std::u16string& resourceName)
{
    if (vyr && vyr->pResourceManager) {
        editorSkin = dynamic_cast<Skin*>(vyr->pResourceManager->find(false, resourceName));
    }
}

void EditorObject::addPropertiesTo(PropertyContainer& container)
{
    Renderable::addPropertiesTo(container);
    container.append(new PropertyInt(u"editorObjectUID", kShownOnly, &editorObjectUID));
    container.append(new PropertyBool(u"bUndeletable", 0, &bUndeletable));
    container.append(new PropertyBool(u"bUnduplicatable", 0, &bUnduplicatable));
    container.append(
        new PropertyRPCBase(u"construct", PROPERTY_CONSTRUCTOR, std::make_unique<RPCEditorObjectConstruct>(this)));
}

void EditorObject::construct() { RPCEditorObjectConstruct(this).invoke(); }

void EditorObject::local_construct() { VYR_CHECK(THELEVEL != NULL); }

void EditorObject::onEditorChanged() { onXformChanged(); }

void EditorObject::notifyEditorChanged()
{
    // Objects that link to each other in a ring would otherwise rebuild one another without end: an object already
    // telling its dependants is not told again, while the change still reaches every object down the line.
    if (notifying) {
        return;
    }
    notifying = true;
    sendOwnEvent(EVENT_CHANGED);
    notifyLinks();
    notifying = false;
}

void EditorObject::editorMoveBy(float dx, float dy, float dz)
{
    position = position + V3(dx, dy, dz);
    onXformChanged();
    onEditorChanged();
}

void EditorObject::editorSetRotation(float x, float y, float z)
{
    rotation = V3(x, y, z);
    onXformChanged();
    onEditorChanged();
}

void EditorObject::editorSetScale(float x, float y, float z)
{
    scale = V3(x, y, z);
    onXformChanged();
    onEditorChanged();
}

EditorObject::SkinField EditorObject::getEditableSkin()
{
    if (bOwnsSkin) {
        return {};
    }
    return {[this] { return pSkin; }, [this](Skin* chosen) { setSkin(chosen); }, &Skin::classRecord};
}

EditorObject* EditorObject::duplicate()
{
    EditorSite* site = ContextEditor::activeSite();
    return site ? site->copyOf(*this) : nullptr;
}

void EditorObject::moveProxyAfter(EditorObject* target) { moveProxy(target, true); }

void EditorObject::moveProxyBefore(EditorObject* target) { moveProxy(target, false); }

void EditorObject::moveProxy(EditorObject* target, bool after)
{
    VyrBase* parentObject = getParent();
    if (target) {
        if (VyrBase* shared = sharedParent(*this, *target); shared && target != this) {
            shared->removeChild(this);
            after ? shared->insertChildAfter(this, target) : shared->insertChildBefore(this, target);
        }
        return;
    }
    if (!parentObject) {
        return;
    }
    BasicLink* beyond = after ? next : prev;
    EditorLayer* nextLayer = neighbourLayer(parentObject, after ? 1 : -1);
    if (!beyond && !nextLayer) {
        return;
    }
    parentObject->removeChild(this);
    VyrBase* into = beyond ? parentObject : nextLayer;
    after ? into->addChild(this) : into->addChildFirst(this);
}

template <class F>
auto EditorObject::withEditorSkin(F&& action)
{
    VYR_CHECK(editorSkin != NULL);
    Skin* const own = pSkin;
    setSkin(editorSkin);
    const auto result = action();
    setSkin(own);
    return result;
}

void EditorObject::render()
{
    ContextEditor* editor = ContextEditor::active();
    if (editor && showsEditorIcon()) {
        renderEditorIcon();
    }
    Renderable::render();
    if (editor && editor->editedObject() == this) {
        renderSelection();
        renderMeasure();
    }
}

void EditorObject::renderEditorIcon()
{
    withEditorSkin([this] {
        Renderable::render();
        return true;
    });
    EditorDrawing::note(EditorDrawing::Mark::SPRITE, position, position, color,
                        vyr->pResourceManager->getResourceName(editorSkin));
    EditorDrawing::label(position, kLabelColour, formatString(u"%s %d", getClass()->getName(), editorObjectUID));
}

void EditorObject::renderSelection()
{
    // Only a chain of selected objects is marked; the edited object alone has its panel's line.
    if (!nextSelected) {
        return;
    }
    for (EditorObject* member = this; member; member = member->nextSelected) {
        // A member drawn only as its icon is ringed around the icon: a ring within it, drawn before the member's
        // own icon, would be covered by that icon and not seen at all.
        const auto [centre, radius] = member == this ? std::pair{boundsCenter, boundsRadius} : member->markedBounds();
        EditorDrawing::drawEditorCircle(centre, std::max(radius, kSmallestMarker),
                                        member == this ? kChainHeadColour : kChainColour);
    }
}

std::pair<V3, float> EditorObject::markedBounds()
{
    const auto bounds = [this] { return std::pair{boundsCenter, boundsRadius}; };
    return showsOwnSkin() || !editorSkin ? bounds() : withEditorSkin(bounds);
}

void EditorObject::renderMeasure()
{
    if (EditorSite* site = ContextEditor::activeSite()) {
        site->renderMeasure(*this);
    }
}

bool EditorObject::isMouseInside()
{
    if (!ContextEditor::active()) {
        return Renderable::isMouseInside();
    }
    if (lastXformFrame < 0) {
        onXformChanged();
    }
    const V3 pointer = static_cast<Context*>(findContext())->mousePosition;
    const auto hit = [this, &pointer] { return isPointInsideSkin(pointer); };
    const bool ownHit = pSkin && hit();
    if (ownHit || (pSkin && !editorSkin)) {
        return ownHit;
    }
    // An object with a skin it builds itself (a mesh that may lie away from its place, or show nothing yet) is
    // also picked by its icon where it stands.
    if (pSkin && showsOwnSkin() && !bOwnsSkin) {
        return false;
    }
    // The icon stands in as the skin for the object's own pick test, which a kind may widen (a terrain is picked
    // anywhere on its strip).
    return withEditorSkin(hit);
}

bool EditorObject::isPointInsideSkin(const V3& p)
{
    // Level objects keep no inverse transform: it is worked out when asked.
    Matrix4 inverse;
    return pSkin && xform.inverse(inverse) && pSkin->isPointInside(inverse.transformCoord(p));
}

bool EditorObject::showsOwnSkin() const { return pSkin && pSkin->width > 0 && pSkin->height > 0; }

bool EditorObject::handleEvent(Event& event)
{
    switch (event.code) {
    case Event::NOTIFY:
    case EVENT_EDITED:
        notifyEditorChanged();
        break;
    case EVENT_CHANGED:
        onEditorChanged();
        break;
    default:
        if (EditorSite* site = ContextEditor::activeSite(); site && site->handleGesture(*this, event)) {
            return true;
        }
        break;
    }
    return Renderable::handleEvent(event);
}

std::u16string EditorObject::editorName() const
{
    return formatString(u"%s %d", getClass()->getName(), editorObjectUID);
}
