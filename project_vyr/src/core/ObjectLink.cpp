#include "core/ObjectLink.h"

#include "core/Event.h"
#include "core/VyrBase.h"

ObjectLink::ObjectLink(VyrBase* owner_) : owner(owner_) {}

// Cleared as by set(nullptr), so the owner is told even when the link goes away with it.
ObjectLink::~ObjectLink() { set(nullptr); }

void ObjectLink::set(VyrBase* newTarget)
{
    VyrBase* old = target;
    if (old) {
        old->links.removeChild(this);
    }
    target = newTarget;
    if (newTarget) {
        newTarget->links.addChild(this);
    } else if (old && owner) {
        Event event;
        event.code = Event::LINK_CLEARED;
        event.target = owner;
        event.link = this;
        VyrBase::deliverEvent(event);
    }
}
