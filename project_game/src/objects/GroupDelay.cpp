/*
 * Releases waiting members on a countdown that the server runs. The replicated construct call
 * stores the delays and the batch size and creates the holding place, and server_release then
 * spends the timer, releases a batch and draws the next pause.
 */
#include "objects/GroupDelay.h"

#include "core/RandomSeed.h"
#include "objects/GroupCalls.h"

VYR_REGISTER(GroupDelay, EnemyGroup);

// Not virtual: a call through an EnemyGroup pointer sends the base class's own call instead.
void GroupDelay::addMember(Enemy* member) { RPCGroupDelayAddMember(this, member).invoke(); }

void GroupDelay::construct(double initialDelay, double delayMin, double delayMax, int32_t batch,
                           bool forceSpawnIfEmpty)
{
    RPCGroupDelayConstruct(this, initialDelay, delayMin, delayMax, batch, forceSpawnIfEmpty).invoke();
}

void GroupDelay::local_constructGroup(double initialDelay, double delayMin, double delayMax, int32_t batch,
                                 bool forceSpawnIfEmpty)
{
    Enemy::local_construct();
    releaseTimer = initialDelay;
    separationDelayMin = delayMin;
    separationDelayMax = delayMax;
    batchCount = batch;
    bForceSpawnIfEmpty = forceSpawnIfEmpty;
    createHolding();
}

void GroupDelay::server_release(double, double dt)
{
    releaseTimer -= dt;
    // The qualified call looks only at the members in play, whatever an override of isEmpty counts
    // besides them.
    if (releaseTimer > 0 && !(bForceSpawnIfEmpty && EnemyGroup::isEmpty())) {
        return;
    }
    // The loop stops early when release() finds nobody to release.
    for (int32_t i = 0; i < batchCount && release(); ++i) {
    }
    // The pause is the server's own: the clients never see it, so it comes from the local generator.
    const float u = static_cast<float>(localRandom()) / 65536.0f;
    const float low = static_cast<float>(separationDelayMin);
    // With bounds 2 and 4, a draw of 32768 gives u = 0.5 and a pause of 3. The timer is set anew,
    // so time overshot by the last step is dropped.
    releaseTimer = low + u * (static_cast<float>(separationDelayMax) - low);
}
