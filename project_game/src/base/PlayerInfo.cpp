/*
 * Holds one player's state in a session and moves it between server and clients: score, lives,
 * food, missiles, ship, input and kill chain. The short public setters change nothing themselves;
 * each invokes a call object, and the state changes in the matching local_ or server_ body. Bodies
 * use those setters again, so points can lead to a new extra-life schedule, bonuses and lives. On
 * the client, tick reads the player's controls and sends them on network frames; server_setInput
 * turns them into held, pressed and released states, which server_endInputFrame later clears. The
 * ship belongs to the player and is destroyed with it.
 */
#include "base/PlayerInfo.h"

#include <algorithm>

#include "appdata/GameIds.h"
#include "appdata/Global.h"
#include "base/GlobalFunctions.h"
#include "base/ObjectRegistration.h"
#include "base/PlayerInfoCalls.h"
#include "base/PlayerPaint.h"
#include "base/PlayerShip.h"
#include "base/RegistrationLabel.h"
#include "base/SessionRoot.h"
#include "base/SessionWorld.h"
#include "core/Color.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/ObjectPacket.h"
#include "core/TimeKeeper.h"
#include "core/Vyr.h"
#include "media/Camera.h"
#include "media/VyrGraphics.h"
#include "net/ClientOnlyScope.h"
#include "net/NetHost.h"
#include "net/NetRole.h"
#include "net/Node.h"
#include "net/ServerOnlyScope.h"
#include "scene/ContextBlender.h"

VYR_REGISTER(PlayerInfo, VyrBase);

namespace {

// Points between extra lives, in thousands, per difficulty.
constexpr int32_t kRecordExtraLifeSteps[] = {1000, 3000, 10000};
// Shared pointer and ping go out on every 10th and 20th network frame.
constexpr int32_t kRecordPointerPeriod = 10;
constexpr int32_t kRecordPingPeriod = 20;

// Extra lives one score change can give.
constexpr int32_t kRecordMostLivesAtOnce = 99;
// The least step of the extra-life schedule (the easiest difficulty's). A smaller step, which only a peer or a file
// can set, gives no lives: the points that each life gives would pass the next step and give lives for ever.
constexpr int32_t kRecordLeastExtraLifeStep = kRecordExtraLifeSteps[0] * 1000;

// False when there is no current world, so points and limits then follow the plain rules.
bool scoringHandicapOn(int32_t index)
{
    const SessionWorld* world = SessionWorld::current();
    return world && world->isMissionUnlocked(index);
}

bool isSoloSession() { return THEROLE && THEROLE->gameType == NetHost::GAME_LOCAL; }

// Null outside a local game or before global exists, so callers must test the result before
// touching savedLives.
ProfileData* soloSessionProfile()
{
    return isSoloSession() && global ? &global->profileManager.getCurrentProfile() : nullptr;
}

// server_setInput stamps the frame counter, so input counts as fresh until the counter moves on: a
// stamp of 10 holds in frame 10 and fails in frame 11.
bool arrivedThisFrame(int32_t frame) { return frame >= vyr->frameCounter; }

// The second local player's ship: every colour turned half a hue around; patterns and specular stay.
void turnPaintHues(PlayerPaint& paint)
{
    // These indices are colours. Words 2, 4 and 6 are the pattern numbers that requestPaint sends
    // as the paintjob, and turning them like colours would pick other patterns.
    for (size_t word : {0, 1, 3, 5, 7, 8, 9}) {
        float hue = 0;
        float saturation = 0;
        float value = 0;
        float alpha = 0;
        colorToHsv(paint.words[word], &hue, &saturation, &value, &alpha);
        paint.words[word] = hsvToColor(hue + 0.5f, saturation, value, alpha);
    }
}

}  // namespace

PlayerInfo::PlayerInfo() : ship(this)
{
    // The machine's second player has keys and a joystick only: the pointer never steers for that client.
    controls.mouseSteering = !NetRole::currentIsSecondLocalClient();
}

PlayerInfo::~PlayerInfo()
{
    if (VyrBase* own = ship.get()) {
        own->destroy();
    }
}

bool PlayerInfo::isPlaceholder() const { return connectionId == kPlaceholderConnection; }

// Gives null both for an empty reference and for an object of another type, so each use has to
// cope with a player that has no ship.
PlayerShip* PlayerInfo::getShip() const { return dynamic_cast<PlayerShip*>(ship.get()); }

// One function both writes and reads, so the order and width of the fields are the wire format;
// both ends must change together.
void PlayerInfo::netReplicate(Packet& packet)
{
    VyrBase::netReplicate(packet);
    packet.doRaw32(connectionId);
    // Reading fills this local copy, and the reference takes it through set() only after the whole
    // packet was read without failure.
    VyrBase* shipObject = ship.get();
    packet.doPointer2(shipObject, &PlayerShip::registeredClass());
    packet.doUString(name, kMaxNameLength);
    packet.doPackedInt(playerId);
    packet.doRaw32(colour);
    packet.doBool(outOfGame);
    for (int32_t* value : {&score, &lives, &food, &missiles, &nextExtraLifeScore, &extraLifeStep}) {
        packet.doPackedInt(*value);
    }
    if (!packet.bWriting && !packet.failed()) {
        ship.set(shipObject);
    }
}

// Loading happens in two steps: this reads the values into a local array, and the returned
// function applies them later. The player's own score, lives and missiles therefore stay untouched
// if the packet turns out bad. An empty function comes back when writing, when the packet failed,
// or when an existing ship gives no change while reading.
std::function<void()> PlayerInfo::serializeSavedGame(int32_t kind, ObjectPacket& packet)
{
    packet.doObjectRef(this);
    ProfileData* profile = soloSessionProfile();
    // score, lives, food, the extra-life schedule (kind 0), then the missiles.
    std::array<int32_t, 6> values{score, lives, food, nextExtraLifeScore, extraLifeStep, missiles};
    if (kind == 0) {
        if (profile && packet.bWriting) {
            profile->savedLives = lives;
        }
        // Stops at five because the sixth value, the missiles, is stored for every kind and
        // follows below.
        for (size_t i = 0; i < 5; ++i) {
            packet.doPackedInt(values[i]);
        }
        if (profile && !packet.bWriting) {
            // A saved game never gives back more lives than the profile knows the player had.
            values[1] = std::min(values[1], profile->savedLives);
        }
    }
    packet.doPackedInt(values[5]);
    PlayerShip* own = getShip();
    std::function<void()> shipChange = own ? own->serializeSavedGame(kind, packet) : nullptr;
    // With a ship present, an empty shipChange while reading means the ship could not be loaded,
    // so the player's own values are dropped with it and the two never get out of step.
    if (packet.bWriting || packet.failed() || (own && !shipChange)) {
        return {};
    }
    // The values are captured by copy but the player by pointer, so the player must still exist
    // when the function is run.
    return [this, kind, values, shipChange] {
        if (kind == 0) {
            score = values[0];
            lives = values[1];
            food = values[2];
            nextExtraLifeScore = values[3];
            extraLifeStep = values[4];
        }
        missiles = values[5];
        if (shipChange) {
            shipChange();
        }
    };
}

// --- Replicated calls ---------------------------------------------------------------------------------------

void PlayerInfo::construct(uint32_t newConnectionId, int32_t newPlayerId, const std::u16string& newName)
{
    RPCPlayerInfoConstruct(this, newConnectionId, newPlayerId, newName).invoke();
}

void PlayerInfo::setConnection(uint32_t newConnectionId, const std::u16string& newName)
{
    RPCPlayerInfoSetConnection(this, newConnectionId, newName).invoke();
}

void PlayerInfo::addPoints(int32_t amount) { RPCPlayerInfoAddPoints(this, amount).invoke(); }
void PlayerInfo::setLives(int32_t count) { RPCPlayerInfoSetLives(this, count).invoke(); }
void PlayerInfo::setExtraLifeSchedule(int32_t nextScore, int32_t step)
{
    RPCPlayerInfoSetExtraLifeSchedule(this, nextScore, step).invoke();
}
void PlayerInfo::giveBonus(int32_t type, int32_t value) { RPCPlayerInfoGiveBonus(this, type, value).invoke(); }
void PlayerInfo::collectFood(int32_t newCount) { RPCPlayerInfoCollectFood(this, newCount).invoke(); }
void PlayerInfo::setMissiles(int32_t count) { RPCPlayerInfoSetMissiles(this, count).invoke(); }
void PlayerInfo::setSharedPointer(const V3& at) { RPCPlayerInfoSetSharedPointer(this, at).invoke(); }
void PlayerInfo::setPing(float seconds) { RPCPlayerInfoSetPing(this, seconds).invoke(); }

void PlayerInfo::setDamageFactor(int32_t factor) { RPCPlayerInfoSetDamageFactor(this, factor).invoke(); }

void PlayerInfo::sendInput(const V3& atPointer, const V3& atTarget, bool fire, bool satelliteFire, bool missile,
                           int32_t key, int32_t character)
{
    RPCPlayerInfoSendInput(this, atPointer, atTarget, fire, satelliteFire, missile, key, character).invoke();
}

void PlayerInfo::sendChatMessage(const std::u16string& text)
{
    // Cut to the limit before sending, because local_sendChatMessage drops a longer line
    // altogether instead of shortening it.
    RPCPlayerInfoSendChatMessage(this, text.substr(0, kMaxChatLength)).invoke();
}

void PlayerInfo::requestPaint(const PlayerPaint& paint)
{
    const auto& p = paint.words;
    // The words do not go out in index order: 10 and 11 come before 8 and 9. The receiver's c5 is
    // therefore word 10 and its c7 is word 8, which local_setPaintColours relies on.
    RPCPlayerInfoRequestPaintColours(this, p[0], p[1], p[3], p[5], p[7], p[10], p[11], p[8], p[9]).invoke();
    RPCPlayerInfoRequestPaintjob(this, int32_t(p[2]), int32_t(p[4]), int32_t(p[6])).invoke();
}

// --- Bodies -------------------------------------------------------------------------------------------------

void PlayerInfo::local_construct(uint32_t newConnectionId, int32_t newPlayerId, const std::u16string& newName)
{
    // The world is used without a test, so a player may be constructed only while a session world
    // exists.
    SessionWorld* world = SessionWorld::current();
    // The first threshold equals one step. The easiest difficulty gives 1000 * 1000, so the first
    // extra life comes at 1,000,000 points and the next at 2,000,000.
    nextExtraLifeScore = extraLifeStep = kRecordExtraLifeSteps[world->checkedDifficulty(VYR_SITE)] * 1000;
    if (scoringHandicapOn(unlockables::kOneLife)) {
        lives = 1;
    }
    connectionId = newConnectionId;
    playerId = newPlayerId;
    name = newName;
    const RegistrationLabel label(VYR_SITE);
    createShip();
}

void PlayerInfo::createShip()
{
    auto* fresh = static_cast<PlayerShip*>(PlayerShip::registeredClass().create<VyrBase>());
    // The reference is set from what addRegistered returns, and the starting weapon is installed
    // only once the player refers to its ship.
    PlayerShip* own =
        addRegistered(SessionWorld::current()->shipGroup, fresh, [this](PlayerShip& made) { made.construct(this); });
    ship.set(own);
    own->installWeapon(weapons::HYPERGUN, 0);
}

// Only the connection and the name change; playerId, score, lives and ship stay, so the player
// carries on under another connection.
void PlayerInfo::local_setConnection(uint32_t newConnectionId, const std::u16string& newName)
{
    connectionId = newConnectionId;
    name = newName;
}

// The percentages add up, to 50 at most, and local_addPoints puts them on top of 100. With all
// four on, 500 points count as 750.
int32_t PlayerInfo::handicapPercent()
{
    return (scoringHandicapOn(unlockables::kOneLife) ? 10 : 0) +
           (scoringHandicapOn(unlockables::kNoExtraLives) ? 10 : 0) +
           (scoringHandicapOn(unlockables::kHalveMissiles) ? 10 : 0) +
           (scoringHandicapOn(unlockables::kNoPowerups) ? 20 : 0);
}

void PlayerInfo::local_addPoints(int32_t amount)
{
    // The score is frozen once the player is out, which also keeps late points from earning a
    // life.
    if (outOfGame) {
        return;
    }
    // Worked out in 64 bits, since a large amount times up to 150 would overflow 32. The division
    // cuts off fractions: 55 points with one 10 percent handicap give 6050 / 100 = 60.
    const int64_t points = int64_t(amount) * (100 + handicapPercent()) / 100;
    // Scores stop at the ends of their range instead of wrapping, whatever a peer sends.
    score = clampedSum(score, points);
    // The world is told the points before the score's clamping, losses included, while only gains
    // are shown, at the ship's position.
    if (SessionWorld* world = SessionWorld::current()) {
        world->pointsScored(points);
        if (const PlayerShip* own = getShip(); own && points > 0) {
            world->showPointsGained(own->position, static_cast<int32_t>(std::min<int64_t>(points, INT32_MAX)));
        }
    }
    // With the threshold and step both 1,000,000 and a score of 2,500,000, earned is 1,500,000 /
    // 1,000,000 + 1 = 2 and the next threshold becomes 3,000,000. A score exactly on the threshold
    // earns one life.
    if (scoringHandicapOn(unlockables::kNoExtraLives) || score < nextExtraLifeScore ||
        extraLifeStep < kRecordLeastExtraLifeStep) {
        return;
    }
    // Every step passed gives a life, counted at once.
    const int64_t earned = (int64_t(score) - nextExtraLifeScore) / extraLifeStep + 1;
    // A schedule that cannot pass the score any more (both at the top of the range) ends: no step, so the
    // points of the lives given here give none again.
    const int32_t nextScore = clampedSum(nextExtraLifeScore, earned * extraLifeStep);
    // The schedule must move on before the bonuses are given: each extra-life bonus calls
    // addPoints again, which would otherwise find the old threshold still passed.
    setExtraLifeSchedule(nextScore, nextScore > score ? extraLifeStep : 0);
    // The cap limits only the lives handed out; the schedule has already moved past every step
    // earned.
    const int32_t given = static_cast<int32_t>(std::min<int64_t>(earned, kRecordMostLivesAtOnce));
    for (int32_t i = 0; i < given; ++i) {
        giveBonus(BONUS_EXTRA_LIFE, 0);
    }
    // lives is read after the loop, so lives that the bonus points themselves have already added
    // are counted in and not overwritten.
    setLives(clampedSum(lives, given));
}

void PlayerInfo::local_setLives(int32_t count)
{
    // Once outOfGame is set, a later count is ignored here, so setting lives cannot bring the
    // player back.
    if (outOfGame) {
        return;
    }
    lives = count;
    {
        // The profile keeps the solo lives as they change, so that a saved game resumes with no more lives than
        // the player had when leaving it.
        ServerOnlyScope scope;
        ProfileData* profile = soloSessionProfile();
        if (!scope.skip && profile) {
            profile->savedLives = count;
        }
    }
    if (lives <= 0) {
        outOfGame = true;
    }
}

// A step below kRecordLeastExtraLifeStep, zero included, is stored as it comes and stops
// local_addPoints from giving lives.
void PlayerInfo::local_setExtraLifeSchedule(int32_t nextScore, int32_t step)
{
    nextExtraLifeScore = nextScore;
    extraLifeStep = step;
}

// These are points before the handicap percentage, which local_addPoints adds. A multi-kill of 4
// is worth 400, and a weapon switch with value 0 is worth 1000. The planet counts as 0 without a
// world, and types not listed are worth nothing.
int32_t PlayerInfo::bonusPoints(int32_t type, int32_t value)
{
    const SessionWorld* world = SessionWorld::current();
    const int32_t planet = world ? world->planet : 0;
    switch (type) {
    case BONUS_PECKING_ORDER: return value * 500;
    case BONUS_EXTRA_LIFE: return 50000;
    case BONUS_MAX_POWER: return 100000;
    case BONUS_WEAPON_SWITCH: return (value + 1) * 1000;
    case BONUS_FIREPOWER: return (value + 10) * 100;
    case BONUS_MULTI_KILL: return value * 100;
    case BONUS_CLEAN_SWEEP: return value * 150;
    case BONUS_EARLY_BIRD: return (planet + 1) * 1000;
    default: return 0;
    }
}

void PlayerInfo::local_giveBonus(int32_t type, int32_t value)
{
    if (type < 0 || type >= BONUS_COUNT) {
        VYR_FATAL(u"Unknown bonus");
    }
    const int32_t points = bonusPoints(type, value);
    // A bonus without points, such as BONUS_EXTRA_MISSILE, skips the score but is still reported
    // and shown below.
    if (points > 0) {
        addPoints(points);
    }
    SessionWorld* world = SessionWorld::current();
    {
        ServerOnlyScope scope;
        if (!scope.skip && world && isSoloSession()) {
            world->bonusGiven(type);
        }
    }
    // The client shows its own player's bonuses on its display.
    ClientOnlyScope shown;
    // The display gets the points before the handicap: a bonus shown as 400 adds 440 to the score
    // with one 10 percent handicap on.
    if (!shown.skip && world && THEROLE->hostUID == connectionId) {
        world->showBonus(type, value, points);
    }
}

void PlayerInfo::local_collectFood(int32_t newCount)
{
    // Takes the new total, not an increment. At the threshold the count starts again from 0, so
    // food beyond it is not carried over; the halved-missiles handicap doubles the food needed.
    food = newCount;
    const int32_t threshold = scoringHandicapOn(unlockables::kHalveMissiles) ? 2 * kFoodPerMissile : kFoodPerMissile;
    if (food >= threshold) {
        setMissiles(missiles + 1);
        giveBonus(BONUS_EXTRA_MISSILE, 0);
        food = 0;
    }
}

void PlayerInfo::local_setMissiles(int32_t count) { missiles = count; }
void PlayerInfo::local_setSharedPointer(V3 at) { sharedPointer = at; }
void PlayerInfo::local_setPing(float seconds) { ping = seconds; }

void PlayerInfo::local_setDamageFactor(int32_t factor) { damageFactor = std::clamp(factor, 1, kMostDamageFactor); }

void PlayerInfo::local_sendChatMessage(const std::u16string& text)
{
    const NetRole* role = THEROLE;
    const char16_t* tag = !role ? u"???    " : role->isServer() ? u"S      " : u"     C ";
    // A line that is too long or has a character that cannot be shown is dropped before it reaches
    // the console, the messages or the ship's speech.
    if (!isChatLine(text)) {
        return;
    }
    // Admission governs the console line only; a refused line still appears as a message and as
    // speech.
    if (admitsChatLine(u"chat messages")) {
        NetHost::printConsole(tag, u"PlayerInfo::local_sendChatMessage",
                              formatString(u"Chat message: %s", escapedControls(text)));
    }
    if (SessionRoot* root = SessionRoot::current()) {
        root->addSystemMessage(formatString(u"%s: %s", name, text), true);
    }
    if (PlayerShip* ship = getShip()) {
        ship->showSpeech(0, text, 0.0);
    }
}

// Asks the role's admission only on a server that finds a node for this player's connection. On a
// client, without a role, or for a player with no node, the line is admitted.
bool PlayerInfo::admitsChatLine(const std::u16string& kind) const
{
    NetRole* role = THEROLE;
    Node* peer = role && role->isServer() ? role->findNodeByUID(connectionId) : nullptr;
    return !peer || role->admitPeerLine(*peer, u"PlayerInfo::local_sendChatMessage", kind);
}

// The length counts UTF-16 units, so a character outside the basic plane takes two. Empty text
// passes.
bool PlayerInfo::isChatLine(const std::u16string& text)
{
    return text.size() <= size_t(kMaxChatLength) && std::all_of(text.begin(), text.end(), isShowableCharacter);
}

void PlayerInfo::server_requestPaintColours(uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                                            uint32_t c5, uint32_t c6, uint32_t c7, uint32_t c8)
{
    RPCPlayerInfoSetPaintColours(this, c0, c1, c2, c3, c4, c5, c6, c7, c8).invoke();
}

void PlayerInfo::local_setPaintColours(uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, uint32_t c5,
                                       uint32_t c6, uint32_t c7, uint32_t c8)
{
    // c7 is paint word 8, because requestPaint places words 10 and 11 ahead of it.
    colour = c7;
    // Ends the requests that client_tickControls makes on each tick until the colours have come
    // back.
    painted = true;
    if (PlayerShip* own = getShip()) {
        own->showPaintColours({c0, c1, c2, c3, c4, c5, c6, c7, c8});
    }
}

void PlayerInfo::server_requestPaintjob(int32_t fuselage, int32_t pods, int32_t wing)
{
    RPCPlayerInfoSetPaintjob(this, fuselage, pods, wing).invoke();
}

void PlayerInfo::local_setPaintjob(int32_t fuselage, int32_t pods, int32_t wing)
{
    if (PlayerShip* own = getShip()) {
        own->showPaintjob(fuselage, pods, wing);
    }
}

// --- Kills ----------------------------------------------------------------------------------------------------

double PlayerInfo::killClock() { return vyr->pTimeKeeper->getPhysicalTime(); }

void PlayerInfo::registerKill()
{
    // Each kill restarts the window, so a chain lasts as long as the gaps between kills stay
    // within kKillWindow, however long it runs in total.
    lastKillTime = killClock();
    ++killChain;
    ServerOnlyScope scope;
    const SessionWorld* world = SessionWorld::current();
    if (scope.skip || !world) {
        return;
    }
    // Relies on the kill being registered before the wave's statistics count it; counted first,
    // enemiesKilled would no longer be 0 and the early-bird bonus could not be given.
    const bool firstKillOfWave = world->waveStats.enemiesKilled == 0;
    if (firstKillOfWave && world->sessionState() == session::STATE_WAVE_IN_PROGRESS &&
        world->secondsInState() < kEarlyBirdTime) {
        giveBonus(BONUS_EARLY_BIRD, 0);
    }
}

void PlayerInfo::closeKillWindow()
{
    // Checked every tick. The chain stays open up to and including kKillWindow after the last
    // kill, and its bonus comes only when it closes, so the full length is paid once.
    if (killChain == 0 || killClock() - lastKillTime <= kKillWindow) {
        return;
    }
    ServerOnlyScope scope;
    SessionWorld* world = SessionWorld::current();
    // Missiles and mines fired in the wave rule out multi-kills for the rest of it.
    if (!scope.skip && world && world->waveStats.missilesUsed == 0) {
        if (killChain >= kMultiKillMinimum) {
            giveBonus(BONUS_MULTI_KILL, killChain);
        }
        // Chains too short for the bonus are reported as well, down to a single kill.
        world->killChainEnded(killChain);
    }
    // Cleared even when no bonus was allowed and on clients too; otherwise the next kill would add
    // to a finished chain.
    killChain = 0;
}

// --- Input ----------------------------------------------------------------------------------------------------

void PlayerInfo::server_setInput(V3 atPointer, V3 atTarget, bool fire, bool satelliteFire, bool missile,
                                 int32_t key, int32_t character)
{
    // Several messages can arrive in one frame, and only the first saves the old button states.
    // Presses are therefore measured against the state before the frame: a button newly held in
    // two messages of one frame is still pressed after the second.
    if (!arrivedThisFrame(lastInputFrame)) {
        for (size_t b = 0; b < BUTTON_COUNT; ++b) {
            previousButtons[b] = buttons[b].held;
        }
        inputKey = key;
        inputChar = character;
    } else if (inputKey == 0) {
        // A later message in the same frame supplies the key and character only if no key has come
        // yet, so it cannot wipe out one not yet handled.
        inputKey = key;
        inputChar = character;
    }
    // Must come before inputTarget is overwritten; it compares with the target of the previous
    // message, and a move of less than one unit counts as still.
    targetStill = (atTarget - inputTarget).length() < 1;
    inputPointer = atPointer;
    inputTarget = atTarget;
    const bool held[BUTTON_COUNT] = {fire, satelliteFire, missile};
    for (size_t b = 0; b < BUTTON_COUNT; ++b) {
        buttons[b].held = held[b] ? 1 : 0;
        buttons[b].pressed = held[b] && !previousButtons[b];
        buttons[b].released = !held[b] && previousButtons[b];
    }
    lastInputFrame = vyr->frameCounter;
}

void PlayerInfo::server_endInputFrame()
{
    // Input that arrived this frame is kept, and the first tick of a later frame without new input
    // clears it. Held states stay, so a button remains down between messages. discardInput clears
    // even fresh input, once.
    if (!discardInput && arrivedThisFrame(lastInputFrame)) {
        return;
    }
    for (ButtonState& button : buttons) {
        button.pressed = 0;
        button.released = 0;
    }
    inputKey = 0;
    inputChar = 0;
    discardInput = false;
}

void PlayerInfo::server_shareState()
{
    const NetRole* role = THEROLE;
    if (!role->bNetworkFrame) {
        return;
    }
    // Both periods are counted on the same frame number, so frame 10 shares only the pointer and
    // frame 20 shares pointer and ping.
    if (role->networkFrame % kRecordPointerPeriod == 0) {
        setSharedPointer(inputPointer);
    }
    if (role->networkFrame % kRecordPingPeriod == 0 && !isPlaceholder()) {
        auto* host = dynamic_cast<NetHost*>(THEROLE);
        const Node* node = host ? host->findNodeByUID(connectionId) : nullptr;
        // If no node is found for the connection, the last shared ping stays.
        if (node) {
            setPing(static_cast<float>(node->ping));
        }
    }
}

void PlayerInfo::tick(double, double dt)
{
    closeKillWindow();
    {
        ServerOnlyScope scope;
        if (!scope.skip) {
            server_shareState();
            server_endInputFrame();
        }
    }
    // The connection test picks out the player this client controls, so ticks of the other players
    // do not read the devices or send input.
    ClientOnlyScope scope;
    if (!scope.skip && THEROLE && THEROLE->hostUID == connectionId) {
        client_tickControls(dt);
    }
}

void PlayerInfo::client_tickControls(double dt)
{
    SessionWorld* world = SessionWorld::current();
    if (!PlayerControls::bSendsInput || !world) {
        return;
    }
    NetRole* role = THEROLE;
    if (!painted) {
        client_requestPaint();
    }
    if (vyr->pInput && global) {
        const SessionRoot* root = SessionRoot::current();
        // The index picks the set of bindings, and PlayerControls::read takes mouse, touch, keys
        // and typed characters only for index 0.
        const PlayerControls::Frame frame{role->bSecondaryLocalClient ? 1 : 0, unitsPerPixel(*world),
                                          root && root->inputTaken(), dt};
        controls.read(*vyr->pInput, global->gameConfiguration, frame);
    }
    // Clamped after reading and before the steps below, so the delayed view and the message sent
    // both work with a target inside the playing area.
    controls.clampTarget(*world);
    const double now = vyr->pTimeKeeper->getTime();
    auto* host = dynamic_cast<NetHost*>(role);
    // Without a node there is no ping to delay by, and the delayed view keeps its last state.
    if (host && !host->getNodes().empty()) {
        controls.updateDelayedTarget(now, host->getNodes().front()->ping, dt);
    }
    // Between network frames the events pile up in controls.pending, so a short press is not lost.
    // onSent has to follow sendInput, because pending refers to the very array that onSent clears.
    if (role->bNetworkFrame) {
        const auto& pending = controls.pending;
        sendInput(controls.pointer, controls.target, pending[BUTTON_FIRE] != 0, pending[BUTTON_SATELLITE] != 0,
                  pending[BUTTON_MISSILE] != 0, controls.pendingKey, controls.pendingChar);
        controls.onSent(now);
    }
}

// World units covered by one virtual pixel. The minus sign turns the negative z of a camera in
// front of the scene positive: z -640, width 1280 and viewScale 1 give -640 / -640 / 1 = 1, and
// viewScale 2 gives 0.5. It falls back to 1 without camera or graphics, and where a zero would be
// divided by.
float PlayerInfo::unitsPerPixel(const SessionScene& world)
{
    const Camera* camera = world.scene ? world.scene->camera : nullptr;
    const VyrGraphics* graphics = vyr->pVyrGraphics;
    const int32_t halfWidth = graphics ? graphics->virtualWidth / 2 : 0;
    if (!camera || halfWidth == 0 || world.viewScale == 0) {
        return 1.0f;
    }
    return camera->position.z / static_cast<float>(-halfWidth) / world.viewScale;
}

void PlayerInfo::client_requestPaint()
{
    if (!global) {
        return;
    }
    PlayerPaint paint = PlayerPaint::ofProfile(global->profileManager.getCurrentProfile());
    // Both local players take their paint from the same current profile, so the turned hues are
    // what tells the second ship apart.
    if (THEROLE->bSecondaryLocalClient) {
        turnPaintHues(paint);
    }
    requestPaint(paint);
}
