/*
 * Keeps one framed panel for the bubble's whole life and refits it to each non-empty text, whose
 * wrapped layout is held in textBlock. The rest hangs on timeLeft: setText fills it, tick counts
 * it down and may flag the bubble for deletion, and render draws shadow, panel and text, in that
 * order, while it is above zero.
 */
#include "effects/SpeechBubble.h"

#include <algorithm>
#include <cmath>

#include "appdata/Global.h"
#include "core/Vyr.h"
#include "base/EffectSupport.h"
#include "widgets/NineSlicePanel.h"
#include "media/FontQuad.h"
#include "media/Quad.h"
#include "media/TextLine.h"
#include "media/TextLineSpan.h"
#include "core/TextUtils.h"
#include "media/VyrGraphics.h"

VYR_REGISTER_ABSTRACT(SpeechBubble, Renderable);

namespace {

constexpr UColor kShadowColour = 0x40000000;
constexpr UColor kAlternativeHighlight = 0xFFFF00FF;
// The colour code of a highlighted piece.
constexpr UColor kHighlightCode = 1;
constexpr float kPadding = 20;
constexpr float kTextRaise = 5;
constexpr float kSmallest = 40;
constexpr double kSecondsPerCharacter = 0.1;
constexpr double kShortest = 2.5;

}  // namespace

SpeechBubble::SpeechBubble(int32_t side_, bool alternative) : side(side_), font(global->fontSmall)
{
    // Bit 0 is the side and bit 1 the style: side -1 in the alternative style gives 1 + 2 = frame
    // 3.
    const int32_t frame = (side != 0 ? 1 : 0) + (alternative ? 2 : 0);
    auto* skin = new NineSlicePanel(static_cast<Quad*>(findFrame(u"gui-game-speechBubble:" + formatString(u"%d", frame))));
    skin->setBorders(25, 15, 15, 25);
    setSkin(skin);
    bOwnsSkin = true;
    if (alternative) {
        highlightColour = kAlternativeHighlight;
    }
    // Leaves timeLeft at 0 and textBlock null. A tick before the first real text therefore flags
    // the bubble for deletion, unless bRemoveWhenDone has been cleared.
    setText(0, u"", 0);
}

NineSlicePanel* SpeechBubble::panel() const { return static_cast<NineSlicePanel*>(pSkin); }

void SpeechBubble::setText(float maximumWidth, const std::u16string& text, double duration)
{
    if (text.empty()) {
        timeLeft = 0;
        return;
    }
    if (duration <= 0) {
        // 40 UTF-16 units give 4 s; 10 would give 1 s and are raised to 2.5 s.
        duration = std::max(kSecondsPerCharacter * static_cast<double>(text.size()), kShortest);
    }
    timeLeft = duration;
    if (maximumWidth <= 0) {
        maximumWidth = static_cast<float>(vyr->pVyrGraphics->virtualWidth) / 3;
    }
    // The padding is taken off the wrap width and added back to the panel: a maximum of 200 wraps
    // at 180, and a block that wide gets a panel of 200.
    textBlock = std::make_unique<TextBox>(font, maximumWidth - kPadding, -1, text);
    panel()->setSize(std::trunc(std::max(kSmallest, textBlock->width + kPadding)),
                     std::trunc(std::max(kSmallest, textBlock->height + kPadding)));
    pSkin->setAnchor(1);
    onXformChanged();
}

void SpeechBubble::tick(double time, double dt)
{
    Renderable::tick(time, dt);
    timeLeft -= dt;
    if (timeLeft <= 0 && bRemoveWhenDone) {
        bPendingDelete = true;
    }
}

void SpeechBubble::render()
{
    if (timeLeft <= 0) {
        return;
    }
    if (graphicsDetail() > 0) {
        renderShadow();
    }
    Renderable::render();
    renderText();
}

void SpeechBubble::renderShadow()
{
    Renderable shadow;
    const V3 below = position - V3(0, 2, 0);
    shadow.setup(pSkin, &below, &rotation, &scale, &baseMatrix, &parentMatrix);
    shadow.color = kShadowColour;
    shadow.render();
}

void SpeechBubble::renderText()
{
    if (!textBlock) {
        return;
    }
    // A mirrored bubble has a negative scale.x. The absolute value keeps its text readable, while
    // the centre below still follows the mirrored transform.
    const float sx = std::fabs(scale.x);
    const float sy = scale.y;
    const V3 centre = local2world(pSkin->center);
    const float cx = std::trunc(centre.x);
    const float cy = std::trunc(centre.y);
    Renderable piece;
    piece.setScale(V3(sx, sy, 1));
    // y points up, so the first line starts half a block above the centre, plus the raise: a
    // height of 40 at scale 1 gives 25. Each further line subtracts the line spacing.
    float y0 = std::trunc((textBlock->height / 2 + kTextRaise) * sy);
    for (const BasicLink* l = textBlock->firstChild; l; l = l->next) {
        const auto& line = *static_cast<const TextLine*>(l);
        float x0 = std::trunc(-line.width / 2 * sx);
        for (const BasicLink* s = line.firstChild; s; s = s->next) {
            const auto& span = *static_cast<const TextLineSpan*>(s);
            piece.setPosition(V3(cx + x0, cy + y0, 0));
            piece.color = span.color == kHighlightCode ? highlightColour : span.color;
            font->renderText(&piece, FontQuad::kTopLeft, span.text);
            x0 += span.width * sx;
        }
        y0 = std::trunc(y0 - textBlock->lineSpacing * sy);
    }
}
