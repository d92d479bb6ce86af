/*
 * Drives an enemy from construction to death. Changes such as attacks, damage and death go through
 * a pair: a plain method invokes a replicated call, and its local_ body does the work. A tick
 * reports the enemy to the session's census, then, under a server scope, lets secondary enemies
 * vanish, fires bursts and offers a key. takeDamage scales a hit, lowers the health and raises the
 * damage and death calls; the death body releases the carried pick-ups and credits the killer.
 * Construction has to come first, since it makes the navigator and the node that holds the
 * pick-ups.
 */
#include "objects/Enemy.h"

#include <algorithm>

#include "appdata/GameIds.h"
#include "appdata/Global.h"
#include "base/CollisionCircle.h"
#include "base/DebugDrawing.h"
#include "base/EffectSupport.h"
#include "base/FieldReplication.h"
#include "base/GameSounds.h"
#include "base/ObjectRegistration.h"
#include "base/PlayerInfo.h"
#include "base/RegistrationLabel.h"
#include "base/SessionWorld.h"
#include "base/VisibilityRefresh.h"
#include "core/ChildIterator.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "core/RandomSeed.h"
#include "core/RunOptions.h"
#include "core/TextUtils.h"
#include "effects/FloatingText.h"
#include "effects/ShowEffect.h"
#include "media/FontQuad.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "objects/CarriedRoll.h"
#include "objects/CollectibleCoin.h"
#include "objects/CollectibleFood.h"
#include "objects/CollectibleGift.h"
#include "objects/CollectibleKey.h"
#include "objects/CollectiblePowerup.h"
#include "objects/EnemyCalls.h"
#include "objects/EnemyGroup.h"
#include "objects/GiftWeapon.h"
#include "objects/KeyGlow.h"
#include "objects/Navigator.h"
#include "objects/SessionPlayers.h"

VYR_REGISTER(Enemy, GameObject);

namespace {
constexpr float kParkedY = -4096.0f;
constexpr float kResisted = 0.85f;
constexpr float kWeak = 1.25f;
constexpr float kPerExtraPlayer = 0.3f;
constexpr float kDamageBonus = 1.2f;
constexpr double kFirstIntervalFactor = 1.25;

// The games played at one machine, where the black paint job's damage bonus applies.
bool isLocalGame() { return THEROLE && NetHost::isPlayedAtOneMachine(THEROLE->gameType); }
}

Enemy::Enemy() : group(this), keyGlow(this)
{
    // Starts at y -4096 and stays there until something places it.
    position = V3(0, kParkedY, 0);
    // While debugging, an enemy that draws nothing of its own still shows where it is.
    if (isDebugDrawing()) {
        setSkin(findFrame(u"debugGroup:0"));
    }
}

// Ignores null and anything the container cannot adopt, so netReplicate can pass on references
// that came in empty.
void Enemy::own(VyrBase* object)
{
    if (object && ownedObjects.canAdopt(object)) {
        ownedObjects.addChild(object);
    }
}

Navigator* Enemy::getNavigator() const { return navigator; }

void Enemy::construct() { RPCEnemyConstruct(this).invoke(); }

void Enemy::local_construct()
{
    const RegistrationLabel label(VYR_SITE);
    navigator = new Navigator;
    registerNewObject(navigator);
    own(navigator);
    // The navigator is made here and does not arrive in a packet, so the hooks that follow
    // replication are called by hand, once its host is set.
    navigator->setHost(this);
    navigator->local_netPostReplicate();
    navigator->local_netPostReplicateLate();
    carried = new VyrBase;
    registerNewObject(carried);
    own(carried);
    // An enemy left out of the statistics gets a null session here, so no counter moves; the
    // health, damage and kill counts use the same pattern.
    if (SessionWorld* world = countsForStatistics ? SessionWorld::current() : nullptr) {
        world->enemySpawned();
    }
}

void Enemy::setHealth(int32_t newHealth, int32_t contribution)
{
    RPCEnemySetHealth(this, newHealth, contribution).invoke();
}

void Enemy::local_setHealth(int32_t newHealth, int32_t contribution)
{
    health = newHealth;
    if (SessionWorld* world = countsForStatistics ? SessionWorld::current() : nullptr) {
        // A call with (500, -1) adds 500 to the total, while (500, 0) gives the enemy 500 health
        // and adds nothing.
        world->enemyHealthAdded(contribution < 0 ? newHealth : contribution);
    }
}

void Enemy::setSecondary() { RPCEnemySetSecondary(this).invoke(); }

// Clears the primary flag as well, so that the census does not see the enemy as both kinds.
void Enemy::local_setSecondary()
{
    isPrimary = false;
    isSecondary = true;
}

void Enemy::tick(double time, double dt)
{
    takeCensus();
    {
        ServerOnlyScope scope;
        if (!scope.skip) {
            server_vanishWhenAlone();
            // Vanishing sets the deletion flag at once, so an enemy that has just vanished does
            // not fire in the same tick.
            if (!bPendingDelete) {
                server_attack(time);
            }
            server_offerKey();
        }
    }
    // The glow is an object of its own in another group, so it has to be moved along with the
    // enemy on each tick.
    if (auto* glow = static_cast<KeyGlow*>(keyGlow.get())) {
        glow->position = position;
        glow->onXformChanged();
    }
    VyrBase::tick(time, dt);
}

// Enemy::tick does not call this; a subclass that follows its navigator has to. The navigator is
// ticked first, so the position copied is that of this tick.
void Enemy::moveByNavigator(double time, double dt, bool takeAngle, float angleOffset)
{
    if (!navigator) {
        return;
    }
    navigator->tick(time, dt);
    position = navigator->position;
    if (takeAngle) {
        rotation.z = navigator->angle + angleOffset;
    }
    onXformChanged();
}

void Enemy::takeCensus()
{
    SessionWorld* world = SessionWorld::current();
    if (!world) {
        return;
    }
    world->enemyTicked(isPrimary, isSecondary);
}

void Enemy::server_vanishWhenAlone()
{
    const SessionWorld* world = SessionWorld::current();
    // Both tests are needed: a gap of 2 seconds or less between primary enemies leaves the
    // secondary ones in place. This way out does not pass through onDeath, so it brings no points,
    // kill or pick-ups.
    if (isSecondary && world && world->primaryEnemyCount == 0 && world->timeWithoutPrimaries > kSecondaryGrace) {
        vanish();
        bPendingDelete = true;
    }
}

// Scales a 16-bit fraction onto the interval. With a minimum of 2 and a maximum of 4, a draw of
// 32768 gives u = 0.5 and a pause of 3.
float Enemy::drawAttackInterval() const
{
    const float u = static_cast<float>(localRandom()) / 65536.0f;
    const float low = static_cast<float>(autofire.attackIntervalMin);
    return low + (static_cast<float>(autofire.attackIntervalMax) - low) * u;
}

void Enemy::server_attack(double time)
{
    if (autofire.attackIntervalMin <= 0) {
        return;
    }
    // Zero means that no attack has been scheduled yet, so this call sets the time and fires
    // nothing. A first delay above 0 is taken as it is; otherwise the wait is 1.25 times a normal
    // draw, so a draw of 4 waits 5.
    if (nextAttackTime == 0) {
        nextAttackTime = autofire.firstAttackDelay > 0 ? time + autofire.firstAttackDelay
                                                       : time + kFirstIntervalFactor * drawAttackInterval();
        return;
    }
    if (time <= nextAttackTime) {
        return;
    }
    attack(position, autofire.attackParameter);
    // With 3 shots per burst, shots 1 and 2 schedule the next by the spacing, and shot 3 resets
    // the counter and draws a new pause. Times count from now and not from the missed deadline, so
    // a late tick fires one shot and does not catch up.
    if (++burstShots < autofire.shotsPerBurst) {
        nextAttackTime = autofire.burstSpacing + time;
        return;
    }
    burstShots = 0;
    nextAttackTime = time + drawAttackInterval();
}

void Enemy::server_offerKey()
{
    SessionWorld* world = SessionWorld::current();
    // An existing glow marks an enemy that already has its key, which prevents a second offer. The
    // session is asked last, once the enemy is known to be able to take the key.
    if (keyEligible && !keyGlow.get() && world && world->shouldGiveKey()) {
        createKeyGlow();
        world->keyOffered();
    }
}

void Enemy::render()
{
    GameObject::render();
    if (!isDebugDrawing()) {
        return;
    }
    if (navigator) {
        navigator->render();
    }
    if (global && global->fontSmallOutline) {
        global->fontSmallOutline->drawText(position, 0xffffff00, 0, formatString(u"%d", health));
    }
}

// Reading and writing run the same calls in the same order, so that order is the wire format. A
// field added or moved here changes it for both sides, and for subclasses that append their own
// fields.
void Enemy::netReplicate(Packet& packet)
{
    GameObject::netReplicate(packet);
    // References are read into local copies and stored once the read has succeeded; the flags and
    // the health go straight into the members.
    VyrBase* references[4] = {group.get(), carried, navigator, keyGlow.get()};
    packet.doPointer2(references[0], &EnemyGroup::classRecord);
    packet.doBool(isPrimary);
    packet.doBool(isSecondary);
    packet.doPointer2(references[1], &VyrBase::classRecord);
    packet.doPointer2(references[2], &Navigator::classRecord);
    packet.doPackedInt(health);
    packet.doPointer2(references[3], &KeyGlow::classRecord);
    if (!packet.bWriting) {
        requirePlainNode(packet, references[1]);
    }
    // A writer stops here because its members already hold what was sent; a failed read leaves the
    // references as they were.
    if (packet.bWriting || packet.failed()) {
        return;
    }
    group.set(references[0]);
    carried = references[1];
    navigator = static_cast<Navigator*>(references[2]);
    keyGlow.set(references[3]);
    // A peer that joins late receives these as objects of their own.
    own(carried);
    own(navigator);
}

// An override has to call this, or the enemy's circles are not listed among the session's enemy
// circles.
void Enemy::netPostReplicate()
{
    if (SessionWorld* world = SessionWorld::current()) {
        listCollisionCircles(world->enemyCircles);
    }
}

// Applies the factors in turn and cuts to a whole number last. For example, 100 damage of a weak
// kind at difficulty 1 with two players gives 125, then 62.5, then about 48.08, so 48 is taken.
int32_t Enemy::scaleDamage(int32_t damage, int32_t damageKinds, bool cap, const CollisionCircle* hitCircle) const
{
    float f = static_cast<float>(damage) * (hitCircle ? hitCircle->damageFactor : 1.0f);
    // One immune kind among several zeroes the whole hit. The masks are tested separately, so a
    // hit that is both resisted and weak gets both factors, 0.85 x 1.25.
    if (damageKinds & immuneMask) {
        f = 0;
    }
    if (damageKinds & resistantMask) {
        f *= kResisted;
    }
    if (damageKinds & weakMask) {
        f *= kWeak;
    }
    const SessionWorld* world = SessionWorld::current();
    f /= static_cast<float>((world ? world->difficulty : 0) + 1);
    // One player divides by 1, three players by 1.6.
    f /= 1.0f + kPerExtraPlayer * static_cast<float>(sessionPlayerCount() - 1);
    if (isLocalGame() && world && world->isUnlocked(unlockables::kBlackShip)) {
        f *= kDamageBonus;
    }
    // The fraction is dropped, so 0.9 becomes 0 and takeDamage treats the hit as one without
    // damage. The cap applies after that, and just when the caller asks for it and damageCap is
    // above 0; the default of -1 means no cap.
    int32_t taken = static_cast<int32_t>(f);
    if (cap && damageCap > 0) {
        taken = std::min(taken, damageCap);
    }
    return taken;
}

int32_t Enemy::takeDamage(GameObject* attacker, int32_t damage, int32_t damageKinds, bool cap,
                          const V3& hitPosition, CollisionCircle* hitCircle)
{
    // A further hit on an enemy already at 0 health ends here, so it cannot die and pay its points
    // twice.
    if (health <= 0) {
        return 0;
    }
    const int32_t taken = scaleDamage(damage, damageKinds, cap, hitCircle);
    if (SessionWorld* world = countsForStatistics ? SessionWorld::current() : nullptr) {
        // Overkill is left out of the statistics: a hit of 50 on 30 health counts 30, though 50 is
        // returned and shown.
        world->enemyDamaged(std::min(taken, health));
    }
    // The health has to fall before the calls below, because EnemyDamageStage works out its stage
    // from it. A killing hit raises the damage call first, with killed set, and the death call
    // after it.
    health -= taken;
    if (taken <= 0) {
        onZeroDamageTaken(attacker, hitPosition);
    } else {
        onDamageTaken(attacker, hitPosition, health <= 0);
    }
    if (health <= 0) {
        onDeath(attacker);
    }
    showDamageTaken(taken, hitPosition);
    return taken;
}

void Enemy::showDamageTaken(int32_t taken, const V3& at)
{
    SessionWorld* world = SessionWorld::current();
    if (taken <= 0 || !world || !world->isUnlocked(unlockables::kDamageIndicator)) {
        return;
    }
    showEffect(&SessionScene::effectGroup, [&] {
        return FloatingText::makeRisingNumber(at, formatString(u"-%d", taken), 0xFFFF0000,
                                              PlayerInfo::unitsPerPixel(*world));
    });
}

void Enemy::onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed)
{
    RPCEnemyOnDamageTaken(this, attacker, hitPosition, killed).invoke();
}

void Enemy::local_onDamageTaken(GameObject*, const V3&, bool) {}

void Enemy::onZeroDamageTaken(GameObject* attacker, const V3& hitPosition)
{
    RPCEnemyOnZeroDamageTaken(this, attacker, hitPosition).invoke();
}

void Enemy::local_onZeroDamageTaken(GameObject*, const V3&) {}

void Enemy::onDeath(GameObject* attacker) { RPCEnemyOnDeath(this, attacker).invoke(); }

void Enemy::local_onDeath(GameObject* attacker)
{
    {
        ServerOnlyScope scope;
        if (!scope.skip) {
            if (auto* holder = static_cast<EnemyGroup*>(group.get())) {
                holder->onMemberDeath(this);
            }
            bPendingDelete = true;
            // An enemy with a key glow gets a chance of 1 and a count of 1 for the key. This has
            // to precede releaseCarried, which rolls the drop table when nothing is carried yet.
            if (keyGlow.get()) {
                dropChance[kKeyKind] = 1.0f;
                dropCount[kKeyKind] = 1;
            }
            releaseCarried();
        }
    }
    // Runs outside the server scope, on whichever peer plays the call. Without an attacker that
    // has a player nobody is credited, but the kill still counts for the session below.
    if (attacker && attacker->playerOwner.get()) {
        PlayerInfo* killer = attacker->getPlayerOwner();
        killer->addPoints(calcFinalPoints(points));
        if (countsForStatistics) {
            killer->registerKill();
        }
    }
    if (SessionWorld* world = countsForStatistics ? SessionWorld::current() : nullptr) {
        world->enemyKilled();
    }
}

void Enemy::vanish() { RPCEnemyVanish(this).invoke(); }

void Enemy::local_vanish() {}

void Enemy::attack(const V3& from, int32_t parameter) { RPCEnemyAttack(this, from, parameter).invoke(); }

// The base fires nothing; server_attack just keeps the timing, and a subclass supplies the shot.
void Enemy::local_attack(const V3&, int32_t) {}

void Enemy::addCarried(Collectible* collectible) { RPCEnemyAddCarried(this, collectible).invoke(); }

void Enemy::local_addCarried(Collectible* collectible)
{
    if (carried) {
        carried->local_addChild(collectible);
    }
}

void Enemy::releaseCarried()
{
    SessionWorld* world = SessionWorld::current();
    if (!carried || !world || !isVisibleThisFrame(*this)) {
        return;
    }
    if (!carried->firstChild) {
        server_calcCarried();
    }
    // Takes the first child again and again until the container is empty, handing each one to the
    // session's collectible group.
    while (auto* pickup = static_cast<VyrBase*>(carried->firstChild)) {
        carried->local_removeChild(pickup);
        // If the removal had no effect, the same child would come up again without end, so the
        // loop stops.
        if (pickup->getParent() == carried) {
            break;
        }
        world->collectibleGroup->local_addChild(pickup);
    }
}

// Each item rolled goes to makeCarriedItem, which may still refuse power-ups and gifts by their
// ration.
void Enemy::server_calcCarried()
{
    rollCarried(dropChance.data(), dropCount.data(),
                [this](const CarriedItem& item) { makeCarriedItem(item.kind, item.type); });
}

void Enemy::createKeyGlow() { RPCEnemyCreateKeyGlow(this).invoke(); }

// The size follows the enemy's scale: a keyGlowSize of 100 at scale 1.5 gives 150. Without a
// session the glow is created with no parent group.
void Enemy::local_createKeyGlow()
{
    SessionWorld* world = SessionWorld::current();
    // The glow lies in the group drawn just before the enemies, so that the enemy stands in front of its corona.
    auto* glow = createRegistered<KeyGlow>(world ? world->formationGroup.get() : nullptr,
                                           [&](KeyGlow& made) { made.setSize(keyGlowSize * scale.x); });
    keyGlow.set(glow);
}

// Three players at 1 per player give a limit of 3, or 30 on a boss wave. The comparison is strict,
// so with 3 already spawned the answer is no. Without a session it is no as well.
bool Enemy::withinPowerupRation(int32_t perPlayer) const
{
    const SessionWorld* world = SessionWorld::current();
    if (!world) {
        return false;
    }
    const int32_t limit = perPlayer * sessionPlayerCount() * (world->isBossWave() ? kBossRationFactor : 1);
    return world->waveStats.powerupsSpawned < limit;
}

// A direct item is created inside the container. Any other is created without a parent and then
// put in by the replicated addCarried call.
template <class T, class Setup>
void Enemy::carry(bool direct, Setup setup)
{
    auto* item = createRegistered<T>(direct ? carried.get() : nullptr, setup);
    if (!direct) {
        addCarried(item);
    }
}

void Enemy::makeCarriedItem(int32_t kind, int32_t type)
{
    const V3 at = position;
    switch (kind) {
    case CARRIED_POWERUP:
        if (!SessionWorld::current()->isMissionUnlocked(unlockables::kNoPowerups) && withinPowerupRation(1)) {
            carry<CollectiblePowerup>(true, [&](CollectiblePowerup& p) { p.setup(at, nullptr); });
        }
        break;
    // Gifts are tested against the same counter with twice the ration: with two players and 3
    // spawned on a normal wave, a gift still comes but a power-up does not.
    case CARRIED_GIFT:
        if (withinPowerupRation(2)) {
            const int32_t weapon = pickGiftWeaponType(false);
            carry<CollectibleGift>(true, [&](CollectibleGift& g) { g.setup(weapon, at); });
        }
        break;
    case kKeyKind:
        carry<CollectibleKey>(false, [&](CollectibleKey& k) { k.setup(at); });
        break;
    case CARRIED_COIN:
    case CARRIED_DRAWN_COIN:
        carry<CollectibleCoin>(false, [&](CollectibleCoin& c) { c.setup(type, at); });
        break;
    // A kind without a case above turns into food, so a new kind of pick-up needs its own case.
    default:
        carry<CollectibleFood>(false, [&](CollectibleFood& f) { f.setup(type, at); });
        break;
    }
}

void Enemy::logBossBeaten() const
{
    if (runOptions().testHooks) {
        whereShown([&] { VYR_LOG(u"Boss beaten: %s.", getClass()->getName()); });
    }
}
