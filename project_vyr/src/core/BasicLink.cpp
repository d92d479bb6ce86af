/*
 * Keeps the child lists of the object tree by relinking pointers stored in the nodes themselves.
 * Both unlinking and destruction first tell ChildIterator, so a walk in progress steps past the
 * departing node instead of following its cleared links. A parent owns its children: destroying a
 * node takes it out of its parent's list and then deletes its whole subtree.
 */
#include "core/BasicLink.h"

#include "core/ChildIterator.h"
#include "core/RandomSeed.h"

VYR_REGISTER_ROOT(BasicLink);

BasicLink::~BasicLink()
{
    ChildIterator::forgetNode(this);
    if (parent) {
        parent->removeChild(this);
    }
    deleteChildren();
}

void BasicLink::addChild(BasicLink* child)
{
    child->parent = this;
    child->next = nullptr;
    child->prev = lastChild;
    if (lastChild) {
        lastChild->next = child;
    } else {
        firstChild = child;
    }
    lastChild = child;
}

void BasicLink::addChildFirst(BasicLink* child)
{
    child->parent = this;
    child->prev = nullptr;
    child->next = firstChild;
    if (firstChild) {
        firstChild->prev = child;
    } else {
        lastChild = child;
    }
    firstChild = child;
}

void BasicLink::insertChildAfter(BasicLink* child, BasicLink* sibling)
{
    if (sibling == lastChild) {
        addChild(child);
        return;
    }
    child->parent = this;
    child->prev = sibling;
    child->next = sibling->next;
    // The early return for the last child guarantees that sibling->next exists here. It must be
    // used before the next line overwrites it.
    sibling->next->prev = child;
    sibling->next = child;
}

void BasicLink::insertChildBefore(BasicLink* child, BasicLink* sibling)
{
    if (sibling == firstChild) {
        addChildFirst(child);
        return;
    }
    child->parent = this;
    child->next = sibling;
    child->prev = sibling->prev;
    sibling->prev->next = child;
    sibling->prev = child;
}

void BasicLink::removeChild(BasicLink* child)
{
    // Must come before the unlinking: forgetNode reads the child's prev and next to move a walk on
    // to its neighbour.
    ChildIterator::forgetNode(child);
    if (child->prev) {
        child->prev->next = child->next;
    } else {
        firstChild = child->next;
    }
    if (child->next) {
        child->next->prev = child->prev;
    } else {
        lastChild = child->prev;
    }
    child->prev = child->next = child->parent = nullptr;
}

void BasicLink::deleteChildren()
{
    while (lastChild) {
        BasicLink* child = lastChild;
        // Detaching first clears the child's parent, so its destructor does not try to leave this
        // list a second time.
        removeChild(child);
        delete child;
    }
}

int32_t BasicLink::countChildren() const
{
    int32_t count = 0;
    for (const BasicLink* c = firstChild; c; c = c->next) {
        ++count;
    }
    return count;
}

BasicLink* BasicLink::pickRandomChild() const
{
    const int32_t count = countChildren();
    // An empty list returns null here, which also keeps the modulo below from dividing by zero.
    if (count <= 1) {
        return firstChild;
    }
    // With 3 children and a random value of 7 the index is 1, the second child.
    int32_t index = static_cast<int32_t>(localRandom() % static_cast<uint32_t>(count));
    BasicLink* c = firstChild;
    while (index-- > 0) {
        c = c->next;
    }
    return c;
}

void BasicLink::setChildrenSuspended(bool suspended)
{
    // Without INCLUDE_SUSPENDED the walk would skip the very children that are to be resumed.
    // Children pending deletion are still passed over and keep their flag.
    for (ChildIterator it(this, ChildIterator::INCLUDE_SUSPENDED); !it.bDone; it.next()) {
        it.current->bSuspended = suspended;
    }
}
