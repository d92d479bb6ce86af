/*
 * Draws the high-score table directly from the configuration at every frame, with a pulsing colour
 * for the latest score. The rows are not child widgets: the tick computes the colour, and
 * rendering paints the menu first and then each rank over it. HighScoreRow turns an entry into its
 * texts and colour. Because nothing is cached, a reset on the options screen shows without
 * rebuilding this one.
 */
#include "frontend/ContextHighScores.h"

#include <algorithm>
#include <cmath>

#include "appdata/Global.h"
#include "core/Vyr.h"
#include "frontend/ContextHighScoreOptions.h"
#include "frontend/HighScoreRow.h"
#include "frontend/MenuButton.h"
#include "language/TextIds.h"
#include "media/FontQuad.h"
#include "media/Language.h"
#include "scene/ContextManager.h"
#include "widgets/ContextMenuBackground.h"
#include "widgets/ContextSnow.h"
#include "widgets/ReadingDirection.h"
#include "widgets/TextLabel.h"

namespace {

constexpr float kFirstRowY = 150;
constexpr float kRowStep = 30;
constexpr float kNameX = -250;
constexpr float kWaveX = 100;
constexpr float kScoreX = 250;
constexpr int32_t kTableNameWidth = 300;
constexpr int32_t kSystemFontFlag = 0x200;
constexpr int32_t kAlignRight = 8;
constexpr float kOkWidth = 160;
constexpr float kOptionsInset = 128;
constexpr double kPulseRate = 16;

}  // namespace

ContextHighScores::ContextHighScores()
    : optionsButton(new MenuItemButton(static_cast<float>(cornerX) - kOptionsInset, static_cast<float>(-cornerY), 0,
                                       languageText(TXT_HIGHSCOREOPTIONSDOTS), u""))
{
    makeMenuScreen(languageText(TXT_HIGHSCORES));
    auto* ok = new MenuButton(kOkWidth / 2 - static_cast<float>(cornerX), static_cast<float>(-cornerY), 0, languageText(TXT_OK),
                              u"");
    ok->setWidth(kOkWidth);
    addItem(ok);
    addItem(optionsButton);
}

void ContextHighScores::tickContents(double t, double step)
{
    ContextMenu::tickContents(t, step);
    if (takeClick(optionsButton)) {
        global->contextManager->push(new ContextHighScoreOptions());
    }
    // Maps the sine from -1..1 to 0..1 for the blend. At a rate of 16 one pulse takes 2 pi / 16,
    // about 0.39 seconds.
    highlightColour = lerpColor(kPulseFrom, kPulseTo, static_cast<float>(0.5 * std::sin(kPulseRate * t) + 0.5));
}

void ContextHighScores::renderContents()
{
    ContextMenu::renderContents();
    for (int32_t rank = 0; rank < static_cast<int32_t>(GameConfiguration::kHighScoreCount); ++rank) {
        renderRow(rank);
    }
}

void ContextHighScores::renderRow(int32_t rank)
{
    const HighScoreRow row = HighScoreRow::fromEntry(global->gameConfiguration.getHighScore(static_cast<size_t>(rank)),
                                                     rank == global->lastHighScoreIndex, highlightColour);
    // Rank 0 is at 150 and each further rank 30 lower, so rank 3 is at 60.
    const float y = kFirstRowY - kRowStep * static_cast<float>(rank);
    const float d = readingDirectionF;
    FontQuad* font = global->fontMedium;
    // A temporary label, made for this row and gone after it, lets a long name be fitted to 300
    // units before the wave column.
    TextLabel name(kNameX * d, y, 0, row.name, font, row.colour);
    name.shadowed = false;
    name.alignment = alignStart | kSystemFontFlag;
    name.fitWidth(kTableNameWidth, false);
    name.render();
    drawWave(V3(kWaveX * d, y, 0), row.colour, row.wave);
    font->drawText(V3(kScoreX * d, y, 0), row.colour, kAlignRight, row.score);
}

void ContextHighScores::drawWave(const V3& at, UColor colour, const std::u16string& text)
{
    // A word wider than the room the names leave ("Vinto", "Ganó") is squeezed into it, clear of a long name.
    const float room = kWaveX - (kNameX + static_cast<float>(kTableNameWidth));
    FontQuad* font = global->fontMedium;
    Renderable cell;
    cell.position = at;
    cell.color = colour;
    // The room is 100 - (-250 + 300) = 50, so a text 80 wide is scaled to 0.625 across. The
    // minimum keeps a shorter text at its natural width.
    cell.scale = V3(std::min(1.0f, room / font->getTextSize(false, nullptr, 0, text).width), 1, 1);
    // Has to follow the position and the scale, since it tells the cell that both have changed
    // before it is drawn.
    cell.onXformChanged();
    font->renderText(&cell, kAlignRight, text);
}
