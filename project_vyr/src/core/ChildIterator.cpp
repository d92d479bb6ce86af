#include "core/ChildIterator.h"

#include "core/BasicLink.h"

thread_local ChildIterator* ChildIterator::innermost = nullptr;

ChildIterator::ChildIterator(BasicLink* container_, int32_t mode_)
    : mode(mode_), container(container_), outer(innermost)
{
    innermost = this;
    nextChild = (mode & BACKWARD) ? container->lastChild : container->firstChild;
    next();
}

ChildIterator::~ChildIterator() { innermost = outer; }

bool ChildIterator::skips(const BasicLink* child) const
{
    return child->bPendingDelete || (child->bSuspended && !(mode & INCLUDE_SUSPENDED));
}

void ChildIterator::next()
{
    do {
        if ((mode & DESTROY_PENDING) && current && current->bPendingDelete) {
            BasicLink* leaving = current;
            current = nullptr;
            leaving->destroy();
        }
        current = nextChild;
        if (!current) {
            bDone = true;
            return;
        }
        nextChild = (mode & BACKWARD) ? current->prev : current->next;
        // Siblings lie scattered in memory: start loading the next one while the caller visits this one.
        if (nextChild) {
            __builtin_prefetch(nextChild);
        }
    } while (skips(current));
}

void ChildIterator::forgetNode(BasicLink* node)
{
    for (ChildIterator* it = innermost; it; it = it->outer) {
        if (it->current == node) {
            it->current = nullptr;
        }
        if (it->nextChild == node) {
            it->nextChild = (it->mode & BACKWARD) ? node->prev : node->next;
        }
    }
}
