#include "core/ObjectLink.h"

#include "core/Event.h"
#include "core/VyrBase.h"

ObjectLink::ObjectLink(VyrBase* owner_) : owner(owner_) {}

// The owner is going away (the link is its member), so it is not told: it leaves its target quietly.
ObjectLink::~ObjectLink()
{
    if (target) {
        target->links.removeChild(this);
    }
}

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
