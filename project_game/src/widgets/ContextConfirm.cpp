/*
 * Turns a handful of public fields into a finished dialog and reports which button closed it. The
 * creator fills in the fields and calls build(), which reads them once, so later changes to a
 * caption or the question have no effect on the layout. From then on tickContents() polls the
 * buttons, and a click goes through answer(), which writes the result cell and finishes the box.
 * The cell belongs to the caller and must stay valid for as long as the box is open.
 */
#include "widgets/ContextConfirm.h"

#include <algorithm>
#include <cmath>

#include "appdata/Global.h"
#include "scene/ContextManager.h"
#include "media/Language.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "widgets/MenuItemButton.h"
#include "widgets/Panel.h"
#include "widgets/TextBox.h"
#include "widgets/TextLabel.h"
#include "language/TextIds.h"
#include "media/FontQuad.h"
#include "media/Sound.h"
#include "media/TextLine.h"
#include "media/TextLineSpan.h"
#include "media/VyrGraphics.h"

namespace {

constexpr float kMinimumWidth = 192;
// Exactly what two buttons take up: centres 85 to either side plus half a button at both ends, 2 *
// 85 + 160 = 330, which leaves a gap of 10 between them.
constexpr float kMinimumWidthWithButtons = 330;
constexpr float kButtonRow = 50;
constexpr float kPanelMargin = 100;
constexpr float kAnswerButtonWidth = 160;
constexpr float kButtonOffset = 85;
constexpr float kButtonDrop = 25;
constexpr UColor kConfirmWhite = 0xFFFFFFFF;

// The stack's question is asked by this box whenever the front end is part of the program.
const bool kRegistered = (ContextManager::makeCancelConfirmation = &ContextConfirm::makeCancelConfirmation, true);

}  // namespace

// The captions replace the OK that the constructor put in, so they must be set before build(). The
// language has to be loaded by now, as the texts are read without a check.
Context* ContextConfirm::makeCancelConfirmation(int32_t* answer)
{
    const Language& language = *vyr->pLanguage;
    auto* confirm = new ContextConfirm();
    confirm->question = language.getText(TXT_CONFIRM);
    confirm->firstCaption = language.getText(TXT_YES);
    confirm->secondCaption = language.getText(TXT_NO);
    confirm->result = answer;
    confirm->build();
    return confirm;
}

// With OK as the first caption and the second left empty, a box whose captions are not touched
// becomes a one-button message.
ContextConfirm::ContextConfirm()
{
    (void)kRegistered;
    deleteWhenFinished = true;
    if (vyr->pLanguage) {
        firstCaption = vyr->pLanguage->getText(TXT_OK);
    }
}

void ContextConfirm::build()
{
    if (result) {
        *result = -1;
    }
    FontQuad& medium = *global->fontMedium;
    FontQuad& large = *global->fontLarge;
    const auto lineHeight = static_cast<float>(medium.fontHeight);
    // Rounded down to keep the line spacing whole: a font height of 22 gives 27, not 27.5.
    const float step = std::floor(1.25f * lineHeight);
    const auto screenWidth = static_cast<float>(vyr->pVyrGraphics->virtualWidth);
    const TextBox lines(&medium, 0.75f * screenWidth, step, question);

    // Width only ever grows to the widest part, while height adds the parts up. With a large font
    // of 40, a step of 27 and a text height of 54, a titled box with buttons needs 67 + 54 + 77 =
    // 198.
    float width = kMinimumWidth;
    float height = 0;
    const auto largeHeight = static_cast<float>(large.fontHeight);
    if (!title.empty()) {
        width = std::max(large.getMarkedTextSize(title).width, kMinimumWidth);
        height = largeHeight + step;
    }
    height += lines.height;
    width = std::max(width, lines.width);
    // An empty caption means no button, and its pointer then stays null.
    const int32_t buttons = (firstCaption.empty() ? 0 : 1) + (secondCaption.empty() ? 0 : 1);
    if (buttons > 0) {
        height += step + kButtonRow;
        width = std::max(width, kMinimumWidthWithButtons);
    }
    // A box with two buttons is not made skippable here, because it asks for a choice.
    if (buttons <= 1) {
        skippable = true;
    }
    const V3& p = panelPosition;
    addChild(new Panel(p.x, p.y, p.z, width + kPanelMargin, height + kPanelMargin, true, u""));
    // Offsets run down from the top of the content. In the example above the title sits at 99 and
    // the text starts at 32; two lines later the buttons land at -22 - 27 - 25 = -74, the middle
    // of the 50-high row that ends at -99.
    float top = height / 2;
    if (!title.empty()) {
        auto* label = new TextLabel(p.x, p.y + top, p.z, title, &large, kConfirmWhite);
        label->shadowed = false;
        addChild(label);
        top -= largeHeight + step;
    }
    addLines(lines, step, top);
    if (buttons > 0) {
        top -= step;
    }
    const float buttonY = p.y + top - kButtonDrop;
    if (!firstCaption.empty()) {
        firstButton = addButton(firstCaption, buttons == 1 ? p.x : p.x - kButtonOffset, buttonY);
    }
    if (!secondCaption.empty()) {
        secondButton = addButton(secondCaption, p.x + kButtonOffset, buttonY);
    }
}

// Expects a box whose children are text lines and whose lines hold spans, since both casts are
// unchecked. It lowers `top` by one step per line, even for a line without spans, so the caller
// can go on placing things below the text.
void ContextConfirm::addLines(const VyrBase& lines, float lineStep, float& top)
{
    for (BasicLink* l = lines.firstChild; l; l = l->next) {
        const auto* line = static_cast<const TextLine*>(l);
        // Centring is done here for the line as a whole: the spans are placed from its left end,
        // which is why their labels are aligned to the left.
        float x = -0.5f * line->width;
        for (BasicLink* s = line->firstChild; s; s = s->next) {
            const auto* span = static_cast<const TextLineSpan*>(s);
            const UColor colour = span->color == FontQuad::kObjectColour ? kConfirmWhite : span->color;
            auto* label = new TextLabel(panelPosition.x + x, panelPosition.y + top, panelPosition.z, span->text,
                                        global->fontMedium, colour);
            label->shadowed = false;
            label->alignment = FontQuad::kTopLeft;
            addChild(label);
            x += span->width;
        }
        top -= lineStep;
    }
}

MenuItemButton* ContextConfirm::addButton(const std::u16string& caption, float x, float y)
{
    auto* button = new MenuItemButton(x, y, panelPosition.z, caption, u"");
    button->setWidth(kAnswerButtonWidth);
    addItem(button);
    return button;
}

void ContextConfirm::tickContents(double t, double step)
{
    ContextMenu::tickContents(t, step);
    if (firstButton && firstButton->clicked) {
        // Cleared at once so that one click gives one answer. Should both buttons be clicked in
        // the same tick, the second one's value is what remains in the cell.
        firstButton->clicked = false;
        answer(0);
    }
    if (secondButton && secondButton->clicked) {
        secondButton->clicked = false;
        answer(1);
    }
}

// Without a cell the box simply closes, which suits a plain message.
void ContextConfirm::answer(int32_t value)
{
    if (result) {
        *result = value;
    }
    finished = true;
}

Context* ContextConfirm::screenBeneath() const { return prev ? static_cast<Context*>(prev) : nullptr; }

void ContextConfirm::renderContents()
{
    // A clear colour of 0 stands for none. The lower screen has to be drawn before the box's own
    // contents or it would cover them.
    if (clearColor == 0) {
        if (Context* beneath = screenBeneath()) {
            beneath->doRender();
        }
    }
    ContextMenu::renderContents();
}

void ContextConfirm::onActivate(bool firstTime)
{
    ContextMenu::onActivate(firstTime);
    if (firstTime) {
        FIND_RESOURCE(Sound, u"bling")->playAtPitch(1.0f);
    }
}
