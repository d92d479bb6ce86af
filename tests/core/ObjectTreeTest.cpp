/*
 * Checks the object tree by letting small test objects write down what happens to them and
 * comparing that list with an expected order. Each test builds a tree, drives it through the root
 * or through event delivery, then compares the journal, the child links or the fields. The journal
 * belongs to the fixture, so entries from all objects of a test fall into one sequence,
 * destructions included. The last test runs on a started engine instead, because it looks at the
 * engine's list of live objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ErrorManager.h"
#include "core/Event.h"
#include "core/ObjectLink.h"
#include "core/RandomSeed.h"
#include "core/VyrBase.h"
#include "core/Vyr.h"
#include "core/EngineFixture.h"

namespace {

// Records what happens to it in a shared journal and can act on itself during its own tick.
struct Probe : VyrBase {
    enum class OnTick { Nothing, MarkPending, DestroySelf };

    Probe(std::vector<std::string>& journal, std::string name) : journal(journal), name(std::move(name)) {}
    // Runs before the base destructor, so this entry comes ahead of whatever the base does while
    // it goes, such as clearing links.
    ~Probe() override { journal.push_back("~" + name); }

    void tick(double time, double dt) override
    {
        // Written before the chosen action, so a probe that destroys itself still shows its tick
        // ahead of its "~" entry.
        journal.push_back("tick " + name);
        if (onTick == OnTick::MarkPending) {
            bPendingDelete = true;
        } else if (onTick == OnTick::DestroySelf) {
            // The probe is gone after this call, so the return must follow at once: VyrBase::tick
            // would run on a deleted object.
            destroy();
            return;
        }
        VyrBase::tick(time, dt);
    }
    void render() override
    {
        journal.push_back("render " + name);
        VyrBase::render();
    }
    bool isMouseInside() override { return mouseInside; }
    bool handleCaptureEvent(Event&) override { return note("capture", swallowCapture); }
    bool handleEvent(Event& e) override
    {
        // Kept as a copy, so code, sender and link can still be checked after delivery has ended.
        lastEvent = e;
        return note("event", swallowEvent);
    }
    bool handleBubbleEvent(Event&) override { return note("bubble", false); }
    // The state field already holds the new value here; a change to 2 is journaled as "o state 2".
    void onStateChange() override { journal.push_back(name + " state " + std::to_string(state)); }

    bool note(const std::string& what, bool result)
    {
        journal.push_back(what + " " + name);
        return result;
    }

    // A reference, so the journal must outlive the probe, whose destructor still writes to it. The
    // fixture member does, as the test body's locals go first.
    std::vector<std::string>& journal;
    std::string name;
    OnTick onTick = OnTick::Nothing;
    bool mouseInside = false;
    bool swallowCapture = false;
    bool swallowEvent = false;
    Event lastEvent;
};

class ObjectTree : public testing::Test {
protected:
    // The tree holds the new probe from here on. A test deletes a probe itself only after
    // removeChild has taken it out again.
    Probe* child(VyrBase& parent, const std::string& name)
    {
        auto* p = new Probe(journal, name);
        parent.addChild(p);
        return p;
    }

    std::vector<std::string> journal;
    // While this lives, a fatal error arrives as a FatalError exception that a test can catch.
    FatalErrorTrap trap;
};

// The cast is unchecked, so each child of the parent must be a Probe.
std::vector<std::string> names(const BasicLink& parent)
{
    std::vector<std::string> out;
    for (const BasicLink* c = parent.firstChild; c; c = c->next) {
        out.push_back(static_cast<const Probe*>(c)->name);
    }
    return out;
}

TEST_F(ObjectTree, LinksChildrenInEveryPosition)
{
    Probe root(journal, "root");
    // The order grows as b; a b; a b c; a ab b c; 0 a ab b c. Both inserts at an end must also
    // move firstChild or lastChild.
    Probe* b = child(root, "b");
    auto* a = new Probe(journal, "a");
    root.addChildFirst(a);
    auto* c = new Probe(journal, "c");
    root.insertChildAfter(c, b);
    auto* ab = new Probe(journal, "ab");
    root.insertChildBefore(ab, b);
    auto* first = new Probe(journal, "0");
    root.insertChildBefore(first, a);
    EXPECT_EQ(names(root), (std::vector<std::string>{"0", "a", "ab", "b", "c"}));
    EXPECT_EQ(root.lastChild, c);
    EXPECT_EQ(root.countChildren(), 5);

    root.removeChild(c);
    root.removeChild(first);
    EXPECT_EQ(names(root), (std::vector<std::string>{"a", "ab", "b"}));
    EXPECT_EQ(c->parent, nullptr);
    EXPECT_EQ(root.firstChild->prev, nullptr);
    EXPECT_EQ(root.lastChild->next, nullptr);
    // A removed child belongs to the caller again, so the test deletes both.
    delete c;
    delete first;
}

TEST_F(ObjectTree, PickRandomChildFollowsTheEngineGenerator)
{
    Probe root(journal, "root");
    randomSeed = 1;
    EXPECT_EQ(root.pickRandomChild(), nullptr);
    Probe* only = child(root, "only");
    EXPECT_EQ(root.pickRandomChild(), only);
    // With no child or a single one there is nothing to draw, so the seed stays 1; the pick among
    // three is the first to advance it.
    EXPECT_EQ(randomSeed, 1u);
    child(root, "second");
    Probe* third = child(root, "third");
    EXPECT_EQ(root.pickRandomChild(), third);
    EXPECT_EQ(randomSeed, 2745024u);
}

TEST_F(ObjectTree, ChildMarkingItselfIsDestroyedBeforeTheNextSiblingTicksAndNeverRenders)
{
    VyrBase root;
    child(root, "a")->onTick = Probe::OnTick::MarkPending;
    child(root, "b");
    root.tick(0, 0.1);
    root.render();
    // The tick pass looks at the mark right after the child's own tick, so "~a" stands before
    // "tick b" and a is gone when rendering starts.
    EXPECT_EQ(journal, (std::vector<std::string>{"tick a", "~a", "tick b", "render b"}));
}

TEST_F(ObjectTree, ChildDestroyingItselfDuringItsTickLeavesThePassIntact)
{
    VyrBase root;
    child(root, "a")->onTick = Probe::OnTick::DestroySelf;
    child(root, "b");
    root.tick(0, 0.1);
    // The pass must have the next sibling in hand before it ticks a, since a's links are gone
    // afterwards.
    EXPECT_EQ(journal, (std::vector<std::string>{"tick a", "~a", "tick b"}));
    EXPECT_EQ(names(root), (std::vector<std::string>{"b"}));
}

TEST_F(ObjectTree, SuspendedChildrenAreSkippedButPendingOnesAreStillDestroyed)
{
    VyrBase root;
    Probe* a = child(root, "a");
    Probe* b = child(root, "b");
    Probe* c = child(root, "c");
    c->bPendingDelete = true;
    root.setChildrenSuspended(true);
    EXPECT_TRUE(a->bSuspended && b->bSuspended);
    EXPECT_FALSE(c->bSuspended);
    // setChildrenSuspended passes over children pending deletion, so the flag is set by hand to
    // get one that is both suspended and pending. It is then destroyed without a tick.
    c->bSuspended = true;
    root.tick(0, 0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"~c"}));
    root.setChildrenSuspended(false);
    root.render();
    EXPECT_EQ(journal, (std::vector<std::string>{"~c", "render a", "render b"}));
}

TEST_F(ObjectTree, PickCountsObjectsUnderThePointerFromTheTop)
{
    Probe root(journal, "root");
    Probe* a = child(root, "a");
    Probe* b = child(root, "b");
    Probe* bChild = child(*b, "b1");
    root.mouseInside = a->mouseInside = bChild->mouseInside = true;
    // The counter says how many hits to pass over. Later siblings come first and children before
    // their parent, giving b1, a, root; b is not under the pointer and does not count, though its
    // child does.
    const std::pair<int, VyrBase*> cases[] = {{0, bChild}, {1, a}, {2, &root}, {3, nullptr}};
    for (auto [counter, expected] : cases) {
        int32_t n = counter;
        EXPECT_EQ(root.pick(n), expected) << counter;
    }
    int32_t n = 5;
    root.pick(n);
    // The three hits are taken off the caller's counter: 5 - 3 = 2.
    EXPECT_EQ(n, 2);
    // A disabled object hides its whole subtree, so b1 drops out as well and a becomes the first
    // hit.
    b->bInputDisabled = true;
    n = 0;
    EXPECT_EQ(root.pick(n), a);
}

TEST_F(ObjectTree, EventsRunCaptureFromTheRootThenTargetThenBubble)
{
    Probe root(journal, "root");
    Probe* mid = child(root, "mid");
    Probe* leaf = child(*mid, "leaf");
    Event e;
    e.code = 7;
    e.target = leaf;
    VyrBase::deliverEvent(e);
    EXPECT_EQ(journal, (std::vector<std::string>{"capture root", "capture mid", "event leaf", "bubble mid", "bubble root"}));

    journal.clear();
    root.swallowCapture = true;
    VyrBase::deliverEvent(e);
    EXPECT_EQ(journal, (std::vector<std::string>{"capture root"}));

    journal.clear();
    root.swallowCapture = false;
    // One disabled object on the path stops the delivery altogether; not even root, which lies
    // above it, gets its capture call.
    mid->bInputDisabled = true;
    VyrBase::deliverEvent(e);
    EXPECT_EQ(journal, (std::vector<std::string>{}));
}

TEST_F(ObjectTree, DelegateReceivesTheEventHooks)
{
    Probe target(journal, "target");
    Probe* helper = new Probe(journal, "helper");
    // Overrides nothing, so the default hooks run and pass the event to the delegate. Having no
    // parent, it causes no capture or bubble entries.
    struct Plain : VyrBase {} plain;
    plain.delegate = helper;
    Event e;
    e.target = &plain;
    VyrBase::deliverEvent(e);
    EXPECT_EQ(journal, (std::vector<std::string>{"event helper"}));
    delete helper;
}

TEST_F(ObjectTree, LinksReportTargetsThatGoAndNotifications)
{
    Probe owner(journal, "owner");
    ObjectLink link(&owner);
    link.set(nullptr);
    EXPECT_TRUE(journal.empty());

    auto* watched = new Probe(journal, "watched");
    link.set(watched);
    watched->notifyLinks();
    EXPECT_EQ(owner.lastEvent.code, Event::NOTIFY);
    EXPECT_EQ(owner.lastEvent.sender, watched);
    EXPECT_EQ(owner.lastEvent.link, &link);

    delete watched;
    EXPECT_EQ(link.target, nullptr);
    EXPECT_EQ(owner.lastEvent.code, Event::LINK_CLEARED);
    EXPECT_EQ(owner.lastEvent.sender, nullptr);
    // The "~watched" entry comes before the second event: the link is cleared in the base
    // destructor, which is why that event names no sender.
    EXPECT_EQ(journal, (std::vector<std::string>{"event owner", "~watched", "event owner"}));

    // A link that goes away leaves its target and tells its owner, as a link cleared does; a link without a target
    // tells no one.
    Probe target(journal, "target");
    journal.clear();
    {
        auto watcher = std::make_unique<ObjectLink>(&owner);
        watcher->set(&target);
        // Overwrites the LINK_CLEARED left from above, so the check below can only be met by a new
        // event.
        owner.lastEvent.code = -1;
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"event owner"}));
    EXPECT_EQ(owner.lastEvent.code, Event::LINK_CLEARED);
    EXPECT_EQ(target.links.firstChild, nullptr);
    journal.clear();
    {
        ObjectLink unset(&owner);
    }
    EXPECT_TRUE(journal.empty());
}

TEST_F(ObjectTree, TimedStatesFireOnceWithoutCarryingTheOvershoot)
{
    Probe o(journal, "o");
    // The change waits for tickState. The tick of 0.1 passes the delay of 0.05, and the 0.05 left
    // over is dropped: timeInState starts at 0.
    o.gotoState(2, 0.05);
    EXPECT_EQ(o.state, 0);
    o.tickState(0, 0.1);
    EXPECT_EQ(o.state, 2);
    EXPECT_EQ(o.timeInState, 0);
    o.tickState(0, 0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"o state 2"}));

    o.stateLeft = 3;
    // Asking for the state the object is already in does nothing, so the running time of 3 is not
    // replaced by 1.0.
    o.gotoState(2, 1.0);
    EXPECT_EQ(o.stateLeft, 3);
    // With no delay the change happens inside the call, without a tick.
    o.gotoState(5, 0);
    EXPECT_EQ(o.state, 5);
    EXPECT_EQ(journal.back(), "o state 5");
}

TEST_F(ObjectTree, DescendantsAndAdoption)
{
    Probe root(journal, "root");
    Probe* mid = child(root, "mid");
    Probe* leaf = child(*mid, "leaf");
    EXPECT_TRUE(leaf->isDescendantOf(&root));
    EXPECT_TRUE(leaf->isDescendantOf(leaf));
    EXPECT_FALSE(root.isDescendantOf(leaf));
    EXPECT_FALSE(root.isDescendantOf(nullptr));
    Probe loose(journal, "loose");
    EXPECT_TRUE(leaf->canAdopt(&loose));
    // Adopting an ancestor or itself would close a loop in the tree. A child it already has and
    // null are refused too.
    EXPECT_FALSE(leaf->canAdopt(&root));
    EXPECT_FALSE(leaf->canAdopt(leaf));
    EXPECT_FALSE(root.canAdopt(mid));
    EXPECT_FALSE(root.canAdopt(nullptr));
}

TEST_F(ObjectTree, FindContextWithoutAContextIsFatal)
{
    Probe o(journal, "o");
    try {
        o.findContext();
        // Reached only when findContext returns instead of raising the fatal error.
        FAIL();
    } catch (const FatalError& e) {
        EXPECT_NE(e.message.find(u"Could not find any Context object."), std::u16string::npos);
    }
}

class ObjectTreeWithEngine : public EngineFixture {
protected:
    std::vector<std::string> journal;
};

TEST_F(ObjectTreeWithEngine, EngineListsEveryLiveObject)
{
    start();
    auto countLive = [] {
        int n = 0;
        forEachLiveObject([&](VyrBase*) { ++n; });
        return n;
    };
    // The engine may hold objects of its own, so the counts are compared with this baseline and
    // not with zero.
    const int before = countLive();
    auto* a = new Probe(journal, "a");
    {
        Probe b(journal, "b");
        // Objects on the stack are listed just like those from new.
        EXPECT_EQ(countLive(), before + 2);
        EXPECT_TRUE(isLiveObject(&b));
    }
    EXPECT_EQ(countLive(), before + 1);
    delete a;
    EXPECT_EQ(countLive(), before);
}

}
