#pragma once
#include <cstdint>

#include "core/ObjectLink.h"
#include "objects/EnemyDamageStage.h"

class Texture;

// A large egg shell: it cracks a little more with each damage stage, spins when struck off its centre, may
// hold another enemy inside (kept intangible, and released where the shell breaks) and may let a floating
// coin go when it breaks. The spin is decided on the server, where hits are exact, and pushed to the clients.
class Eggshell : public EnemyDamageStage {
    VYR_CLASS(Eggshell)
public:
    // The largest coin kind a shell releases (0 for none).
    static constexpr int32_t kLargestCoin = 3;
    Eggshell();
    // A shell that goes without breaking takes the enemy it holds with it.
    ~Eggshell() override;

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void netPostReplicate() override;
    void local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed) override;
    void local_onDeath(GameObject* attacker) override;
    void updateStageLook() override;
    void onDamageStageChanged() override;

    // Replicated calls.
    void construct(float shellScale, int32_t coin);
    virtual void local_constructEggshell(float shellScale, int32_t coin);
    void setContent(Enemy* enemy);
    void local_setContent(Enemy* enemy);
    // Clients only: the server's rotation and spin.
    void syncSpin(float angle, float rate);
    void local_syncSpin(float angle, float rate);

    Texture* sheet = nullptr;
    ObjectLink heldEnemy{this};
    float spinRate = 0;
    // The floating coin the shell lets go when it breaks (0: none).
    int32_t coinKind = 0;

private:
    void server_releaseHeld();
    void server_dropCoin();
};
