/*
 * Runs the object tree: lifetime, ticking, rendering, picking, event routing and serialization.
 * Besides its place under a parent, an object made while `vyr` exists joins the engine's list of
 * live objects, and its `links` hold the ObjectLinks aimed at it. Deletion by destroy() may be
 * handed to the object directory and leave the object alive, so the loops over children check
 * whether a child has really gone. Events pass the ancestors from the root down, then the target,
 * then the ancestors again from the parent up. Packets carry an object's properties before its
 * children.
 */
#include "core/VyrBase.h"

#include "core/ChildIterator.h"
#include "core/ErrorManager.h"
#include "core/Event.h"
#include "core/Logger.h"
#include "core/ObjectDirectory.h"
#include "core/ObjectLink.h"
#include "core/Packet.h"
#include "core/PropertyContainer.h"
#include "core/PropertyInt.h"
#include "core/RuntimeClassManager.h"
#include "core/Vyr.h"

VYR_REGISTER(VyrBase, BasicLink);

namespace {
constexpr uint32_t kSerializeMarker = 0xfefdfcfbu;

VyrBase* asObject(BasicLink* node) { return static_cast<VyrBase*>(node); }
}

VyrBase::VyrBase()
{
    // The list holds GlobalNodes, not objects; forEachLiveObject() gets back to the object through
    // this pointer.
    globalNode.owner = this;
    if (vyr) {
        vyr->objectList.BasicLink::addChild(&globalNode);
    }
}

VyrBase::~VyrBase()
{
    // While a directory is current, a registered object has to go through destroy(), which hands
    // it to netDelete(); a direct delete ends here.
    if (objectUID > 0 && ObjectDirectory::current) {
        fatalAt(formatString(u"Deletion of registered object %d is not allowed (use NETDELETE instead).", objectUID),
                u"VyrBase::~VyrBase", __FILE__, __LINE__);
    }
    // A child whose delete the world refuses leaves the tree with this object instead of being tried again for ever.
    while (BasicLink* child = lastChild) {
        child->destroy();
        // Only the pointer value is compared, because the child may already be deleted.
        if (lastChild == child) {
            BasicLink::removeChild(child);
        }
    }
    if (globalNode.parent) {
        globalNode.parent->removeChild(&globalNode);
    }
    while (links.lastChild) {
        // Clears each link still aimed at this object, so that none points at a dead one. The loop
        // relies on set(nullptr) taking the link out of `links`.
        static_cast<ObjectLink*>(links.lastChild)->set(nullptr);
    }
}

void VyrBase::destroy()
{
    if (objectUID > 0 && ObjectDirectory::current) {
        ObjectDirectory::current->netDelete(this);
        return;
    }
    delete this;
}

void VyrBase::tick(double time, double dt)
{
    // The object's own state moves first, so its children tick against a parent already brought up
    // to this time.
    tickState(time, dt);
    // Most objects are leaves (particles, sprites): they need no walk.
    if (firstChild == nullptr) {
        return;
    }
    for (ChildIterator it(this, ChildIterator::DESTROY_PENDING); !it.bDone; it.next()) {
        asObject(it.current)->tick(time, dt);
    }
}

void VyrBase::render()
{
    if (firstChild == nullptr) {
        return;
    }
    for (ChildIterator it(this, ChildIterator::DESTROY_PENDING); !it.bDone; it.next()) {
        asObject(it.current)->render();
    }
}

// Asks the children from last to first, and the object itself after them. `counter` is the number
// of hits to pass over and is shared by the whole walk: 0 returns the first object under the
// mouse, 1 the second. A disabled object hides its whole subtree.
VyrBase* VyrBase::pick(int32_t& counter)
{
    if (bInputDisabled) {
        return nullptr;
    }
    for (ChildIterator it(this, ChildIterator::BACKWARD); !it.bDone; it.next()) {
        if (VyrBase* found = asObject(it.current)->pick(counter)) {
            return found;
        }
    }
    if (isMouseInside() && --counter < 0) {
        return this;
    }
    return nullptr;
}

bool VyrBase::dispatchCapture(Event& event)
{
    if (bInputDisabled) {
        // Returning true makes a disabled ancestor swallow the event: neither the target nor
        // anything else gets it.
        return true;
    }
    // Recursing before handling gives the outermost ancestor the first chance to take the event.
    if (parent && getParent()->dispatchCapture(event)) {
        return true;
    }
    return handleCaptureEvent(event);
}

bool VyrBase::dispatchBubble(Event& event)
{
    if (bInputDisabled) {
        // Here a disabled object ends the climb with the event unhandled, and the ancestors above
        // it are not asked.
        return false;
    }
    if (handleBubbleEvent(event)) {
        return true;
    }
    return parent ? getParent()->dispatchBubble(event) : false;
}

bool VyrBase::handleCaptureEvent(Event& event) { return delegate ? delegate->handleCaptureEvent(event) : false; }
bool VyrBase::handleEvent(Event& event) { return delegate ? delegate->handleEvent(event) : false; }
bool VyrBase::handleBubbleEvent(Event& event) { return delegate ? delegate->handleBubbleEvent(event) : false; }

void VyrBase::onVYRmodeChange(int32_t, int32_t) {}

// Returns true as soon as one stage takes the event. Capture and bubbling start at the target's
// parent, so the target gets only handleEvent(). event.target must be set, as it is used without a
// check.
bool VyrBase::deliverEvent(Event& event)
{
    if (!event.dispatcher && vyr) {
        event.dispatcher = vyr->pFocusManager;
    }
    VyrBase* target = event.target;
    VyrBase* parentObject = target->getParent();
    if (parentObject && parentObject->dispatchCapture(event)) {
        return true;
    }
    // A disabled target is passed over, but the event still bubbles from its parent.
    if (!target->bInputDisabled && target->handleEvent(event)) {
        return true;
    }
    return parentObject && parentObject->dispatchBubble(event);
}

bool VyrBase::sendOwnEvent(int32_t code)
{
    Event event;
    event.code = code;
    event.sender = this;
    event.target = this;
    return deliverEvent(event);
}

void VyrBase::notifyLinks()
{
    for (ChildIterator it(&links); !it.bDone; it.next()) {
        auto* link = static_cast<ObjectLink*>(it.current);
        if (!link->owner) {
            continue;
        }
        // Each link gets a fresh event and the result is ignored, so one owner handling the notice
        // does not keep it from the others.
        Event event;
        event.code = Event::NOTIFY;
        event.sender = this;
        event.target = link->owner;
        event.link = link;
        deliverEvent(event);
    }
}

void VyrBase::netSerialize(Packet& packet)
{
    PropertyContainer* tree = createPropertyTree();
    tree->netSerializeProperty(packet);
    delete tree;
    if (packet.kind & Packet::KIND_HASHED_CLASSES) {
        uint32_t marker = kSerializeMarker;
        packet.doRaw32(marker);
        // When reading, doRaw32() replaces the marker with the packet's value; a difference means
        // that reading and writing got out of step. The failed() test keeps an earlier failure
        // from being reported again as a mismatch.
        if (marker != kSerializeMarker && !packet.failed()) {
            packet.fail(u"object marker mismatch");
        }
    }
    carryChildren(packet, (packet.kind & Packet::KIND_NETWORK) != 0);
}

void VyrBase::netReplicate(Packet& packet) { carryChildren(packet, true); }

// Writes or reads a flag, then the children, then a null pointer as the end mark: children A and B
// travel as true, A, B, null. If every child is filtered out, true and null are still written, so
// both directions must keep this order.
void VyrBase::carryChildren(Packet& packet, bool onlyRegistered, const RuntimeClass* childClass)
{
    bool hasChildren = firstChild != nullptr;
    packet.doBool(hasChildren);
    if (!hasChildren) {
        return;
    }
    if (packet.bWriting) {
        for (BasicLink* node = firstChild; node; node = node->next) {
            VyrBase* child = asObject(node);
            if (child->bNotSerialized || (onlyRegistered && child->objectUID <= 0)) {
                continue;
            }
            packet.doPointer2(child);
        }
        VyrBase* end = nullptr;
        packet.doPointer2(end);
        return;
    }
    VyrBase* child = nullptr;
    while (packet.doPointer2(child, childClass)) {
        // Both checks must come before addChild(): a packet can name an object that already has a
        // parent or is an ancestor of this one.
        if (!canAdopt(child)) {
            packet.fail(u"child refused: it has a parent or would make a cycle");
            return;
        }
        if (ObjectDirectory::current && ObjectDirectory::current->keepsInPlace(*child, *this)) {
            packet.fail(u"child refused: the world holds it where it stands");
            return;
        }
        addChild(child);
    }
}

// `kept` is the refused child nearest the front, and the walk goes on with the one before it. With
// A, B and C where B is refused, C goes, B becomes `kept`, A goes, and B remains.
void VyrBase::deleteChildren()
{
    // A child whose delete the world refuses (one it holds) stays where it is, and the children before it go.
    BasicLink* kept = nullptr;
    while (BasicLink* child = kept ? kept->prev : lastChild) {
        child->destroy();
        if ((kept ? kept->prev : lastChild) == child) {
            kept = child;
        }
    }
}

void VyrBase::addChild(VyrBase* child) { BasicLink::addChild(child); }
void VyrBase::removeChild(VyrBase* child) { BasicLink::removeChild(child); }

void VyrBase::addPropertiesTo(PropertyContainer& container)
{
    container.append(new PropertyInt(u"objectUID", PROPERTY_NONETWORK | PROPERTY_NOOBJECTPACKET, &objectUID));
    container.append(createStateProperties());
}

PropertyContainer* VyrBase::createPropertyTree()
{
    // The address tells two objects of the same class apart by name.
    const std::u16string name = getClass()->getName() + formatString(u" (%08llx)", addressValue(this));
    auto* tree = new PropertyContainer(name, 0);
    addPropertiesTo(*tree);
    return tree;
}

VyrBase* VyrBase::findContext()
{
    // Looked up once, on the first call, and kept for the rest of the run even if null; a null
    // class skips the loop and ends in fatalAt().
    static const RuntimeClass* contextClass = RuntimeClassManager::getInstance()->findByName(u"Context");
    for (VyrBase* o = this; o && contextClass; o = o->getParent()) {
        if (o->getClass()->isKindOf(contextClass)) {
            return o;
        }
    }
    fatalAt(u"Could not find any Context object.", u"VyrBase::findContext", __FILE__, __LINE__);
}

// An object counts as its own descendant, which canAdopt() relies on to refuse adopting itself.
bool VyrBase::isDescendantOf(const VyrBase* ancestor) const
{
    if (!ancestor) {
        return false;
    }
    for (const BasicLink* o = this; o; o = o->parent) {
        if (o == ancestor) {
            return true;
        }
    }
    return false;
}

bool VyrBase::canAdopt(const VyrBase* child) const
{
    // A child without a parent may still be the root above this object; adopting it would close a
    // cycle, and walks up the parents would never end.
    return child && !child->parent && !isDescendantOf(child);
}

void forEachLiveObject(const std::function<void(VyrBase*)>& visit)
{
    if (!vyr) {
        return;
    }
    for (ChildIterator it(&vyr->objectList); !it.bDone; it.next()) {
        visit(static_cast<VyrBase::GlobalNode*>(it.current)->owner);
    }
}

bool isLiveObject(const void* address)
{
    bool found = false;
    // Compares addresses without reading through `address`, so it may belong to a deleted object.
    // It has to be the VyrBase address, and a newer object at the same place also counts as a
    // match. Without an engine the answer is false.
    forEachLiveObject([&](VyrBase* o) { found = found || o == address; });
    return found;
}
