#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/PlayerControls.h"
#include "base/SessionLook.h"
#include "core/InterpolatedValue.h"
#include "hud/HudReadings.h"
#include "scene/Context.h"
#include "session/SessionDisplay.h"
#include "widgets/TextLabel.h"

class FontQuad;
class MessageBanner;
class ProgressBar;

// The heads-up display of a running game, on every peer's copy of the world: the local player's score
// (rolling up to the real one), weapon heat, lives, missiles, weapon power and food, the session's four
// message lines, the mission-progress bar and the destruction meter, and the touch buttons. It keeps no
// game rules: every value comes from the world each frame; on a server role it does nothing.
class ContextHud : public Context, public SessionDisplay {
    VYR_CLASS(ContextHud)
public:
    static constexpr int32_t kHeatBars = 5;
    // Pause, missile and fire: where the touch buttons stand, for the local player's touch input.
    static inline std::array<V3, 3>& touchButtons = PlayerControls::touchButtons;
    // Names on the scoreboard keep to this width, shortened with "..." where they are longer.
    static constexpr int32_t kScoreboardNameWidth = 128;

    // The text cut to the characters that fit into the width, with "..." appended when it was cut.
    static std::u16string shortenToWidth(FontQuad& font, const std::u16string& text, int32_t width);
    // The score is written from this distance in from the screen's edge towards it, and keeps this much room.
    static constexpr int32_t kScoreReach = 92;
    static constexpr int32_t kScoreRoom = kScoreReach - 6;
    // The medium font where the score fits its room, else the small one.
    static FontQuad& scoreFont(const std::u16string& text);

    ContextHud();
    ~ContextHud() override;

    void tickContents(double time, double dt) override;
    void renderContents() override;

    // The message line 1, 2, 3 or 9 (the hint line); null for any other number.
    MessageBanner* messageLine(int32_t line) const override;
    // Shows the local player's bonus of the type (0..13) with its value and the points it gave: a notice at
    // the end of the list, and its sound.
    void showBonus(int32_t type, int32_t value, int32_t points) override;
    void showArtifact(int32_t artifact, VyrBase& layer) override;
    std::optional<WorldRect> scoreboardArea() const override;

    // Whether this peer shows the display: only a client role does.
    virtual bool presents() const;
    // The values of this frame from the local player's record, ship and the session; false without a
    // local player.
    virtual bool readWorld(HudReadings& readings);
    // Whether a menu (the pause menu) stands over the game now: the game stands still under it and is drawn
    // behind it, so this is asked as it is drawn, not read with the values of its last tick.
    virtual bool menuStandsOver() const;

    int32_t side = -1;
    int32_t columnCycle = 0;
    InterpolatedValue rollingScore{InterpolationCurve::Linear, 1.25f, false};
    std::array<std::unique_ptr<ProgressBar>, kHeatBars> heatBars;
    std::unique_ptr<ProgressBar> progressBar;
    std::unique_ptr<ProgressBar> destructionMeter;
    InterpolatedValue meterLevel{InterpolationCurve::Linear, 4.0f, false};
    bool overheatArmed = true;
    TextLabel meterLabel;
    // The bonus notices (BonusIcon), oldest first; the first five are shown, and the oldest scrolls away once
    // it has been shown for a second.
    VyrBase bonusNotices;
    float noticeScroll = 0;
    // The score drawn this frame: never above the real score.
    int32_t shownScore = 0;
    // Where the ship steers to on a touch screen.
    Renderable crosshair;

private:
    struct DamageSample {
        float amount;
        double time;
    };

    void chooseSide();
    void placeTouchButtons(int32_t gameType, int32_t firingMethod);
    void placeGauges();
    void tickNotices(double time, double dt);
    void renderNotices();
    void tickScore(double time, double dt);
    void tickHeat();
    void tickDestructionMeter(double time, double dt);
    void tickOverheatBeep();
    void renderScore();
    void renderDestructionMeter();
    void renderProgress();
    void renderBottomPanel();
    void renderTouchControls();
    void renderScoreboard();
    // The scoreboard's panel, at its place in the screen's top corner on the reading side.
    void placeScoreboard(Renderable& board) const;
    void renderCrosshair();
    // With debug drawing on: the campaign position and the session's counters at the top centre.
    static void renderDebugLines();

    std::array<std::unique_ptr<MessageBanner>, SessionLook::kLines> messageLines;
    std::vector<DamageSample> damageSamples;
    HudReadings readings;
    bool hasReadings = false;
};
