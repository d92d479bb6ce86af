#pragma once
#include "objects/EnemyGroup.h"

// A group whose members first wait in a holding node (intangible, neither ticked nor drawn) and are
// released into play one by one by the server. While members wait they count as primary enemies, so the
// wave stays open.
// It shares its groups' code only: each group stands in the class registry as an EnemyGroup of its own.
class HoldingGroup : public EnemyGroup {
public:
    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void local_setIntangible(bool flag) override;
    bool isEmpty() const override;
    void local_addMember(Enemy* member) override;

    bool hasWaitingMembers() const { return holding && holding->firstChild; }

    // The plain node in which members wait.
    ObjectRef<VyrBase> holding{this};

protected:
    // Inside a construct body: makes the holding node under the same id on every peer.
    void createHolding();
    // The first waiting member; null when none waits.
    Enemy* firstWaiting() const;
    // Server only: moves the first waiting member into play; null when none waits.
    Enemy* release();
    // Server only: the release rule of the group, run every tick before the group's own tick.
    virtual void server_release(double time, double dt);
};
