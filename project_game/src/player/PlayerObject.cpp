/*
 * Runs a player's ship on every peer: it follows the target its owner's controls give, recoils,
 * heats, crashes, dies and flies in again. Public calls go out as replicated calls, and the
 * matching local_ methods do the work. Each tick advances the state machine, lets the server block
 * settle target, heat and crashes, lets the client block place and animate the visual, and then
 * ticks the parts from the ship's new position. Owner, world and add-on group must exist before
 * most of this does anything, so a ship has to pass through local_construct or arrive by
 * replication first. The target, the recoil and the heat reserve are the state that the server and
 * client blocks share.
 */
#include "player/PlayerObject.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "appdata/GameIds.h"
#include "appdata/Global.h"
#include "base/CollisionCircle.h"
#include "base/EffectSupport.h"
#include "base/FieldReplication.h"
#include "base/GameSounds.h"
#include "base/LevelDirectory.h"
#include "base/ObjectRegistration.h"
#include "base/PlayerInfo.h"
#include "base/ReplicatedArguments.h"
#include "base/SessionRoot.h"
#include "base/SessionTexts.h"
#include "base/SessionWorld.h"
#include "base/Weapon.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/MathConstants.h"
#include "core/ObjectPacket.h"
#include "core/ResourceManager.h"
#include "effects/DebrisEmitter.h"
#include "effects/ExplosionEmitter.h"
#include "effects/ExplosionPartEmitter.h"
#include "effects/FloatingText.h"
#include "language/TextIds.h"
#include "media/Camera.h"
#include "media/Sound.h"
#include "net/ClientOnlyScope.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "objects/Addon.h"
#include "objects/InvulnerabilityRing.h"
#include "objects/PlayerDock.h"
#include "player/PlayerObjectCalls.h"
#include "player/SuperWeaponDefault.h"

VYR_REGISTER(PlayerObject, GameObject);

namespace {

// How far beyond the play rectangle the fly-in starts.
constexpr float kOuterMargin = 5.0f;
// Bank units per second. The bank runs from -1 to 1, so going from level to fully tilted takes 1 /
// 4 = 0.25 s.
constexpr float kBankRate = 4.0f;

// The quadrant of a heading in 0..2 pi: 1 around up, 2 around left, 3 around down, else 0.
int32_t quadrantOf(float heading)
{
    // The ranges are half open, so a diagonal belongs to exactly one quadrant: pi/4 gives 1 and 3
    // pi/4 gives 2. A heading outside 0..2 pi would fall through to 0, so callers wrap it first.
    if (heading >= kPi / 4 && heading < 3 * kPi / 4) {
        return 1;
    }
    if (heading >= 3 * kPi / 4 && heading < 5 * kPi / 4) {
        return 2;
    }
    if (heading >= 5 * kPi / 4 && heading < 7 * kPi / 4) {
        return 3;
    }
    return 0;
}

// The point where a ray from `from` along `direction` leaves the rectangle (the start when it is outside).
V3 exitPoint(const V3& from, const V3& direction, const WorldRect& rect)
{
    // The reach is the ray parameter at the nearest edge ahead. A zero component is skipped, which
    // avoids dividing by zero, and a direction of zero length leaves the reach at 0 and returns
    // the start. From (0, 0) along (1, 0) with the right edge at 100, only x counts and the reach
    // is 100.
    float reach = 0;
    bool bounded = false;
    const auto limit = [&](float p, float d, float low, float high) {
        if (d > 0) {
            reach = bounded ? std::min(reach, (high - p) / d) : (high - p) / d;
            bounded = true;
        } else if (d < 0) {
            reach = bounded ? std::min(reach, (low - p) / d) : (low - p) / d;
            bounded = true;
        }
    };
    limit(from.x, direction.x, rect.left, rect.right);
    limit(from.y, direction.y, rect.bottom, rect.top);
    // A negative reach means the start is already past the edge the ray heads for; raising it to 0
    // keeps the point from moving backwards.
    return from + direction * std::max(reach, 0.0f);
}

WorldRect grownRect(const WorldRect& rect, float margin)
{
    // The y axis points up here, so growing the rectangle raises top and lowers bottom.
    return {rect.left - margin, rect.top + margin, rect.right + margin, rect.bottom - margin};
}

// The docks' places beside the ship, the dock each must wait for (-1 none) and the unlockable switch that
// makes it usable (-1 always).
struct DockLayout {
    float x;
    float y;
    int32_t partner;
    int32_t unlockable;
};
// A partner is an index into this same table and must name an earlier entry, because
// local_construct builds the docks in order and looks the partner up among those already made.
// Entry 1 waits for 0, entry 3 for 2.
constexpr std::array<DockLayout, PlayerObject::kDocks> kDockLayout{{
    {-20, 50, -1, -1}, {-40, 90, 0, unlockables::kDockLeft}, {-20, -50, -1, -1},
    {-40, -90, 2, unlockables::kDockRight}, {-70, 25, -1, unlockables::kDockRearLeft},
    {-70, -25, -1, unlockables::kDockRearRight},
}};

} // namespace

int32_t PlayerObject::levelAfterDeath(int32_t level, bool bossWave)
{
    // The larger of the two results wins. Level 12 keeps max(7, 6) = 7, level 6 keeps max(2, 3) =
    // 3, and level 3 keeps max(-1, 1) = 1 because the halving rounds down. The half also stops the
    // result from going negative: level 0 stays 0, or becomes 2 in a boss wave.
    const int32_t lost = level <= 10 ? 4 : 5;
    const int32_t kept = std::max(level - lost, level / 2);
    return bossWave ? std::max(kept, 2) : kept;
}

PlayerObject::PlayerObject()
{
    networkPredictor.setSkin(findFrame(u"networkPredictor:0"));
    networkPredictor.color = 0x8080FF00;
}

// Each of these only packs its arguments into a replicated call; the local_ method of the same
// name holds the effect. Code that must take effect on all peers goes through these, not through
// the local_ methods.
void PlayerObject::construct(PlayerInfo* owner) { RPCPlayerObjectConstruct(this, owner).invoke(); }
void PlayerObject::setPosition(const V3& at, bool still) { RPCPlayerObjectSetPosition(this, at, still).invoke(); }
void PlayerObject::placeAt(const V3& at) { RPCPlayerObjectPlaceAt(this, at).invoke(); }
void PlayerObject::kick(float offset, float rate) { RPCPlayerObjectKick(this, offset, rate).invoke(); }
void PlayerObject::setHeatReserve(float value) { RPCPlayerObjectSetHeatReserve(this, value).invoke(); }
void PlayerObject::setOverheated(bool flag) { RPCPlayerObjectSetOverheated(this, flag).invoke(); }
void PlayerObject::installWeapon(int32_t type, int32_t level) { RPCPlayerObjectInstallWeapon(this, type, level).invoke(); }
void PlayerObject::giveInvulnerability(float seconds) { RPCPlayerObjectGiveInvulnerability(this, seconds).invoke(); }

void PlayerObject::local_construct(PlayerInfo* owner)
{
    // A peer's call that names no player is dropped: the ship is set up for a player.
    if (!owner) {
        return;
    }
    // The owner link comes first, since the guards in the other methods treat a ship without an
    // owner as not set up.
    setPlayerOwner(owner);
    owner->ship.set(this);
    superWeapon.set(
        createRegistered<SuperWeaponDefault>(this, [owner](SuperWeaponDefault& made) { made.setOwner(owner); }));
    // Two separate plain nodes, both direct children of the ship. Reading in netReplicate refuses
    // a ship whose containers are shared or belong to something else.
    for (ObjectLink* group : {&addons, &docks}) {
        auto* node = new VyrBase;
        registerNewObject(node);
        local_addChild(node);
        group->set(node);
    }
    // This must be the first circle added: serverTick checks that the head of the circle list
    // collects pick-ups. The circles stay off until enterFlyIn switches them on.
    addCollisionCircle(V3(), kCollectorRadius)->setCollectsPickups(true);
    setCirclesEnabled(false);
    std::array<PlayerDock*, kDocks> made{};
    for (size_t i = 0; i < kDocks; ++i) {
        const DockLayout& place = kDockLayout[i];
        PlayerDock* partner = place.partner >= 0 ? made[static_cast<size_t>(place.partner)] : nullptr;
        auto* dock = createRegistered<PlayerDock>(docks.get(), [&](PlayerDock& built) {
            built.construct(1, owner, partner, V3(place.x, place.y, 0));
        });
        const SessionWorld* world = SessionWorld::current();
        // Without a current world there is nothing to ask, and the dock is left unlocked.
        if (place.unlockable >= 0 && world && !world->isUnlocked(place.unlockable)) {
            dock->setLocked(true);
        }
        made[i] = dock;
    }
    // Starts the cycle: waiting leads to the fly-in, and the fly-in to alive.
    local_gotoState(STATE_WAITING, 0);
}

void PlayerObject::local_setPosition(const V3& at, bool still)
{
    // A ship that was never set up has no player to steer it: a peer's call on it changes nothing.
    if (!playerOwner.get()) {
        return;
    }
    if (!isLocalPlayersShip()) {
        // For another player's ship the step between two received targets stands in for the
        // controls' movement; updateBank reads its sign to tilt the ship.
        getPlayerOwner()->controls.delayedMove = at - target;
        // From one received target to the next in one network frame.
        if (THEROLE->sendPeriod > 0) {
            // Progress runs from 0 to 1, so the speed is the inverse of the send period: 0.05 s
            // between sends gives 20 per second. A period of 0 keeps the earlier speed instead of
            // dividing by zero.
            remoteTarget.speed = static_cast<float>(1 / THEROLE->sendPeriod);
        }
        // Starts from the value shown now, not from the previous target, so a packet that arrives
        // early does not make the ship jump.
        remoteTarget.start = remoteTarget.value;
        remoteTarget.target = at;
        remoteTarget.progress = 0;
        return;
    }
    // During playback clientTick does not read the controls for this ship, so the recorded target
    // has to be taken here.
    if (THEROLE->gameType == NetHost::GAME_PLAYBACK || still) {
        target = at;
    }
}

void PlayerObject::local_placeAt(const V3& at)
{
    // Start, value and end are all set to the same point; otherwise the next remoteTarget tick
    // would slide a remote ship over from its old place.
    target = at;
    remoteTarget.value = remoteTarget.start = remoteTarget.target = at;
    remoteTarget.progress = 0;
}

void PlayerObject::local_kick(float offset, float rate)
{
    // Magnitudes are compared, so direction does not matter. The fly-in is itself a large recoil:
    // without this test a small kick of -5 during it would replace an offset of -170 and the ship
    // would jump to its target.
    if (std::fabs(recoil.value) > std::fabs(offset)) {
        return;
    }
    recoil.setValue(offset);
    recoil.setTarget(0, rate);
}

void PlayerObject::local_setHeatReserve(float value)
{
    // Stored as an integer in millionths, so 0.5 becomes 500000.
    heatReserve = static_cast<int32_t>(std::clamp(value, 0.0f, 1.0f) * kFullReserve);
}

void PlayerObject::local_setOverheated(bool flag)
{
    overheated = flag ? 1 : 0;
    if (flag) {
        whereShown([this] { showOverheat(); });
    }
}

void PlayerObject::showOverheat() const
{
    SessionWorld* world = SessionWorld::current();
    if (!world) {
        return;
    }
    // "OVERHEAT!" rises from just above the ship for 1.5 s, keeping its size on screen like the speech bubble.
    constexpr float kAbove = 20.0f;
    constexpr float kRise = 64.0f;
    constexpr double kShown = 1.5;
    auto* warning = new FloatingText(global ? global->fontSmallOutline : nullptr, position.x, position.y + kAbove,
                                     position.z, sessionText(TXT_OVERHEAT), 0xFFFF8000, 0, kRise, 0, kShown);
    warning->setScaleXY(PlayerInfo::unitsPerPixel(*world));
    world->topEffectGroup->addChild(warning);
    playSoundAt(FIND_RESOURCE(Sound, u"overheat"), position, 0, 0);
}

void PlayerObject::local_installWeapon(int32_t type, int32_t level)
{
    if (!playerOwner.get() || !SessionWorld::current()) {
        return;
    }
    // In games played at one machine this also lifts the reduced level that enterDying passes in.
    if (NetHost::isPlayedAtOneMachine(THEROLE->gameType)) {
        level = std::max(level, Weapon::minimumLevel());
    }
    // These starting values match no installed weapon, so a first weapon counts as a change in the
    // tally below.
    int32_t oldType = Weapon::NONE;
    int32_t oldLevel = -1;
    if (Weapon* old = getWeapon()) {
        oldType = old->type;
        oldLevel = old->getPowerLevel();
        // The link is cleared before the weapon is destroyed, so it never refers to a destroyed
        // object.
        weapon.set(nullptr);
        old->destroy();
    }
    PlayerInfo* owner = getPlayerOwner();
    // The level is set after the post-replication hooks, before the weapon joins the ship.
    weapon.set(addRegistered(
        this, Weapon::createByType(type), [owner](Weapon& fresh) { fresh.install(owner); },
        [level](Weapon& fresh) { fresh.setPowerLevel(level); }));
    // If the ship was overheated, the full reserve also lets the server's next watchHeat clear the
    // flag.
    setHeatReserve(1.0f);
    // The mission's tally counts each weapon (or level) a solo player takes up.
    ServerOnlyScope scope;
    if (!scope.skip && THEROLE->gameType == NetHost::GAME_LOCAL && (type != oldType || level != oldLevel)) {
        SessionWorld::current()->weaponInstalled(type);
    }
}

void PlayerObject::local_giveInvulnerability(float seconds)
{
    if (!playerOwner.get() || !addons.get()) {
        return;
    }
    createRegistered<InvulnerabilityRing>(addons.get(),
                                          [&](InvulnerabilityRing& ring) { ring.start(getPlayerOwner(), seconds); });
}

PlayerObject* PlayerObject::shipOf(const PlayerInfo* player)
{
    // The cast is unchecked: it relies on the record's ship link holding a PlayerObject, as
    // local_construct sets it.
    return player ? static_cast<PlayerObject*>(player->getShip()) : nullptr;
}

Weapon* PlayerObject::getWeapon() const { return static_cast<Weapon*>(weapon.get()); }

bool PlayerObject::isInvulnerable() const
{
    VyrBase* group = addons.get();
    if (!group) {
        return false;
    }
    for (BasicLink* child = group->firstChild; child; child = child->next) {
        // The group is a plain node, so the child's class is tested. An add-on already marked for
        // deletion no longer protects, even while it is still in the list.
        auto* addon = dynamic_cast<Addon*>(child);
        if (addon && !addon->bPendingDelete && addon->givesInvulnerability) {
            return true;
        }
    }
    return false;
}

CollisionCircle* PlayerObject::getPrimaryCircle() const
{
    for (BasicLink* child = collisionCircles.firstChild; child; child = child->next) {
        auto* circle = static_cast<CollisionCircle*>(child);
        if (circle->collectsPickups) {
            return circle;
        }
    }
    return nullptr;
}

void PlayerObject::setCirclesEnabled(bool flag)
{
    // Covers the pick-up collector as well as any other circle. They are off from construction to
    // the first fly-in and again from a death to the next one.
    for (BasicLink* child = collisionCircles.firstChild; child; child = child->next) {
        static_cast<CollisionCircle*>(child)->setEnabled(flag);
    }
}

bool PlayerObject::isLocalPlayersShip() const
{
    if (!THEROLE || !THEROLE->isClient() || !playerOwner.get()) {
        return false;
    }
    const SessionRoot* root = SessionRoot::current();
    return root && root->findLocalPlayerInfo() == getPlayerOwner();
}

V3 PlayerObject::clampedToPlayRect(const V3& p) const { return SessionWorld::current()->keptInPlay(p); }

void PlayerObject::placeShip()
{
    // The heading is set before the position because the recoil runs along the direction it gives.
    // With direction (1, 0) and a recoil of -5, the ship stands 5 units left of its target.
    setHeading(SessionWorld::current()->starfieldDirection.value);
    position = target + direction * recoil.value;
    rotation.z = heading;
    onXformChanged();
}

void PlayerObject::tick(double time, double dt)
{
    // The state advances before the guard; everything below it needs both a world and an owner.
    tickState(time, dt);
    if (!SessionWorld::current() || !playerOwner.get()) {
        return;
    }
    {
        ServerOnlyScope scope;
        if (!scope.skip) {
            serverTick(VYR_SITE);
        }
    }
    {
        ClientOnlyScope scope;
        if (!scope.skip) {
            clientTick(time, dt);
        }
    }
    recoil.tick(time, dt);
    // Runs on every peer, outside both scopes, so the reserve recovers smoothly between the
    // server's replicated values.
    cool(dt);
    // The parts follow the ship placed in this frame: a shot leaves from where the ship stands now.
    tickPart(addons.get(), time, dt);
    updateDocks();
    for (VyrBase* part : {docks.get(), weapon.get(), superWeapon.get()}) {
        tickPart(part, time, dt);
    }
}

void PlayerObject::tickPart(VyrBase* part, double time, double dt)
{
    if (part) {
        part->tick(time, dt);
    }
}

void PlayerObject::serverTick(const CodeSite& tick)
{
    PlayerInfo* owner = getPlayerOwner();
    // The server clamps the requested target itself, so the ship's target stays inside the play
    // rectangle whatever input arrives. The ship is placed before the crash checks because they
    // test its position.
    target = clampedToPlayRect(owner->inputTarget);
    placeShip();
    if (THEROLE && THEROLE->bNetworkFrame) {
        setPosition(target, owner->targetStill);
    }
    watchHeat();
    // Expects the circle that local_construct adds to be at the head of the list; a mismatch is
    // reported under the calling tick's site.
    CollisionCircle* primary = static_cast<CollisionCircle*>(collisionCircles.firstChild);
    if (!primary->collectsPickups) {
        failedCheck("primary->bPrimary", tick);
    }
    if (state == STATE_ALIVE && !isInvulnerable()) {
        checkCrashCollisions();
        checkTerrainCollisions();
    }
    // A player without lives rejoins by pressing fire during a wave: the waiting state leads on to
    // the fly-in.
    if (state == STATE_OUT && SessionWorld::current()->sessionState() == session::STATE_WAVE_IN_PROGRESS &&
        owner->buttons[PlayerInfo::BUTTON_FIRE].pressed) {
        local_gotoState(STATE_WAITING, 0);
    }
}

void PlayerObject::checkTerrainCollisions()
{
    VYR_CHECK(THEROLE->isServer());
    const LevelDirectory* level = LevelDirectory::current();
    // Only the ship's centre point is tested against the terrain, not the outline of its circles.
    if (!level || !level->isTerrainAt(position)) {
        return;
    }
    // Every switched-on circle of the ship crashes into the rock; the first crash ends the ship.
    for (BasicLink* child = collisionCircles.firstChild; child; child = child->next) {
        auto* circle = static_cast<CollisionCircle*>(child);
        if (circle->enabled) {
            // A null second circle stands for terrain: local_onCrash then damages the ship alone,
            // at this circle's centre.
            onCrash(circle, nullptr);
        }
    }
}

void PlayerObject::watchHeat()
{
    // Between empty and full the flag keeps its value, so an overheated weapon does not recover at
    // the first bit of reserve. At the default rate of 350000 per second, an emptied reserve that
    // is not drained further needs about 2.9 s to fill.
    if (!overheated && heatReserve <= 0) {
        setOverheated(true);
    } else if (overheated && heatReserve >= kFullReserve) {
        setHeatReserve(1.0f);
        setOverheated(false);
    }
}

void PlayerObject::cool(double dt)
{
    // A reserve of 500000 after 0.1 s at rate 350000 becomes 0.5 + 0.035, about 535000. The cap at
    // 1.0 converts back to exactly kFullReserve, the value watchHeat waits for.
    const double reserve = std::min(static_cast<double>(heatReserve) / kFullReserve +
                                        static_cast<double>(coolingRate) / kFullReserve * dt,
                                    1.0);
    heatReserve = static_cast<int32_t>(reserve * kFullReserve);
}

void PlayerObject::clientTick(double time, double dt)
{
    PlayerInfo* owner = getPlayerOwner();
    // The player's own ship follows the delayed controls, while the predictor marks the undelayed
    // target. Other ships glide between received targets instead.
    if (isLocalPlayersShip()) {
        if (THEROLE->gameType != NetHost::GAME_PLAYBACK) {
            target = clampedToPlayRect(owner->controls.delayedTarget);
        }
        networkPredictor.setPosition(owner->controls.target);
    } else {
        remoteTarget.tick(time, dt);
        target = remoteTarget.value;
    }
    placeShip();
    updateBank(dt);
    updateExhaust();
    // The visual is a separate object with its own transform, so it copies the pose after
    // placeShip and after bank and exhaust are set, and only then ticks.
    visual.position = position;
    visual.rotation = rotation;
    visual.onXformChanged();
    visual.tick(time, dt);
    placeSpeechBubble(time, dt);
}

void PlayerObject::placeSpeechBubble(double time, double dt)
{
    const SessionWorld* world = SessionWorld::current();
    if (!speechBubble || !world) {
        return;
    }
    constexpr float kOffset = 10.0f;
    const float unitsPerPixel = PlayerInfo::unitsPerPixel(*world);
    V3 corner = position + V3(kOffset, kOffset, 0);
    if (const Camera* camera = world->scene ? world->scene->camera : nullptr) {
        // The bubble grows right and up from its lower-left corner: near an edge of the view, or under a panel of
        // the HUD, it moves in to show whole, its text with it.
        const Camera::Rect view = camera->getVisibleRect(corner.z);
        const Skin& panel = *speechBubble->pSkin;
        const float width = panel.width * unitsPerPixel;
        const float height = panel.height * unitsPerPixel;
        // With the view's right edge at 400 and a bubble 100 wide, a corner at 350 moves to 300.
        // The left and bottom limits are applied last, so a bubble larger than the view keeps its
        // lower-left corner visible.
        corner.x = std::max(std::min(corner.x, view.right - width), view.left);
        corner.y = std::max(std::min(corner.y, view.top - height), view.bottom);
        corner = world->keptClearOfHud(corner, width, height);
    }
    speechBubble->position = corner;
    speechBubble->setScaleXY(unitsPerPixel);
    speechBubble->tick(time, dt);
}

void PlayerObject::showSpeech(int32_t textId, const std::u16string& text, double seconds)
{
    RPCPlayerObjectShowSpeech(this, textId, text, static_cast<float>(seconds)).invoke();
}

void PlayerObject::local_showSpeech(int32_t textId, const std::u16string& text, float seconds)
{
    // A world made without the program's fonts and images has no bubble to show.
    if (!global || !global->fontSmall) {
        return;
    }
    if (!speechBubble) {
        speechBubble = std::make_unique<SpeechBubble>(0, false);
        // The ship owns the bubble through a unique_ptr and reuses it, so the bubble must not
        // remove itself when its text runs out.
        speechBubble->bRemoveWhenDone = false;
    }
    // An id of 1 or more is looked up in the texts of the peer that shows it; otherwise the text
    // sent along is used as it is.
    speechBubble->setText(0.0f, textId >= 1 ? sessionText(textId) : text, seconds);
    playSound(FIND_RESOURCE(Sound, u"speechBeep"), 1.0f);
}

void PlayerObject::showPaintColours(const std::array<uint32_t, SpaceshipVisual::kColours>& colours)
{
    visual.setPaintColours(colours);
}

void PlayerObject::showPaintjob(int32_t fuselage, int32_t pods, int32_t wing)
{
    visual.setPaintjob(fuselage, pods, wing);
}

void PlayerObject::updateBank(double dt)
{
    const V3& move = getPlayerOwner()->controls.delayedMove;
    // Picks the sideways part of the movement, positive towards the ship's right. Heading right
    // (quadrant 0) and moving down gives -move.y > 0; heading up (quadrant 1) and moving right
    // gives move.x > 0.
    const std::array<float, 4> inputs{-move.y, move.x, move.y, -move.x};
    const float v = inputs[static_cast<size_t>(quadrantOf(InterpolatedValue::wrapAngle(heading)))];
    const float step = kBankRate * static_cast<float>(dt);
    if (v > 0) {
        bank += step;
    } else if (v < 0) {
        bank -= step;
    } else {
        // Without sideways movement the bank returns to level and stops there: with a step of
        // 0.064, a bank of 0.03 becomes 0 rather than swinging to the other side.
        bank = bank > 0 ? std::max(bank - step, 0.0f) : std::min(bank + step, 0.0f);
    }
    bank = std::clamp(bank, -1.0f, 1.0f);
    visual.setBank(bank, SpaceshipVisual::BANK_PLAY);
}

void PlayerObject::updateExhaust()
{
    // The flame grows up to eight times as long as the background blends into hyperspace.
    const float flight = 1.0f + 7.0f * SessionWorld::current()->hyperspaceShare();
    const float* velocity = getPlayerOwner()->controls.delayedVelocity;
    const float sx = velocity[0];
    const float sy = velocity[1];
    // One entry per quadrant: sideways speed lengthens the flame, forward speed lengthens it and
    // backward speed shortens it. Heading right outside hyperspace, sx = 1 gives 1.5 and sx = -1
    // gives 0.5; full hyperspace raises the base from 1 to 8.
    const std::array<float, 4> powers{flight + 0.5f * std::fabs(sy) + 0.5f * sx,
                                      flight + 0.5f * std::fabs(sx) + 0.5f * sy,
                                      flight + 0.5f * std::fabs(sy) - 0.5f * sx,
                                      flight + 0.5f * std::fabs(sx) - 0.5f * sy};
    visual.setExhaustMode(powers[static_cast<size_t>(quadrantOf(InterpolatedValue::wrapAngle(heading)))]);
}

void PlayerObject::local_onStateChange()
{
    // Alive has no entry work, because enterFlyIn has already set up the circles, heat and
    // invulnerability.
    switch (state) {
    case STATE_WAITING:
        local_gotoState(STATE_FLYIN, 1.0);
        deleteAddons();
        break;
    case STATE_FLYIN:
        enterFlyIn();
        break;
    case STATE_DYING:
        enterDying();
        break;
    case STATE_OUT:
        enterOut();
        break;
    default:
        break;
    }
}

V3 PlayerObject::entryPoint(float& distance) const
{
    // Take heading 0, target (0, 0), a play rectangle whose left edge is -400 and a view of 800 by
    // 600 centred on 0. Going back from the target, a is (-405, 0). The half diagonal is 500, a
    // quarter of it 125, so b is (-280, 0). The view's edge c is (-400, 0), and the distance is
    // 120.
    const V3 back = V3::fromAngle(heading + kPi);
    const WorldRect& visible = SessionWorld::current()->visibleRect;
    const V3 a = exitPoint(target, back, grownRect(SessionWorld::current()->playRect, kOuterMargin));
    const float halfDiagonal = std::hypot((visible.right - visible.left) / 2, (visible.top - visible.bottom) / 2);
    const V3 b = a + direction * (halfDiagonal / 4);
    const V3 c = exitPoint(target, back, visible);
    distance = (c - b).length();
    return b;
}

void PlayerObject::enterFlyIn()
{
    visual.exhaust.randomizeParticles();
    float distance = 0;
    const V3 entry = entryPoint(distance);
    placeAt(entry);
    // The fly-in is a recoil that dies away: the ship is placed at the entry point but pushed back
    // by the distance plus 50. A distance of 120 gives -170, which starts it 50 units outside the
    // view and brings it forward as the recoil returns to 0.
    kick(-(distance + 50), 1.0f);
    setHeatReserve(1.0f);
    // The ring starts with the fly-in, not at its end, so part of its 3 s is spent before the ship
    // is alive and can crash.
    giveInvulnerability(kFlyInInvulnerability);
    setCirclesEnabled(true);
    local_gotoState(STATE_ALIVE, 1.0);
}

void PlayerObject::enterDying()
{
    deleteAddons();
    forEachPart<PlayerDock>(docks, [](PlayerDock& dock) { dock.dock(nullptr); });
    setCirclesEnabled(false);
    if (Weapon* installed = getWeapon()) {
        // The same weapon type is built anew at the reduced level, so the ship also comes back
        // with a full heat reserve.
        installWeapon(installed->type, levelAfterDeath(installed->getPowerLevel(), SessionWorld::current()->isBossWave()));
    }
    PlayerInfo* owner = getPlayerOwner();
    owner->setLives(owner->lives - 1);
    SessionWorld::current()->lifeLost();
    // Read only after the life has been taken off. In a local game a player who is out gets no
    // next state here, and render draws nothing while the ship is dying.
    if (!owner->outOfGame) {
        local_gotoState(STATE_WAITING, 1.0);
    } else if (THEROLE->gameType != NetHost::GAME_LOCAL) {
        local_gotoState(STATE_OUT, 1.0);
    }
}

void PlayerObject::enterOut()
{
    // During a wave the player learns how to play along without lives.
    SessionWorld* world = SessionWorld::current();
    if (world->sessionState() == session::STATE_WAVE_IN_PROGRESS) {
        world->setMessageForPlayer(getPlayerOwner()->connectionId, 9, TXT_TIPZOMBIE, 10.0, u"");
    }
}

int32_t PlayerObject::takeDamage(GameObject*, int32_t damage, int32_t, bool, const V3&, CollisionCircle*)
{
    // Any hit on a vulnerable ship kills, whatever the amount. The 0 tells the caller that nothing
    // was taken.
    if (state != STATE_ALIVE || isInvulnerable()) {
        return 0;
    }
    local_gotoState(STATE_DYING, 0);
    showDeath();
    return damage;
}

void PlayerObject::showDeath() const
{
    whereShown([this] {
        VyrBase* group = SessionWorld::current()->topEffectGroup;
        // At the lowest detail the death is a smaller explosion, without debris or sparks.
        const bool detailed = graphicsDetail() >= 1;
        group->addChild(new ExplosionEmitter(findSheet(u"debrisPanel"), detailed ? 5 : 2, position.x, position.y,
                                             position.z, 0, 2 * kPi, 100, 300, 0.5f, 1.0f, 0x80808080, 0x00404040,
                                             0xC0FFFF00, 0x00FF0000, 0xFFFFFFFF, 0x00FF8000, 1.0, 0));
        if (detailed) {
            group->addChild(new DebrisEmitter(2, 10, position.x, position.y, position.z, 0, 2 * kPi, 100, 400, 0.5f,
                                              1.0f, true, 1.0, 0));
            group->addChild(new ExplosionPartEmitter(findFrame(u"sparkB:0"), 10, position.x, position.y, position.z, 0,
                                                     2 * kPi, 200, 600, 4, 8, 1.5));
        }
        playSoundAt(FIND_RESOURCE(Sound, u"explosionPlayer"), position, 0, 0);
        SessionWorld::current()->local_setBackgroundTransition(0.05f, 1.5f);
    });
}

void PlayerObject::onCrash(CollisionCircle* own, CollisionCircle* other)
{
    RPCPlayerObjectOnCrash(this, own, other).invoke();
}

void PlayerObject::local_onCrash(CollisionCircle* own, CollisionCircle* other)
{
    // A peer's call may name neither circle: the crash then happens where the ship is.
    const V3 at = other ? other->centre : own ? own->centre : position;
    takeDamage(other ? other->host.get() : nullptr, kCrashDamage, 1, false, at, own);
    if (other && other->host) {
        other->host->takeDamage(this, kCrashDamage, 1, false, position, other);
    }
}

void PlayerObject::updateDocks()
{
    // Passing false outside the alive state keeps docks from lighting up for a ship that cannot
    // collect.
    PlayerDock::lightFor(docks, state == STATE_ALIVE);
}

void PlayerObject::renderAddons(bool drawnAfterShip)
{
    forEachPart<Addon>(addons, [drawnAfterShip](Addon& addon) {
        // The two calls in render pass false and then true, so each add-on is drawn exactly once,
        // below or above the ship.
        if (addon.drawnByShip == drawnAfterShip) {
            addon.render();
        }
    });
}

void PlayerObject::deleteAddons()
{
    if (VyrBase* group = addons.get()) {
        // Only the children go; the group node stays, since the next ring is added to it and
        // render needs it.
        group->local_deleteChildren();
    }
}

void PlayerObject::render()
{
    if ((state != STATE_FLYIN && state != STATE_ALIVE) || !addons.get()) {
        return;
    }
    {
        ClientOnlyScope scope;
        if (!scope.skip && docks.get()) {
            docks.get()->render();
        }
    }
    Renderable::render();
    // In an internet game the ship trails its player's input, so the own ship's undelayed target
    // is drawn too.
    if (THEROLE && THEROLE->gameType == NetHost::GAME_INTERNET && isLocalPlayersShip()) {
        networkPredictor.render();
    }
    renderAddons(false);
    for (VyrBase* part : {weapon.get(), superWeapon.get()}) {
        if (part) {
            part->render();
        }
    }
    visual.render();
    renderAddons(true);
    ClientOnlyScope scope;
    if (!scope.skip && speechBubble) {
        speechBubble->render();
    }
}

void PlayerObject::netReplicate(Packet& packet)
{
    GameObject::netReplicate(packet);
    carryState(packet, *this);
    // Pointers read from a packet wait in this array and reach the links only at the end, so a
    // failed packet leaves the links as they were. Reading and writing share the field order
    // below, which therefore has to match on all peers.
    VyrBase* parts[] = {addons.get(), docks.get(), weapon.get(), superWeapon.get()};
    packet.doPointer2(parts[0], &VyrBase::classRecord);
    packet.doPointer2(parts[1], &VyrBase::classRecord);
    packet.doPointer2(parts[2], &Weapon::classRecord);
    packet.doPointer2(parts[3], &SuperWeapon::classRecord);
    if (!packet.bWriting) {
        // The containers are the ship's own plain nodes (its base part, read first, adopts them), one each.
        requirePlainNode(packet, parts[0]);
        requirePlainNode(packet, parts[1]);
        const bool own = (!parts[0] || parts[0]->getParent() == this) && (!parts[1] || parts[1]->getParent() == this);
        // One node in both roles would let deleteAddons delete the docks as well.
        if (!own || (parts[0] && parts[0] == parts[1])) {
            packet.fail(u"the ship's add-ons and docks must be two nodes of its own");
        }
    }
    ReplicatedArguments::carryPlanar(packet, target);
    packet.doPackedInt(heatReserve);
    packet.doPackedInt(coolingRate);
    packet.doPackedInt(overheated);
    visual.netReplicate(packet);
    if (!packet.bWriting && !packet.failed()) {
        addons.set(parts[0]);
        docks.set(parts[1]);
        weapon.set(parts[2]);
        superWeapon.set(parts[3]);
    }
}

void PlayerObject::netPostReplicate()
{
    if (SessionWorld* world = SessionWorld::current()) {
        listCollisionCircles(world->playerCircles);
    }
    visual.loadClassicSprites();
    // The smooth target does not travel in the packet, so it is seeded from the target just read.
    local_placeAt(target);
    visual.netPostReplicate();
}

std::function<void()> PlayerObject::serializeSavedGame(int32_t kind, ObjectPacket& packet)
{
    packet.doObjectRef(this);
    Weapon* installed = getWeapon();
    // A ship without a weapon is saved as a HYPERGUN at level 0, so the type always falls within
    // the range that reading accepts.
    int32_t type = installed ? installed->type : Weapon::HYPERGUN;
    // The level is saved within what reading accepts, so the saved game stays readable.
    int32_t level = installed ? std::clamp(installed->getPowerLevel(), 0, kMostSavedLevel) : 0;
    packet.doPackedIntIn(type, 0, Weapon::NONE - 1);
    packet.doPackedIntIn(level, 0, kMostSavedLevel);
    int32_t& savedLevel = global->profileManager.getCurrentProfile().savedWeaponLevel;
    if (packet.bWriting) {
        savedLevel = level;
    }
    std::vector<std::function<void()>> dockChanges;
    // Docks are carried in the group's order, without an index, so reading needs the same docks in
    // the same order as writing.
    forEachPart<PlayerDock>(docks, [&](PlayerDock& dock) { dockChanges.push_back(dock.serializeSavedGame(kind, packet)); });
    if (packet.bWriting || packet.failed()) {
        return {};
    }
    // Nothing changes until the returned function runs, and the ship must still exist then. The
    // level is fixed now: for kind 0, a saved level of 20 with 12 in the profile installs 12.
    return [this, type, level = kind == 0 ? std::min(level, savedLevel) : level, dockChanges] {
        installWeapon(type, level);
        for (const std::function<void()>& dockChange : dockChanges) {
            dockChange();
        }
    };
}
