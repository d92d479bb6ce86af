/*
 * Edits a player's name one character at a time and turns the confirmed text into a new profile.
 * Each tick first rebuilds the box if the input mode has changed, then runs the base menu's tick,
 * and then feeds either the on-screen key or the keyboard's text through typeCharacter. The label
 * is redrawn from the name after that, and confirmation is decided last, so characters typed ahead
 * of a Return in the same tick still count. The name is kept apart from the widgets, which is why
 * it survives a rebuild.
 */
#include "frontend/ContextEnterName.h"

#include <string_view>

#include "appdata/Global.h"
#include "media/Language.h"
#include "core/ResourceManager.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "frontend/MenuItemLetter.h"
#include "widgets/Panel.h"
#include "widgets/TextLabel.h"
#include "language/TextIds.h"
#include "media/FontQuad.h"
#include "media/Sound.h"
#include "media/VyrInput.h"

namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kReturn = 13;
constexpr char16_t kFirstPrintable = 32;
constexpr float kNamePanelWidth = 640;
constexpr float kNameButtonWidth = 160;
constexpr float kKeyWidth = 72;
constexpr float kKeyStep = 74;
constexpr int32_t kKeysPerRow = 7;
// Leaves 20 units free on either side of the name inside the 640 wide panel.
constexpr int32_t kMaxLabelWidth = 600;
constexpr int32_t kAlignLeftSystemFont = 0x202;
constexpr char16_t kCursor[] = u"_";
constexpr char16_t kBackspaceGlyph = 3;

// The box by input mode: panel height, and the heights of the name and of OK.
struct BoxLayout {
    float panelHeight;
    float nameY;
    float okY;
};
constexpr BoxLayout kKeyboardBox{256, 50, -80};
constexpr BoxLayout kTouchBox{400, 150, -150};

bool isTouchMode() { return vyr->pInput->inputMode == VyrInput::MODE_TOUCH; }

Sound& popSound() { return *FIND_RESOURCE(Sound, u"pop"); }

}  // namespace

ContextEnterName::ContextEnterName(bool canCancel)
{
    deleteWhenFinished = true;
    cancelable = canCancel;
    navigationEnabled = false;
    FIND_RESOURCE(Sound, u"bling")->play();
    layout();
}

// The old label and OK button go with the children, so nameLabel and okButton must both be set
// anew here before anything reads them.
void ContextEnterName::layout()
{
    deleteChildren();
    const BoxLayout& box = isTouchMode() ? kTouchBox : kKeyboardBox;
    addChild(new Panel(0, 0, 0, kNamePanelWidth, box.panelHeight, true, vyr->pLanguage->getText(TXT_ENTERYOURNAME)));
    nameLabel = new TextLabel(0, box.nameY, 0, name, global->fontLarge, 0xFFFFFFFF);
    addChild(nameLabel);
    okButton = new MenuItemButton(0, box.okY, 0, vyr->pLanguage->getText(TXT_OK), u"");
    okButton->setWidth(kNameButtonWidth);
    addItem(okButton);
    if (isTouchMode()) {
        addLetterKeys();
    }
}

void ContextEnterName::addLetterKeys()
{
    auto addKey = [this](float x, float y, uint16_t code, const std::u16string& caption) {
        auto* key = new MenuItemLetter(x, y, 0, pendingKey, code, caption, u"");
        key->setWidth(kKeyWidth);
        addItem(key);
    };
    // Columns run from -3 to 3 and rows go down by 50: 'a' lands at (-222, 50) and 'z', the 26th,
    // at (74, -100). That leaves columns 2 and 3 of the last row for the blank and the backspace.
    for (int32_t i = 0; i < 26; ++i) {
        const auto letter = static_cast<char16_t>(u'a' + i);
        addKey(static_cast<float>(i % kKeysPerRow - 3) * kKeyStep, static_cast<float>(50 - 50 * (i / kKeysPerRow)),
               letter, std::u16string(1, letter));
    }
    addKey(2 * kKeyStep, -100, u' ', u" ");
    addKey(3 * kKeyStep, -100, kBackspace, std::u16string(1, kBackspaceGlyph));
}

void ContextEnterName::onInputModeChange()
{
    ContextMenu::onInputModeChange();
    layoutPending = true;
}

bool ContextEnterName::fitsWhole(char16_t c) const
{
    // A character beyond U+FFFF comes in two halves: the first is taken only where the second has room, the second
    // only after its first.
    if (isHighSurrogate(c)) {
        // With a limit of 32, a first half is taken at 30 characters but refused at 31, where it
        // would fill the last place alone.
        return name.size() + 1 < kMaxNameLength;
    }
    return !isLowSurrogate(c) || (!name.empty() && isHighSurrogate(name.back()));
}

// Control characters other than backspace are dropped without a sound, as is a character that
// finds the name full. A backspace on an empty name does nothing.
void ContextEnterName::typeCharacter(char16_t c)
{
    if (c == kBackspace) {
        if (!name.empty()) {
            popSound().playAtPitch(2.0f);
            // A character beyond U+FFFF goes with both its halves.
            const bool pair = name.size() >= 2 && isLowSurrogate(name.back()) && isHighSurrogate(name[name.size() - 2]);
            name.resize(name.size() - (pair ? 2 : 1));
        }
    } else if (c >= kFirstPrintable && name.size() < kMaxNameLength && fitsWhole(c)) {
        popSound().play();
        name.push_back(c);
    }
}

void ContextEnterName::showName()
{
    FontQuad& font = *global->fontLarge;
    nameLabel->text = name;
    // Each fit starts from full size, so a squeeze made for a longer name does not stay after
    // characters are deleted.
    nameLabel->setScaleXY(1);
    nameLabel->fitWidth(kMaxLabelWidth, true);
    nameLabel->alignment = kAlignLeftSystemFont;
    // The width is measured with the cursor even while it is hidden; otherwise the centred name
    // would shift at every blink.
    const float width = font.getTextSize(false, nullptr, kAlignLeftSystemFont, name + kCursor).width;
    nameLabel->setPosition(V3(-width * nameLabel->scale.x / 2, nameLabel->position.y, 0));
    // The whole part of 8 * time picks the phase: 0.3 gives 2 and shows the cursor, 0.4 gives 3
    // and hides it.
    if (static_cast<int64_t>(8 * time) % 2 == 0) {
        nameLabel->text += kCursor;
    }
}

void ContextEnterName::tickContents(double t, double step)
{
    // Done before the base tick, so the children are not replaced while that tick is working on
    // them.
    if (layoutPending) {
        layoutPending = false;
        layout();
    }
    // Must be cleared before the base tick, during which a key writes it; a code left standing
    // would be typed again at every tick.
    pendingKey = 0;
    ContextMenu::tickContents(t, step);
    // An on-screen key, or else what the keyboard typed, up to a Return.
    const std::u16string typed =
        pendingKey != 0 ? std::u16string(1, static_cast<char16_t>(pendingKey)) : vyr->pInput->typedText;
    // Without a Return this is npos and the whole text is taken. "Bo", a Return and "x" arriving
    // together type only "Bo".
    const size_t returnAt = typed.find(kReturn);
    for (char16_t c : std::u16string_view(typed).substr(0, returnAt)) {
        typeCharacter(c);
    }
    showName();
    const std::u16string trimmed = trimWhitespace(name);
    okButton->disabled = trimmed.empty();
    const bool confirmed = okButton->clicked || returnAt != std::u16string::npos;
    // Cleared even while the button is disabled, so an old click cannot confirm a name typed
    // later.
    okButton->clicked = false;
    if (!okButton->disabled && confirmed) {
        global->profileManager.addProfile(trimmed);
        global->gameConfiguration.set(GameConfiguration::Option::Tutorial, 1);
        finished = true;
    }
}

void ContextEnterName::renderContents()
{
    // The screen beneath is drawn first so that the box covers it; with no previous context only
    // the box is drawn.
    if (prev) {
        static_cast<Context*>(prev)->doRender();
    }
    ContextMenu::renderContents();
}
