#pragma once
#include <cstdint>

#include "objects/Enemy.h"

// An enemy whose children are other enemies, its members: they are ticked and drawn with it and can
// follow its transform. It moves by its own navigator, is removed by the server once it is empty, and
// gives every player the "Pecking order" bonus when at least four members died in the order they were
// added (or released).
class EnemyGroup : public Enemy {
    VYR_CLASS(EnemyGroup)
public:
    // In-order kills above this give the bonus.
    static constexpr int32_t kInOrderThreshold = 3;
    static constexpr int32_t kInOrderBonus = 0;

    EnemyGroup();

    void tick(double time, double dt) override;
    void local_setIntangible(bool flag) override;

    virtual bool isEmpty() const;
    // Server only: counts kills made in order.
    virtual void onMemberDeath(Enemy* member);
    virtual void local_addMember(Enemy* member);

    void addMember(Enemy* member);

    bool bInOrderBonus = true;
    bool bRemoveWhenEmpty = true;
    float angleOffset = 0;
    int32_t inOrderKills = 0;
    bool bInOrder = true;

protected:
    // Makes the member a child (or a waiting member) of this group.
    void adopt(VyrBase& container, Enemy& member, bool memberIntangible);

private:
    void server_removeWhenEmpty();
};
