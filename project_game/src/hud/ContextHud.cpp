/*
 * Draws a local player's display: score, heat, supplies, wave progress, bonus notices, message
 * lines, scoreboard and touch buttons. On each tick a client copies what it needs from the world
 * into one set of readings, which the later tick steps and the gauges then use; the hud's own
 * parts are drawn only if the last tick found the local player. The side of the screen is settled
 * first, in the constructor, because gauges, labels and touch buttons are placed from it. Notices
 * queue up as bonuses arrive and scroll away one at a time.
 */
#include "hud/ContextHud.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "appdata/GameIds.h"
#include "appdata/Global.h"
#include "base/GameSounds.h"
#include "base/GlobalFunctions.h"
#include "base/PlayerInfo.h"
#include "base/SkinDrawing.h"
#include "base/Weapon.h"
#include "core/ChildIterator.h"
#include "core/Color.h"
#include "core/ResourceManager.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "effects/BonusIcon.h"
#include "effects/MessageBanner.h"
#include "hud/ArtifactDisplay.h"
#include "language/TextIds.h"
#include "media/FontQuad.h"
#include "media/Language.h"
#include "media/Skin.h"
#include "media/Sound.h"
#include "media/TextPlacementLog.h"
#include "media/Texture.h"
#include "media/VyrGraphics.h"
#include "media/VyrInput.h"
#include "net/NetRole.h"
#include "player/PlayerObject.h"
#include "session/GameController.h"
#include "session/MyRootObject.h"
#include "widgets/ProgressBar.h"
#include "widgets/ReadingDirection.h"

VYR_REGISTER(ContextHud, Context);

namespace {

constexpr UColor kHudWhite = 0xFFFFFFFF;
constexpr UColor kOverheatedGrey = 0xFF808080;
constexpr UColor kPanelNumbers = 0xC0FFFFFF;
// How far in from the screen's side the bottom panel's numbers reach (four numbers 40 apart from 92 past the
// panel's centre, which stands 66 beyond the side).
constexpr int32_t kBottomPanelReach = 160;
constexpr UColor kMeterLow = 0xFF408040;
constexpr UColor kMeterHigh = 0xFF80FF7F;
// Each heat bar fills between its own two heat levels, so the five layers fill one after the other.
constexpr std::array<std::pair<float, float>, ContextHud::kHeatBars> kHeatRanges{
    {{0.0f, 0.96f}, {0.1f, 0.97f}, {0.2f, 0.98f}, {0.3f, 0.99f}, {0.4f, 1.0f}}};
// The displayed score rolls toward the real one plus this, so it arrives at speed; it is cut at the score.
constexpr float kScoreLead = 3;
// In seconds. The factor 4 in tickDestructionMeter is one over this window, so the two must change
// together.
constexpr double kDamageWindow = 0.25;
// Damage per second that would fill the meter without the floor. With kMeterFloor added the meter
// is already full at 7800, as 7800 / 8000 + 0.025 = 1.
constexpr float kMeterFullRate = 8000;
constexpr float kMeterFloor = 0.025f;
// The gap between this and kBeepBelow keeps a reserve that hovers around one threshold from
// beeping again and again.
constexpr float kArmAbove = 0.3f;
constexpr float kBeepBelow = 0.15f;
constexpr double kColumnPeriod = 3.0;
constexpr UColor kScoreboardText = 0x7F80FF80;
constexpr float kScoreboardRow = 24;
// The values end this far in from the screen's edge: ended 1 unit in, a value's last letter is cut there.
constexpr float kScoreboardValueInset = 4;
constexpr int32_t kVerticallyCentred = 1;
constexpr int32_t kSystemFont = 0x200;
constexpr int32_t kNoticesShown = 5;
constexpr float kNoticeStep = 30;
constexpr double kNoticeShownFor = 1.0;
constexpr UColor kCrosshairColour = 0x8080FF00;
constexpr uint32_t kDebugDrawing = 0x100;
constexpr UColor kDebugCounters = 0x80FFFFFF;
constexpr float kDebugLineStep = 20;
constexpr int32_t kControlByTouch = 0;

// How a bonus is announced: the colour of its icon, its sound, and a title other than the bonus's own name
// (the names of weapons and satellites: one of `titles` texts from `titleBase`, by the bonus's value).
struct BonusLook {
    // Fields left out of a table row keep their defaults: no titles of its own and no count.
    UColor colour;
    const char16_t* sound;
    int32_t titleBase = 0;
    // Values from 0 up to but not including this have a title of their own; with 0 the bonus's own
    // name is used for any value.
    int32_t titles = 0;
    // The subtitle is the value as a count behind the count mark rather than the points.
    bool counted = false;
};

// Indexed by bonus type, so the rows must stay in the order of the types. The array length catches
// too many rows, but a missing one would leave an entry with a null sound name.
constexpr std::array<BonusLook, PlayerInfo::BONUS_COUNT> kBonusLooks{{
    {0x800080FF, u"bonusBeep"},
    {0x80FF0000, u"extraLife"},
    {0x80FF0000, u"extraMissile"},
    {0x80FFFFFF, u"bonusBeep"},
    {0x80FF8000, u"bonusBeep", TXT_WEAPONNAME0, weapons::kCount},
    {0x80FF8000, u"bonusBeep"},
    {0x80FF00FF, u"bonusBeep"},
    {0x80808080, u"bonusBeep"},
    {0x80FFFF00, u"bonusBeep"},
    {0x8000FF00, u"bonusBeep"},
    {0x8000FFFF, u"bonusBeep"},
    {0xCC0000FF, u"bonusBeep", 0, 0, true},
    {0xFFFFD000, u"bonusBeep", 0, 0, true},
    {0xCCFF8000, u"bonusBeep", TXT_SATELLITENAME0, 4},
}};

// Read afresh on each call. The gauges and touch buttons keep the places worked out from the size
// at the time they were placed, while panels laid out during drawing follow the current size.
int32_t screenW() { return vyr->pVyrGraphics->virtualWidth; }
int32_t screenH() { return vyr->pVyrGraphics->virtualHeight; }

// The caller owns the new bar; the constructor hands each one straight to the member that keeps
// it.
ProgressBar* makeBar(const char16_t* texture, int32_t background, int32_t fill, bool vertical)
{
    return new ProgressBar(FIND_RESOURCE(Texture, texture), background, fill, vertical);
}

}  // namespace

// The order matters in the second half: chooseSide settles the side, and only then can the meter
// label's alignment and the gauges be derived from it. The bars must exist before placeGauges,
// which uses them unchecked.
ContextHud::ContextHud() : meterLabel(0, 0, 0, u"", global->fontSmall, kHudWhite)
{
    // The order is that of the slots messageLine looks up. The last entry must stay the bottom
    // hint line, since the wrap width below and the menu case in renderContents both pick it by
    // being last.
    messageLines = {std::make_unique<MessageBanner>(global->fontMedium, 0.0f, 105.0f, 0.0f, true, 0x14),
                    std::make_unique<MessageBanner>(global->fontLarge, 0.0f, 50.0f, 0.0f, true, 0x14),
                    std::make_unique<MessageBanner>(global->fontMedium, 0.0f, 10.0f, 0.0f, true, 0x14),
                    std::make_unique<MessageBanner>(global->fontSmall, 0.0f, -static_cast<float>(screenH() / 2), 0.0f,
                                                    false, 0x24)};
    // The hint line wraps before it would reach the bottom panel's numbers in either corner.
    messageLines.back()->wrapWidth = screenW() - 2 * kBottomPanelReach;
    for (int32_t k = 0; k < kHeatBars; ++k) {
        heatBars[static_cast<size_t>(k)].reset(makeBar(u"hudHeat", -1, k, false));
    }
    progressBar.reset(makeBar(u"percentageBar", 0, 1, false));
    destructionMeter.reset(makeBar(u"hudDestruction", 0, 1, true));
    chooseSide();
    meterLabel.alignment = side < 0 ? 0x12 : 0x18;
    meterLabel.removeWhenDone = false;
    placeGauges();
    crosshair.setSkin(FIND_RESOURCE(Skin, u"crosshair:0"));
    crosshair.color = kCrosshairColour;
}

ContextHud::~ContextHud() = default;

// The first player gets -1 and the second local client 1 when readingDirection is 1, and the
// reverse when it is -1. Side -1 is the left half of the screen. placeTouchButtons may still turn
// this round, so the side is final only after that call. Without a role the game counts as local.
void ContextHud::chooseSide()
{
    side = (NetRole::currentIsSecondLocalClient() ? 1 : -1) * readingDirection;
    const int32_t firing = global->gameConfiguration.get(GameConfiguration::Option::FiringMethod);
    const int32_t gameType = THEROLE ? THEROLE->gameType : NetHost::GAME_LOCAL;
    placeTouchButtons(gameType, firing);
}

// Moves the buttons to the edge opposite the gauges, and may swap the side first. The swap works
// on the current side, so a second call without a fresh side from chooseSide would undo it.
void ContextHud::placeTouchButtons(int32_t gameType, int32_t firingMethod)
{
    int32_t margin = 30;
    // With two players at one machine only firing method 2 swaps the sides and the buttons stand
    // further in from top and bottom; in other games only method 1 swaps them.
    if (gameType == NetHost::GAME_TWO_AT_ONE_MACHINE) {
        margin = 60;
        side = firingMethod == 2 ? -side : side;
    } else if (firingMethod == 1) {
        side = -side;
    }
    const int32_t w2 = screenW() / 2;
    const int32_t h2 = screenH() / 2;
    const auto f = [](int32_t v) { return static_cast<float>(v); };
    // The offset from the middle is negative before it is multiplied by the side, which is what
    // puts the buttons opposite. With a width of 960 and side -1 the first stands at (100 - 480) *
    // -1 = 380, on the right. The first two are near the top, the third near the bottom.
    touchButtons = {V3(f((100 - w2) * side), f(h2 - margin), 0), V3(f((30 - w2) * side), f(h2 - margin), 0),
                    V3(f((30 - w2) * side), f(margin - h2), 0)};
}

// Uses the final side, so it must follow chooseSide. The scale of -s mirrors the bars, so that one
// picture serves both sides; the progress bar is centred and needs neither.
void ContextHud::placeGauges()
{
    const auto s = static_cast<float>(side);
    const auto w2 = static_cast<float>(screenW() / 2);
    const auto h2 = static_cast<float>(screenH() / 2);
    for (auto& bar : heatBars) {
        bar->setPosition(V3(s * (w2 - 168), h2 - 16, 0));
        bar->setScale(V3(-s, 1, 1));
    }
    progressBar->setPosition(V3(0, h2 - 15, 0));
    destructionMeter->setPosition(V3(s * (w2 - 10), 0, 0));
    destructionMeter->setScale(V3(-s, 1, 1));
}

// Null for a line that has no slot, so callers must check. The banner stays owned by the hud.
MessageBanner* ContextHud::messageLine(int32_t line) const
{
    const int32_t slot = SessionLook::slotOf(line);
    return slot < 0 ? nullptr : messageLines[static_cast<size_t>(slot)].get();
}

// Queues a notice and plays the bonus's sound; types outside the table are ignored. A value of 2
// for the fifth row gives the text TXT_WEAPONNAME0 + 2, while a value of 4 for the last row, which
// has four titles, falls back to the bonus's own name. Without a count or positive points the
// subtitle stays empty.
void ContextHud::showBonus(int32_t type, int32_t value, int32_t points)
{
    if (type < 0 || type >= PlayerInfo::BONUS_COUNT) {
        return;
    }
    const BonusLook& look = kBonusLooks[static_cast<size_t>(type)];
    // A weapon or satellite number outside the names keeps the bonus's own name.
    const bool named = value >= 0 && value < look.titles;
    const std::u16string title = languageText(named ? look.titleBase + value : TXT_BONUSNAME0 + type);
    std::u16string subtitle;
    if (look.counted) {
        subtitle = formatString(u"(\f%d)", value);
    } else if (points > 0) {
        subtitle = formatGroupedNumber(points);
    }
    // The list holds the notice until tickNotices has scrolled it away and deletes it. Both notice
    // loops cast the children to BonusIcon, so nothing else may be added here.
    bonusNotices.addChild(new BonusIcon(look.colour, side, false, title, subtitle));
    playSound(FIND_RESOURCE(Sound, look.sound), 1.0f);
}

void ContextHud::showArtifact(int32_t artifact, VyrBase& layer) { layer.addChild(new ArtifactDisplay(artifact)); }

bool ContextHud::presents() const { return NetRole::currentIsClient(); }

bool ContextHud::menuStandsOver() const
{
    const auto* root = THEROLE ? dynamic_cast<MyRootObject*>(THEROLE->root) : nullptr;
    return root && root->getContextOverlay() != nullptr;
}

// Fills the readings for one tick and returns false if there is no local player, leaving them as
// they were. Call it once per tick: it takes the player's dealt damage away, so a second call
// would find only what was dealt since the first.
bool ContextHud::readWorld(HudReadings& out)
{
    auto* root = dynamic_cast<MyRootObject*>(THEROLE->root);
    PlayerInfo* player = root ? root->findLocalPlayerInfo() : nullptr;
    if (!player) {
        return false;
    }
    // Starting from defaults clears the scoreboard rows of the last tick, which are only appended
    // below, and covers the values that stay unset without a ship or controller.
    out = HudReadings();
    out.score = player->score;
    out.lives = player->lives;
    out.missiles = player->missiles;
    out.food = player->food;
    out.pointer = player->controls.pointer;
    out.pointerSteering = player->controls.mouseSteering;
    if (const auto* ship = player->getShip()) {
        out.heatReserve = ship->getHeatReserve();
        out.overheated = ship->isOverheated();
        out.powerLevel = ship->getWeapon() ? ship->getWeapon()->getPowerLevel() : 0;
    }
    out.scoreboardOn = !NetHost::isPlayedAtOneMachine(THEROLE->gameType);
    if (out.scoreboardOn) {
        root->forEachRecord([&](PlayerInfo* record) {
            out.scoreboard.push_back({record->name, record->colour, record->score, record->lives, record->ping});
            return false;
        });
        out.playerCount = root->countPlayers();
    }
    if (const GameController* controller = root->getGameController()) {
        out.destructionMeterOn = controller->unlockables[unlockables::kDestructionMeter] != 0;
        // The meter takes what the player dealt since it last looked, and the count starts again.
        if (out.destructionMeterOn) {
            out.damageDealt = std::exchange(player->damageDealt, 0);
        }
        // The share of the wave's spawned health already dealt as damage: 300 of 1200 gives 0.25.
        // Before anything has spawned it is 0, which avoids dividing by zero.
        const Stats& wave = controller->waveStats;
        out.progressVisible = controller->isDestructionBarVisible();
        out.progress = wave.healthSpawned > 0
                           ? static_cast<float>(wave.damageDealt) / static_cast<float>(wave.healthSpawned)
                           : 0.0f;
    }
    return true;
}

// The readings come first because the steps after them work on nothing else of the world. Without
// a local player the tick stops there, so notices, score and message lines stand still until one
// is found.
void ContextHud::tickContents(double t, double step)
{
    if (!presents()) {
        return;
    }
    Context::tickContents(t, step);
    hasReadings = readWorld(readings);
    if (!hasReadings) {
        return;
    }
    crosshair.setPosition(readings.pointer);
    // Each scoreboard column shows for three seconds: at t = 7 the quotient is 2, the ping, and at
    // t = 9 it is back to 0, the score.
    columnCycle = static_cast<int32_t>(t / kColumnPeriod) % 3;
    tickNotices(t, step);
    tickScore(t, step);
    tickHeat();
    if (readings.destructionMeterOn) {
        tickDestructionMeter(t, step);
    }
    if (readings.progressVisible) {
        progressBar->setValue(readings.progress);
    }
    tickOverheatBeep();
    for (auto& line : messageLines) {
        line->tick(t, step);
    }
}

// Stacks the first five notices downwards and ticks only those; later ones wait without ageing
// until a place is free. Once the oldest has been shown for over a second the whole stack slides
// up.
void ContextHud::tickNotices(double t, double step)
{
    const auto x = static_cast<float>(side * (screenW() / 2));
    float y = static_cast<float>(screenH() / 2 - 50) + std::trunc(noticeScroll);
    int32_t shown = 0;
    for (ChildIterator it(&bonusNotices); !it.bDone && shown < kNoticesShown; it.next(), ++shown) {
        auto* notice = static_cast<BonusIcon*>(it.current);
        notice->basePosition = V3(x, y, 0);
        notice->tick(t, step);
        y -= kNoticeStep;
    }
    auto* oldest = static_cast<BonusIcon*>(bonusNotices.firstChild);
    if (!oldest || oldest->timeInState <= kNoticeShownFor) {
        return;
    }
    // At 30 units a second one step takes about a second. By then the second notice has moved from
    // 50 + 30 below the top to 50 below it, so setting the scroll to zero while removing the first
    // leaves it where it was.
    noticeScroll += kNoticeStep * static_cast<float>(step);
    if (noticeScroll > kNoticeStep) {
        noticeScroll = 0;
        // The notice is unlinked before it is deleted, and only after the loop above has finished
        // walking the list.
        bonusNotices.removeChild(oldest);
        delete oldest;
    }
}

void ContextHud::renderNotices()
{
    for (ChildIterator it(&bonusNotices); !it.bDone; it.next()) {
        auto* notice = static_cast<BonusIcon*>(it.current);
        // Notices past the fifth have been given neither a place nor a tick, so those whose time
        // still stands at zero are left out.
        if (notice->timeInState != 0) {
            notice->render();
        }
    }
}

// Rolls the shown score towards the real one. For a score of 100 the target is 103, and the
// display stops at 100 as the value passes it. If the real score drops, the cut takes effect at
// once and the display does not roll down. The target is set only when it changes, so the roll is
// not restarted on each tick.
void ContextHud::tickScore(double t, double step)
{
    const float target = static_cast<float>(readings.score) + kScoreLead;
    if (target != rollingScore.target) {
        rollingScore.setTarget(target, 0);
    }
    rollingScore.tick(t, step);
    shownScore = std::min(static_cast<int32_t>(rollingScore.value), readings.score);
}

// Spreads one heat value over the five bars. At heat 0.5 they get about 0.52, 0.46, 0.38, 0.29 and
// 0.17. Outside a bar's range the value passed is below 0 or above 1: at heat 0.2 the last bar
// gets about -0.33.
void ContextHud::tickHeat()
{
    const float heat = 1 - readings.heatReserve;
    for (size_t k = 0; k < heatBars.size(); ++k) {
        const auto [low, high] = kHeatRanges[k];
        heatBars[k]->setValue((heat - low) / (high - low));
        heatBars[k]->color = readings.overheated ? kOverheatedGrey : kHudWhite;
    }
}

// Turns the damage of the last quarter second into a rate per second and shows it on a level that
// jumps up and sinks back. 500 dealt within the window is a rate of 2000 and a level of 2000 /
// 8000 + 0.025 = 0.275.
void ContextHud::tickDestructionMeter(double t, double step)
{
    const int32_t dealt = readings.damageDealt;
    if (dealt > 0) {
        damageSamples.push_back({static_cast<float>(dealt), t});
    }
    std::erase_if(damageSamples, [t](const DamageSample& s) { return s.time < t - kDamageWindow; });
    float sum = 0;
    for (const DamageSample& s : damageSamples) {
        sum += s.amount;
    }
    const float rate = 4 * sum;
    // Ticked before the comparison, so the sinking level is what the new one has to beat.
    meterLevel.tick(t, step);
    const float level = std::min(rate / kMeterFullRate + kMeterFloor, 1.0f);
    // Only a higher level is taken over, and the fall towards 0 then starts from there. With no
    // damage the floor still counts as a level, so the meter is lifted back to 0.025 when it sinks
    // below that.
    if (level > meterLevel.value) {
        meterLevel.setValue(level);
        meterLevel.setTarget(0, 0);
    }
    const float value = meterLevel.value;
    destructionMeter->setValue(value);
    meterLabel.text.clear();
    if (rate > 0) {
        const std::u16string number = formatString(u"%d", static_cast<int32_t>(rate));
        meterLabel.text = side < 0 ? u"\u0004" + number : number + u"\u0003";
    }
    meterLabel.color = lerpColor(kMeterLow, kMeterHigh, value);
    // The label rides along with the level: at 0.5 it stands at the bar's middle, at 0.275 it is
    // 0.225 of the height below. The upper limit of 0.45 stops it short of the top end.
    const float height = destructionMeter->pSkin ? destructionMeter->pSkin->height : 0;
    const V3& at = destructionMeter->position;
    meterLabel.setPosition(
        V3(at.x - static_cast<float>(side), at.y + std::clamp(value - 0.5f, -0.5f, 0.45f) * height, at.z));
}

// Beeps once as the reserve falls below 0.15, then stays silent until it has been above 0.3. A
// reserve going 0.5, 0.14, 0.2, 0.1 beeps only at 0.14.
void ContextHud::tickOverheatBeep()
{
    if (readings.heatReserve > kArmAbove) {
        overheatArmed = true;
    }
    if (readings.heatReserve < kBeepBelow && overheatArmed) {
        playSound(FIND_RESOURCE(Sound, u"overheatBeep"), 1.0f);
        overheatArmed = false;
    }
}

// Later parts are drawn over earlier ones, so the panel goes before the heat bars and the score
// that lie on it. The second local client leaves out the progress bar and the message lines.
void ContextHud::renderContents()
{
    if (!presents()) {
        return;
    }
    Context::renderContents();
    if (!hasReadings) {
        return;
    }
    const auto s = static_cast<float>(side);
    const auto w2 = static_cast<float>(screenW() / 2);
    const auto h2 = static_cast<float>(screenH() / 2);
    renderNotices();
    drawSkinAt(u"hud:0", V3(s * w2, h2, 0), V3(-s, 1, 1));
    for (auto& bar : heatBars) {
        bar->render();
    }
    renderScore();
    if (readings.destructionMeterOn) {
        destructionMeter->render();
        meterLabel.render();
    }
    if (!NetRole::currentIsSecondLocalClient() && readings.progressVisible) {
        renderProgress();
    }
    renderBottomPanel();
    if (readings.scoreboardOn) {
        renderScoreboard();
    }
    renderTouchControls();
    renderCrosshair();
    renderDebugLines();
    if (!NetRole::currentIsSecondLocalClient()) {
        // The tip on the bottom hint line waits under a menu, whose own hint is drawn at the same place.
        const size_t shownLines = messageLines.size() - (menuStandsOver() ? 1 : 0);
        for (size_t i = 0; i < shownLines; ++i) {
            messageLines[i]->render();
        }
    }
}

void ContextHud::renderScore()
{
    const auto s = static_cast<float>(side);
    const auto w2 = static_cast<float>(screenW() / 2);
    const auto h2 = static_cast<float>(screenH() / 2);
    const std::u16string text = formatGroupedNumber(shownScore);
    scoreFont(text).drawText(V3(s * w2 - kScoreReach * s, h2 - 16, 0), kHudWhite, side < 0 ? 0x18 : 0x12, text);
}

FontQuad& ContextHud::scoreFont(const std::u16string& text)
{
    // The score ends kScoreReach units in from the screen's edge and is written towards it: a long one (seven
    // digits and more) takes the smaller font, which keeps the largest score inside the screen and the panel.
    FontQuad& medium = *global->fontMedium;
    const bool fits = medium.getTextSize(false, nullptr, 0, text).width <= static_cast<float>(kScoreRoom);
    return fits ? medium : *global->fontSmall;
}

void ContextHud::renderProgress()
{
    progressBar->render();
    const float value = progressBar->getValue();
    // At zero the bar stands without a number. The value is a share, so it is multiplied by 100
    // for the text.
    if (value > 0) {
        global->fontSmall->drawText(progressBar->position, kHudWhite, 0x14, formatPercentage(value * 100.0));
    }
}

void ContextHud::renderBottomPanel()
{
    const auto s = static_cast<float>(side);
    const float panelX = s * static_cast<float>(screenW() / 2 + 66);
    const auto bottom = static_cast<float>(-(screenH() / 2));
    drawSkinAt(side < 0 ? u"hud:1" : u"hud:2", V3(panelX, bottom, 0));
    // On the left the numbers start 92 - 66 = 26 in from the edge and go on at 66, 106 and 146. On
    // the right they start 138 in and end at 18, so lives come first from the left on both sides.
    const float x0 = side < 0 ? panelX + 92 : panelX - 204;
    const std::array<int32_t, 4> numbers{readings.lives, readings.missiles, readings.powerLevel, readings.food};
    for (size_t i = 0; i < numbers.size(); ++i) {
        global->fontSmall->drawText(V3(x0 + 40 * static_cast<float>(i), bottom + 14, 0), kPanelNumbers, 0x12,
                                    formatString(u"%d", numbers[i]));
    }
}

// Returns the text itself if it fits, otherwise drops letters from the end until the rest fits
// together with the dots. If not even the dots fit, they are returned alone, so the result can be
// wider than asked.
std::u16string ContextHud::shortenToWidth(FontQuad& font, const std::u16string& text, int32_t width)
{
    const auto fits = [&](const std::u16string& s) {
        return font.getTextSize(false, nullptr, 0, s).width <= static_cast<float>(width);
    };
    if (fits(text)) {
        return text;
    }
    std::u16string kept = text;
    while (!kept.empty() && !fits(kept + u"...")) {
        kept.pop_back();
    }
    return kept + u"...";
}

// Shared by the drawing and scoreboardArea, so that both agree on the place. The board moves down
// by one row per player and one more for the title: three players put it 24 * 4 = 96 below the
// top.
void ContextHud::placeScoreboard(Renderable& board) const
{
    const auto w2 = static_cast<float>(screenW() / 2);
    const auto h2 = static_cast<float>(screenH() / 2);
    const auto rows = static_cast<float>(readings.playerCount);
    board.setSkin(FIND_RESOURCE(Skin, u"gui-game-scoreboard:0"));
    board.setPosition(V3(readingDirectionF * (w2 - 210), h2 - kScoreboardRow * (rows + 1), 0));
    board.setScale(V3(static_cast<float>(readingDirection), 1, 1));
}

// Gives left, top, right and bottom in world units, or nothing when no scoreboard is shown. It
// relies on the player count of the last tick.
std::optional<WorldRect> ContextHud::scoreboardArea() const
{
    if (!readings.scoreboardOn) {
        return std::nullopt;
    }
    Renderable board;
    placeScoreboard(board);
    const Skin& panel = *board.pSkin;
    const V3 a = board.local2world(panel.center - V3(panel.width / 2, panel.height / 2, 0));
    const V3 b = board.local2world(panel.center + V3(panel.width / 2, panel.height / 2, 0));
    // A negative reading direction mirrors the board and swaps the corners' x values, so the
    // smaller and larger are sorted out here.
    return WorldRect{std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y)};
}

void ContextHud::renderScoreboard()
{
    FontQuad& font = *global->fontSmall;
    const auto w2 = static_cast<float>(screenW() / 2);
    const auto h2 = static_cast<float>(screenH() / 2);
    Renderable board;
    placeScoreboard(board);
    board.render();
    // The board reaches up past the screen's top: only its part on the screen is seen.
    const Skin& panel = *board.pSkin;
    const float bottom = panel.center.y - panel.height / 2;
    // Subtracting the board's own height on the screen turns the screen's top into the board's
    // frame; this works without a division because its vertical scale is 1.
    const float top = std::min(panel.center.y + panel.height / 2, h2 - board.xform(3, 1));
    TextPlacementLog::noteFrame(board, V3(panel.center.x - panel.width / 2, top, 0), panel.width, top - bottom);
    const float nameX = readingDirectionF * (w2 - 1 - 200);
    const float valueX = readingDirectionF * (w2 - kScoreboardValueInset);
    // Same order as the values picked by columnCycle further down; a change to one must be made in
    // the other.
    static constexpr int32_t kColumnTitles[] = {TXT_SCORE, TXT_LIVES, TXT_PING};
    float y = h2 - 2;
    font.drawText(V3(nameX, y, 0), kScoreboardText, alignStart | kVerticallyCentred,
                  languageText(kColumnTitles[columnCycle]));
    for (const HudReadings::ScoreRow& row : readings.scoreboard) {
        y -= kScoreboardRow;
        // The player's colour at half its alpha (white where that leaves none).
        const UColor nameColour = visibleNameColour((row.colour & 0x00FFFFFFu) | ((row.colour >> 25) << 24));
        font.drawText(V3(nameX, y, 0), nameColour, alignStart | kSystemFont | kVerticallyCentred,
                      shortenToWidth(font, row.name, kScoreboardNameWidth));
        // The ping is kept in seconds, so 0.25 is shown as 250ms.
        const std::u16string value = columnCycle == 0   ? formatGroupedNumber(row.score)
                                     : columnCycle == 1 ? formatString(u"%d", row.lives)
                                                        : formatString(u"%dms", static_cast<int32_t>(row.ping * 1000));
        font.drawText(V3(valueX, y, 0), kScoreboardText, alignEnd | kVerticallyCentred, value);
    }
}

// The missile button goes away when no missiles are left, and the third button appears only for
// firing methods 1 and 2.
void ContextHud::renderTouchControls()
{
    if (vyr->pInput->inputMode != VyrInput::MODE_TOUCH) {
        return;
    }
    const int32_t firing = global->gameConfiguration.get(GameConfiguration::Option::FiringMethod);
    drawSkinAt(u"hud-touchscreen:1", touchButtons[0]);
    if (readings.missiles >= 1) {
        drawSkinAt(u"hud-touchscreen:3", touchButtons[1]);
    }
    if (firing == 1 || firing == 2) {
        drawSkinAt(u"hud-touchscreen:4", touchButtons[2]);
    }
}

void ContextHud::renderCrosshair()
{
    if (readings.pointerSteering && vyr->pInput->inputMode == VyrInput::MODE_TOUCH &&
        global->gameConfiguration.get(GameConfiguration::Option::ControlMethod) == kControlByTouch) {
        crosshair.render();
    }
}

void ContextHud::renderDebugLines()
{
    const GameController* controller = GameController::current();
    if (!vyr->hasEngineFlag(kDebugDrawing) || !controller) {
        return;
    }
    // Walks the child list on each call and gives 0 for a null node, which covers an empty
    // collectibleGroup.
    const auto count = [](const VyrBase* node) {
        int32_t children = 0;
        for (const BasicLink* child = node ? node->firstChild : nullptr; child; child = child->next) {
            ++children;
        }
        return children;
    };
    const std::u16string lines[] = {
        formatString(u"planet %d (%.2lf%%)", controller->planet, controller->planetProgress * 100.0),
        formatString(u"wave %d (%.2lf%%)", controller->wave, controller->waveProgress * 100.0),
        formatString(u"waveInPlanet %d-%d", controller->planet, controller->waveInPlanet),
        formatString(u"primaryEnemies %d", controller->primaryEnemyCount),
        formatString(u"secondaryEnemies %d", controller->secondaryEnemyCount),
        formatString(u"enemyTargetAreas %d", count(&controller->enemyCircles)),
        formatString(u"collectibles %d", count(controller->collectibleGroup.get())),
    };
    auto y = static_cast<float>(screenH() / 2) - 10;
    // The first three lines, on planet and wave, are white; the counters after them are fainter.
    for (size_t i = 0; i < std::size(lines); ++i) {
        global->fontSmall->drawText(V3(0, y, 0), i < 3 ? kHudWhite : kDebugCounters, 4, lines[i]);
        y -= kDebugLineStep;
    }
}
