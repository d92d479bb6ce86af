#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "effects/LoopedSoundHolder.h"
#include "media/Renderable.h"
#include "objects/EnemyDamageStage.h"

class Skin;
class Texture;

// A flying saucer with a pilot under its dome: two damage stages (the pilot unharmed, then hurt), a wobble that
// grows when the dome breaks, an animated saucer over the pilot, a looped engine, and a wreck that it leaves
// when it dies. The pilot classes choose the look, the numbers, the attack and what bails out.
class UfoSaucer : public EnemyDamageStage {
    VYR_CLASS(UfoSaucer)
public:
    UfoSaucer();
    // Stops the engine with a short fade.
    ~UfoSaucer() override;

    void tick(double time, double dt) override;
    void render() override;
    void local_construct() override;
    void local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed) override;
    void local_onDeath(GameObject* attacker) override;
    void updateStageLook() override;
    void onDamageStageChanged() override;

    std::array<Skin*, 2> stageSkins{};
    Texture* saucerSheet = nullptr;
    LoopedSoundHolder engineSound;
    Renderable saucerSprite;
    float framePhase = 0;

protected:
    // The pilot's skins: "ufoPilot:first" unharmed and the next frame hurt.
    void setPilotSkins(int32_t first);
    // Inside the construct body: the health of the pilot class.
    void setStageHealth(int32_t newMaxHealth);
    // Server only: a pilot made and handed to the session bails out just under the saucer and flies on at random;
    // `dress` sends the pilot's looks once it is handed over.
    void server_bailOut(Enemy& pilot, const std::function<void()>& dress = [] {});

private:
    void server_leaveWreck();
    // Clients: the saucer's frame and the engine sound.
    void animate(double dt);
    void startEngine(const char16_t* sound);
};
