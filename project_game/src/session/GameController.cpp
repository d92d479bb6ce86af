#include "session/GameController.h"

#include <bit>

#include "core/ChildIterator.h"
#include "core/ContextBlender.h"
#include "core/Packet.h"
#include "core/Vyr.h"
#include "media/VyrGraphics.h"
#include "net/NetRole.h"
#include "objects/ObjectLinkNode.h"
#include "objects/ObjectRegistration.h"
#include "session/MyRootObject.h"

VYR_REGISTER(GameController, Context);
VYR_REGISTER(RPCGameControllerConstruct, RPC);

const std::array<VyrBase* GameController::*, GameController::kGroupCount> GameController::kGroups = {
    &GameController::rearParallaxLayer, &GameController::rearLayer,         &GameController::levelObjectGroup,
    &GameController::particleGroup,     &GameController::collectibleGroup,  &GameController::enemyBulletGroup,
    &GameController::formationGroup,    &GameController::enemyGroup,        &GameController::playerBulletGroup,
    &GameController::effectGroup,       &GameController::spareGroup,        &GameController::satelliteGroup,
    &GameController::shipGroup,         &GameController::topEffectGroup,    &GameController::frontLayer,
    &GameController::frontParallaxLayer};

namespace {

// Half the screen in pixels, rounded towards zero.
void halfScreen(float& w2, float& h2)
{
    const VyrGraphics* graphics = vyr->pVyrGraphics;
    w2 = graphics ? float(graphics->virtualWidth / 2) : 0.0f;
    h2 = graphics ? float(graphics->virtualHeight / 2) : 0.0f;
}

}  // namespace

GameController::GameController() { starfieldDirection.setValue(kPi / 2); }

void GameController::construct() { RPCGameControllerConstruct(this).invoke(); }

void GameController::local_construct()
{
    scene = new ContextBlender;
    registerNewObject(scene);
    addChild(scene);
    for (VyrBase* GameController::*group : kGroups) {
        this->*group = new VyrBase;
        registerNewObject(this->*group);
        scene->addChild(this->*group);
    }
}

WorldRect GameController::getVisibleRect() const
{
    float w2 = 0;
    float h2 = 0;
    halfScreen(w2, h2);
    return {-w2 * zoomFactor, h2 * zoomFactor, w2 * zoomFactor, -h2 * zoomFactor};
}

void GameController::tickContents(double tickTime, double step)
{
    // The ships keep 20k from the sides, 15(k + 1) from the top and 25(k + 1) from the bottom, where the HUD
    // band lies; k is the zoom shown.
    const float k = zoomFactor / viewScale;
    float w2 = 0;
    float h2 = 0;
    halfScreen(w2, h2);
    visibleRect = {-w2 * k, h2 * k, w2 * k, -h2 * k};
    playRect = {visibleRect.left + 20 * k, visibleRect.top - 15 * (k + 1), visibleRect.right - 20 * k,
                visibleRect.bottom + 25 * (k + 1)};
    noPrimaryTime = primaryEnemies == 0 ? noPrimaryTime + step : 0.0;
    primaryEnemies = 0;
    secondaryEnemies = 0;
    starfieldDirection.tick(tickTime, step);
    Context::tickContents(tickTime, step);
    dropLostEntries(enemyCircles);
    dropLostEntries(playerCircles);
}

void GameController::dropLostEntries(VyrBase& list)
{
    for (ChildIterator it(&list, ChildIterator::DESTROY_PENDING); !it.bDone; it.next()) {
        if (!static_cast<ObjectLinkNode*>(it.current)->link.get()) {
            it.current->bPendingDelete = true;
        }
    }
}

void GameController::netReplicate(Packet& packet)
{
    VyrBase::netReplicate(packet);
    packet.doPackedInt(state);
    packet.doPackedInt(stateGoto);
    float stateTime = float(timeInState);
    packet.doFloat16(stateTime);
    VyrBase* sceneObject = scene;
    packet.doPointer2(sceneObject, &ContextBlender::classRecord);
    scene = static_cast<ContextBlender*>(sceneObject);
    for (VyrBase* GameController::*group : kGroups) {
        packet.doPointer2(this->*group, &VyrBase::classRecord);
    }
    uint32_t zoomBits = std::bit_cast<uint32_t>(zoomFactor);
    packet.doRaw32(zoomBits);
    zoomFactor = std::bit_cast<float>(zoomBits);
    int32_t level = difficulty;
    packet.doPackedInt(level);
    starfieldDirection.netReplicate(packet);
    if (packet.bWriting || packet.failed()) {
        return;
    }
    timeInState = stateTime;
    if (level < 0 || level > 2) {
        packet.fail(u"difficulty out of range");
        return;
    }
    difficulty = level;
}

bool GameController::shouldGiveKey()
{
    if (keysToOffer <= 0) {
        return false;
    }
    --keysToOffer;
    return true;
}

GameController* GameController::current()
{
    auto* root = THEROLE ? dynamic_cast<MyRootObject*>(THEROLE->root) : nullptr;
    return root ? root->gameController : nullptr;
}
