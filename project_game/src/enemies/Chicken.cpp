/*
 * Runs an enemy built from three layers, wings, body and face, that share one transform.
 * Replicated calls and netReplicate fill the same look fields, and updateSkinStyle turns those
 * fields into skins and a tint. tick moves the navigator first, derives phase, bob and position
 * from it, and only then places the sprites on clients. Subclasses set the base values in their
 * constructors, before local_construct and netPostReplicate read them, and reuse the protected egg
 * helpers for attacks of their own.
 */
#include "enemies/Chicken.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "appdata/GameIds.h"
#include "base/EffectSupport.h"
#include "base/ObjectRegistration.h"
#include "base/PlayerInfo.h"
#include "base/PlayerShip.h"
#include "base/ReplicatedCall.h"
#include "base/SessionRoot.h"
#include "base/SessionWorld.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "effects/ExplosionEmitter.h"
#include "effects/FeatherParticle.h"
#include "effects/ShowEffect.h"
#include "enemies/ChickenCalls.h"
#include "enemies/Egg5.h"
#include "enemies/EnemyLook.h"
#include "media/Texture.h"
#include "net/ClientOnlyScope.h"
#include "net/NetRole.h"
#include "objects/EnemyCalls.h"
#include "objects/Navigator.h"

VYR_REGISTER(Chicken, Enemy);
GAME_REGISTER_OWN_CALL(RPCChickenOnDamageTaken, Chicken, RPCEnemyOnDamageTaken);
GAME_REGISTER_OWN_CALL(RPCChickenOnDeath, Chicken, RPCEnemyOnDeath);
GAME_REGISTER_OWN_CALL(RPCChickenAttack, Chicken, RPCEnemyAttack);
GAME_REGISTER_OWN_CALL(RPCChickenConstruct, Chicken, RPCEnemyConstruct);

namespace {
constexpr int32_t kChickenWeakKinds = 128;
constexpr int32_t kChickenDrawnFoodEntry = 15;
constexpr int32_t kChickenPlainFoodEntry = 16;
constexpr int32_t kChickenFoodKind1Entry = 2;
constexpr int32_t kChickenBigCoinEntry = 6;
constexpr uint32_t kChickenBigCoinsOneIn = 200;
constexpr int32_t kChickenBigCoins = 3;
constexpr float kChickenCircleRadius = 16;
constexpr float kChickenKnockBack = 8;
constexpr float kChickenBob = 4;
constexpr float kChickenEggOffset = 10;
constexpr double kChickenHeldRecheck = 10.0;
constexpr double kChickenFollowRecheck = 0.25;

const std::array<const char16_t*, 3> kChickenBodySheets = {u"chickenBodyZigzag", u"chickenBodyPilot", u"chickenBodyMetal"};
const std::array<const char16_t*, Chicken::kFaceKinds> kChickenFaceSheets = {u"chickenFace", u"chickenFacePilotHelmet",
                                                                        u"chickenFaceDiveHelmet", u"chickenFaceElmo"};

// The frame of a body sheet, the index wrapped into the sheet.
Skin* wrappedFrame(const Texture* sheet, int32_t index)
{
    const auto count = static_cast<int32_t>(sheet->skins.size());
    // An empty sheet has to leave here, because with a count of 0 the loops below would never end
    // or would index nothing.
    if (count == 0) {
        return nullptr;
    }
    // Any index lands in the sheet: with 10 frames, -1 becomes 9 and 23 becomes 3.
    while (index < 0) {
        index += count;
    }
    while (index >= count) {
        index -= count;
    }
    return sheet->skins[static_cast<size_t>(index)];
}
}

Chicken::Chicken()
{
    wingsSheet = findSheet(u"chickenWings");
    phase = randomFraction();
    autofire.attackIntervalMin = 3.0;
    autofire.attackIntervalMax = 30.0;
    keyEligible = true;
    keyGlowSize = 200.0f;
    weakMask = kChickenWeakKinds;
    dropChance[kChickenDrawnFoodEntry] = 0.05f;
    dropCount[kChickenDrawnFoodEntry] = 1;
    dropChance[kChickenPlainFoodEntry] = 0.8f;
    dropCount[kChickenPlainFoodEntry] = 1;
    // Starts at the angle that TURN_HELD sets, so a held face needs no turn at first.
    faceAngle.setValue(-kHalfPi);
    wings.bSkipVisibility = true;
    face.bSkipVisibility = true;
}

void Chicken::local_construct()
{
    Enemy::local_construct();
    setHealth(healthPerPlanet * campaignPlace().planet + healthBase, -1);
    NetRandom& random = THEROLE->random;
    // One chicken in 200 is sure to carry three of this entry. The draw is made for each chicken,
    // whatever the result, so the draws that follow keep their order.
    if (random.getI(kChickenBigCoinsOneIn) == 0) {
        dropChance[kChickenBigCoinEntry] = 1.0f;
        dropCount[kChickenBigCoinEntry] = kChickenBigCoins;
    }
    // Replaces the constructor's phase with one from the role's generator. The phase moves the
    // position through the bob, so it is more than a matter of looks.
    phase = random.getF(1.0f);
    addCollisionCircle(V3(0, -4, 0), kChickenCircleRadius);
}

void Chicken::netPostReplicate()
{
    Enemy::netPostReplicate();
    const CampaignPlace place = campaignPlace();
    points = pointsPerPlanet * place.planet + pointsBase;
    // From start to end of the campaign this rises from 1/45 to 1/30, and the gift chance below
    // from 1/50 to 1/30.
    dropChance[CARRIED_POWERUP] = 1.0f / (45.0f - 15.0f * place.progress);
    dropCount[CARRIED_POWERUP] = 1;
    dropChance[CARRIED_GIFT] = 1.0f / (50.0f - 20.0f * place.progress);
    dropCount[CARRIED_GIFT] = 1;
    dropChance[kChickenFoodKind1Entry] = 1.0f / 70.0f;
    dropCount[kChickenFoodKind1Entry] = 1;
    // netReplicate only fills in the raw look fields, so the skins and the tint have to be built
    // from them here.
    updateSkinStyle();
}

void Chicken::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    // The kind passes through a local copy, so a failed read leaves bodyKind as it was;
    // updateSkinStyle treats a kind outside the range as fatal. The order of the fields below is
    // the wire format for both reading and writing.
    int32_t kind = bodyKind;
    wire::ChickenBody::carry(packet, kind);
    wire::ChickenFace::carry(packet, faceKind);
    packet.doPackedInt(bodyFrame);
    packet.doBytes(&brightness, 1);
    wire::ChickenTurn::carry(packet, turnMode);
    if (!packet.bWriting && !packet.failed()) {
        bodyKind = kind;
    }
}

void Chicken::setBodySkin(int32_t kind, int32_t frame) { RPCChickenSetBodySkin(this, kind, frame).invoke(); }

void Chicken::local_setBodySkin(int32_t kind, int32_t frame)
{
    bodyKind = kind;
    bodyFrame = frame;
    updateSkinStyle();
}

void Chicken::setBrightness(float grey) { RPCChickenSetBrightness(this, grey).invoke(); }

void Chicken::local_setBrightness(float grey)
{
    // Clamping comes before the cast, so the result fits a byte. The cast cuts off the fraction:
    // 0.5 gives 127.5 and is stored as 127.
    brightness = static_cast<uint8_t>(std::clamp(grey, 0.0f, 1.0f) * 255.0f);
    updateSkinStyle();
}

void Chicken::setFaceSkin(int32_t kind) { RPCChickenSetFaceSkin(this, kind).invoke(); }

void Chicken::local_setFaceSkin(int32_t kind)
{
    faceKind = kind;
    updateSkinStyle();
}

void Chicken::setTurnMode(int32_t mode) { RPCChickenSetTurnMode(this, mode).invoke(); }

// Only the mode is stored. The face takes it up when nextTurnTime is reached, which can be up to
// ten seconds later after TURN_HELD.
void Chicken::local_setTurnMode(int32_t mode) { turnMode = mode; }

void Chicken::updateSkinStyle()
{
    if (bodyKind < BODY_PLAIN || bodyKind > BODY_METAL) {
        VYR_FATAL(u"Unknown body skin.");
    }
    const SessionWorld* world = SessionWorld::current();
    // The unlock swaps the sheet of the plain body only; without a session world the normal sheet
    // is used.
    const bool underwear =
        bodyKind == BODY_PLAIN && world && world->isUnlocked(unlockables::kUnderwear);
    const Texture* body = findSheet(underwear ? u"chickenBodyUnderwear" : kChickenBodySheets[static_cast<size_t>(bodyKind)]);
    Skin* frame = wrappedFrame(body, bodyFrame);
    if (frame && frame != pSkin) {
        setSkin(frame);
        onXformChanged();
    }
    // A kind outside the range keeps the sheet that is already set, unlike the body kind, which is
    // fatal.
    if (faceKind >= 0 && faceKind < kFaceKinds) {
        faceSheet = findSheet(kChickenFaceSheets[static_cast<size_t>(faceKind)]);
    }
    // The same byte goes into all three colour channels under a full top byte, so 128 gives
    // 0xFF808080, a plain grey.
    color = UColor(0xFF000000u | (uint32_t(brightness) << 16) | (uint32_t(brightness) << 8) | brightness);
}

void Chicken::tick(double time, double dt)
{
    if (navigator) {
        navigator->tick(time, dt);
    }
    phase = wrapPhase(phase + animationRate * static_cast<float>(dt));
    Skin* wingFrame = pingPongFrame(wingsSheet, phase);
    scale = squashAndStretch(phase, bodyScale);
    if (navigator) {
        const float angle = drawnAngle(*navigator);
        // The bob swings along the chicken's own vertical axis, from -4 at phase 0 to +4 at phase
        // 0.5. It uses the same phase as the wings, so both stay in step.
        const float bob = -kChickenBob * std::cos(kTwoPi * phase);
        position = navigator->position + knockBack.value +
                   V3(std::cos(angle + kHalfPi), std::sin(angle + kHalfPi), 0) * bob;
        rotation = V3(0, 0, angle);
    }
    onXformChanged();
    {
        // Face and wings are only for show. Their random draws come from randomFraction, so
        // skipping them on a server leaves the role's generator untouched.
        ClientOnlyScope scope;
        if (!scope.skip) {
            turnFace(time);
            placeSprites(dt, wingFrame);
        }
    }
    // Advances after the position was set, so this tick has drawn the offset as it stood before
    // the step.
    knockBack.tick(time, dt);
    Enemy::tick(time, dt);
}

void Chicken::turnFace(double time)
{
    if (time < nextTurnTime) {
        return;
    }
    switch (turnMode) {
    case TURN_HELD:
        faceAngle.setValue(-kHalfPi);
        nextTurnTime = time + kChickenHeldRecheck;
        break;
    case TURN_RANDOM:
        faceAngle.setTarget(randomFraction() * kTwoPi, 0);
        // Waits between 0.5 and 2 seconds before the next random angle.
        nextTurnTime = time + 0.5 + 1.5 * randomFraction();
        break;
    case TURN_FOLLOW_SHIP: {
        const SessionRoot* root = SessionRoot::current();
        const PlayerInfo* own = root ? root->findLocalPlayerInfo() : nullptr;
        if (const PlayerShip* ship = own ? own->getShip() : nullptr) {
            // The face sprite turns with the body, so the body's rotation is taken off the
            // direction to the ship. With the body at 0.5 and the ship at 2.0 the face aims at
            // 1.5. Without a ship the old target stays and the search repeats after a quarter of a
            // second.
            faceAngle.setTarget(std::atan2(ship->position.y - position.y, ship->position.x - position.x) - rotation.z,
                                0);
        }
        nextTurnTime = time + kChickenFollowRecheck;
        break;
    }
    default:
        break;
    }
}

void Chicken::placeSprites(double dt, Skin* wingFrame)
{
    faceAngle.tick(0, dt);
    if (faceSheet && !faceSheet->skins.empty()) {
        const auto frames = static_cast<int32_t>(faceSheet->skins.size());
        const float a = InterpolatedValue::wrapAngle(faceAngle.value);
        // The frames share a full circle evenly: with 16 frames an angle of 3.0 gives 7.64, so
        // frame 7. The upper limit catches an angle that rounds up to a full turn and would index
        // one past the end.
        const int32_t index = std::min(frames - 1, static_cast<int32_t>(static_cast<float>(frames) * a / kTwoPi));
        face.setSkin(faceSheet->skins[static_cast<size_t>(index)]);
    }
    if (wingFrame) {
        wings.setSkin(wingFrame);
    }
    // The sprites copy the body's transform after it is final for this tick; placed earlier they
    // would trail one tick behind.
    for (Renderable* sprite : {&face, &wings}) {
        sprite->position = position;
        sprite->rotation = rotation;
        sprite->scale = scale;
        sprite->onXformChanged();
    }
}

void Chicken::render()
{
    // The order sets the layers: wings behind the body, face in front of it.
    wings.render();
    Enemy::render();
    face.render();
}

void Chicken::local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed)
{
    // A killing hit gives no jump and no hit sound, as local_onDeath plays a sound of its own.
    if (killed) {
        return;
    }
    kickBack(knockBack, attacker, hitPosition, position, kChickenKnockBack);
    playGroupSoundAt(hitSoundGroup, hitPosition, voicePitch, voicePitch + 0.2f);
}

void Chicken::local_onDeath(GameObject* attacker)
{
    Enemy::local_onDeath(attacker);
    const V3 at = position;
    showEffect(&SessionScene::topEffectGroup, [&] {
        return ExplosionEmitter::createSmokeAndExplosion(4, at.x, at.y, at.z, 10, 50, 0, kTwoPi, 0.5f, 1.0f, 0,
                                                         0xFF808080, 0xFFFFFFFF, nullptr, nullptr, nullptr, 1.0, 2.0);
    });
    if (graphicsDetail() >= 1) {
        showEffect(&SessionScene::topEffectGroup, [&] {
            const float angle = randomFraction() * kTwoPi;
            return new FeatherParticle(3, at.x, at.y, at.z, angle, 25 + 25 * randomFraction());
        });
    }
    playGroupSoundAt(u"chickenDies", at, voicePitch, voicePitch + 0.2f);
}

float Chicken::drawEggSpeed() const
{
    // The lower end stays at 50 while the spread grows: up to 100 at progress 0 and up to 250 at
    // progress 1.
    return 50.0f + THEROLE->random.getF(50.0f + 150.0f * campaignPlace().progress);
}

void Chicken::playEggDrop(const V3& at, float minPitch, float maxPitch) const
{
    playNamedSoundAt(u"eggDrop", at, minPitch, maxPitch);
}

void Chicken::layEgg(const V3& from, float heading, float speed) const
{
    // The egg gets its start, heading and speed in the callback that addRegistered takes, not in
    // its constructor.
    addRegistered(SessionWorld::currentGroup(&SessionScene::enemyBulletGroup), new Egg5,
                  [&](Egg5& egg) { egg.launch(from, heading, speed, 1.0f, true); });
}

void Chicken::local_attack(const V3& from, int32_t)
{
    const float heading = dropHeading();
    const float speed = drawEggSpeed();
    // The egg starts 10 units ahead along its heading, scaled with the body, so a chicken of scale
    // 2 lays it 20 units out. The sound stays at the chicken.
    layEgg(from + V3(std::cos(heading), std::sin(heading), 0) * (kChickenEggOffset * bodyScale), heading, speed);
    playEggDrop(from, -0.25f, 0.25f);
}
