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

namespace {

// The lines a visit reads of a typical object (a particle's header, state, transform and look): fetched all at
// once, they arrive in the time of one miss instead of one miss each.
constexpr int kPrefetchedLines = 10;

void prefetchObject(const BasicLink* node)
{
    const char* bytes = reinterpret_cast<const char*>(node);
    for (int line = 0; line < kPrefetchedLines; ++line) {
        __builtin_prefetch(bytes + line * 64);
    }
}

}  // namespace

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
            prefetchObject(nextChild);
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
