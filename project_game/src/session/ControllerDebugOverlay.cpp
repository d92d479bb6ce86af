/*
 * Draws debugging aids from a const controller. The statistics come from one table of label and
 * field pairs, which statisticsRows turns into text and renderStatistics lays out in three
 * columns. The texts need the small font and are left out without it; the outlines and the
 * crosshair do not depend on it.
 */
#include "session/ControllerDebugOverlay.h"

#include "appdata/Global.h"
#include "base/SkinDrawing.h"
#include "core/TextUtils.h"
#include "media/FontQuad.h"
#include "media/ImmediateDraw.h"
#include "session/CameraRail.h"
#include "session/GameController.h"

namespace {

constexpr UColor kTextColour = 0xFFFFFFFF;
constexpr int32_t kTopLeft = 0;
constexpr float kLineHeight = 12.0f;
constexpr float kTableTop = 40.0f;
constexpr float kMargin = 10.0f;
constexpr float kPlanetColumn = 200.0f;
constexpr float kGameColumn = 260.0f;
constexpr float kHudBandPerScale = 12.5f;

// Pairs a format text with a member of Stats, so one entry reads the same field from the wave,
// planet and game records.
struct Statistic {
    const char16_t* label;
    int32_t Stats::*field;
};

// The order here is the order of the rows on the screen. Each label needs exactly one %d, since it
// is formatted with a single int32_t.
constexpr Statistic kStatistics[] = {
    {u"score: %d", &Stats::score},
    {u"shotsFired: %d", &Stats::shotsFired},
    {u"shotsImpacted: %d", &Stats::shotsImpacted},
    {u"missilesUsed: %d", &Stats::missilesUsed},
    {u"livesLost: %d", &Stats::livesLost},
    {u"powerupsSpawned: %d", &Stats::powerupsSpawned},
    {u"powerupsCollected: %d", &Stats::powerupsCollected},
    {u"foodSpawned: %d", &Stats::foodSpawned},
    {u"foodCollected: %d", &Stats::foodCollected},
    {u"coinsSpawned: %d", &Stats::coinsSpawned},
    {u"coinsCollected: %d", &Stats::coinsCollected},
    {u"keysAvailable: %d", &Stats::keysAvailable},
    {u"keysSpawned: %d", &Stats::keysSpawned},
    {u"keysCollected: %d", &Stats::keysCollected},
    {u"enemiesSpawned: %d", &Stats::enemiesSpawned},
    {u"enemiesKilled: %d", &Stats::enemiesKilled},
    {u"largestMultikill: %d", &Stats::largestMultikill},
    {u"wavesFlown: %d", &Stats::wavesFlown},
    {u"satelliteShotsFired: %d", &Stats::satelliteShotsFired},
};

void outline(const WorldRect& rect, UColor colour)
{
    drawRectOutline(rect.left, rect.top, rect.right, rect.bottom, colour);
}

}  // namespace

std::vector<ControllerDebugOverlay::Row> ControllerDebugOverlay::statisticsRows(const Stats& wave, const Stats& planet,
                                                                                const Stats& game)
{
    std::vector<Row> rows;
    for (const Statistic& statistic : kStatistics) {
        // Only the wave column carries the label: with scores 5, 40 and 900 the row reads "score:
        // 5", "40", "900".
        rows.push_back({formatString(statistic.label, wave.*statistic.field),
                        formatString(u"%d", planet.*statistic.field), formatString(u"%d", game.*statistic.field)});
    }
    return rows;
}

void ControllerDebugOverlay::renderCentre(const GameController& controller)
{
    drawSkinAt(u"crosshair:0", V3(0, 0, 0));
    const CameraRail* rail = controller.getCameraRail();
    if (global && global->fontSmall && rail) {
        const WorldRect& visible = controller.visibleRect;
        global->fontSmall->drawText(V3(visible.left + kMargin, visible.top - kMargin, 0), kTextColour, kTopLeft,
                                    formatString(u"camera speed: %.1f, accel: %.1f", double(rail->railSpeed),
                                                 double(rail->railAcceleration)));
    }
}

void ControllerDebugOverlay::renderRectangles(const GameController& controller, float shownScale)
{
    // The controller's method goes by the zoom being approached and its field by the zoom shown,
    // so the green and magenta outlines part while the zoom changes and meet once it is reached.
    outline(controller.getVisibleRect(), 0xff00ff00);
    outline(controller.visibleRect, 0xffff00ff);
    outline(controller.playRect, 0x80ff00ff);
    outline(controller.outerPlayRect, 0x40ff00ff);
    outline(controller.wideRect, 0x80ff00ff);
    const WorldRect& visible = controller.visibleRect;
    // The band is 25 units high at scale 1 and 50 at scale 3, the same height that getHudBandTop
    // gives.
    drawFilledRect(visible.left, visible.bottom + kHudBandPerScale * (shownScale + 1), visible.right, visible.bottom,
                   0x40ff0000);
}

void ControllerDebugOverlay::renderStatistics(const GameController& controller)
{
    if (!global || !global->fontSmall) {
        return;
    }
    const float left = controller.visibleRect.left + kMargin;
    float y = controller.visibleRect.top - kTableTop;
    const float columns[] = {left, left + kPlanetColumn, left + kGameColumn};
    for (const Row& row : statisticsRows(controller.waveStats, controller.planetStats, controller.gameStats)) {
        for (size_t column = 0; column < row.size(); ++column) {
            global->fontSmall->drawText(V3(columns[column], y, 0), kTextColour, kTopLeft, row[column]);
        }
        // World y grows upwards, so each next row lies lower.
        y -= kLineHeight;
    }
}
