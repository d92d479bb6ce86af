#pragma once
#include <cstdint>
#include <functional>

#include "core/BasicLink.h"
#include "core/StateBase.h"

struct Event;
class Packet;
class PropertyContainer;

// Every engine and game object: a node of the object tree with a timed state, a network object id,
// an optional delegate for its events and the list of ObjectLinks that watch it. Children are ticked
// and rendered first to last, picked last to first; a child is removed by flagging it pending delete,
// and the parent's next tick or render pass destroys it.
class VyrBase : public BasicLink, public StateBase {
    VYR_CLASS(VyrBase)
public:
    using FactoryRoot = VyrBase;

    // The membership of an object in the engine's list of live objects.
    struct GlobalNode : BasicLink {
        VyrBase* owner = nullptr;
    };

    VyrBase();
    ~VyrBase() override;

    void destroy() override;
    virtual void tick(double time, double dt);
    virtual void render();
    virtual VyrBase* pick(int32_t& counter);
    virtual bool isMouseInside() { return false; }
    virtual bool dispatchCapture(Event& event);
    virtual bool dispatchBubble(Event& event);
    virtual bool handleCaptureEvent(Event& event);
    virtual bool handleEvent(Event& event);
    virtual bool handleBubbleEvent(Event& event);
    virtual void onVYRmodeChange(int32_t previousMode, int32_t newMode);
    virtual void onInputModeChange() {}
    virtual void purge() {}
    virtual void onGraphicsReset() {}
    virtual void netSerialize(Packet& packet);
    virtual void netReplicate(Packet& packet);
    virtual void netPostReplicate() {}
    virtual void netPostReplicateLate() {}
    virtual void deleteChildren();
    virtual void addChild(VyrBase* child);
    virtual void removeChild(VyrBase* child);

    void addPropertiesTo(PropertyContainer& container) override;
    // A new container named after the class and the object's address, filled by addPropertiesTo.
    PropertyContainer* createPropertyTree();
    // The nearest Context from this object up; fatal when there is none.
    VyrBase* findContext();
    // Whether `ancestor` is this object or one of its ancestors.
    bool isDescendantOf(const VyrBase* ancestor) const;
    // Whether `child` may be appended here without corrupting the tree: it exists, has no parent and
    // is neither this object nor one of its ancestors. Children read from packets must pass this.
    bool canAdopt(const VyrBase* child) const;
    void notifyLinks();
    bool isValidUID() const { return objectUID > 0; }
    VyrBase* getParent() const { return static_cast<VyrBase*>(parent); }

    // Delivers an event to its target: capture from the root down, the target, then bubbling up.
    // True when one of them took it.
    static bool deliverEvent(Event& event);
    // Delivers an event with the code from this object to itself, in that order; true when one of them took it.
    bool sendOwnEvent(int32_t code);

    // Replicated forms of the tree and state operations: sent to the other side when needed, then run here.
    // Replication is the network tier's: these are defined with their calls in net/VyrBaseCalls.cpp.
    void local_deleteChildren();
    void local_addChild(VyrBase* child);
    void local_removeChild(VyrBase* child);
    void local_netPostReplicate();
    void local_netPostReplicateLate();
    void local_gotoState(int32_t target, double delay);
    // The body of the replicated state change: the server schedules it, a client records it.
    void runGotoState(int32_t target, double delay);

    bool bVisible = true;
    bool bSkipVisibility = false;
    bool bInputDisabled = false;
    bool bNotSerialized = false;
    int32_t objectUID = -1;
    VyrBase* delegate = nullptr;
    BasicLink links;
    GlobalNode globalNode;

    // The children of this object as a list of references ended by a null one. Reading refuses children that
    // are not of `childClass` (when given).
    void carryChildren(Packet& packet, bool onlyRegistered, const RuntimeClass* childClass = nullptr);
};

// Calls `visit` on every live object of the engine's list, first to last; `visit` may not delete objects.
void forEachLiveObject(const std::function<void(VyrBase*)>& visit);
// Whether the address is a live object of the engine's list.
bool isLiveObject(const void* address);
