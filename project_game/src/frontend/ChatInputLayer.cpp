/*
 * Lays out the chat line and waits for the key that ends it. The entry widget edits `text` through
 * a pointer, so the line is already there when Return is released. Both keys only set `finished`,
 * and the owner then removes the layer.
 */
#include "frontend/ChatInputLayer.h"

#include "base/GlobalFunctions.h"
#include "base/PlayerInfo.h"
#include "base/SessionRoot.h"
#include "core/Vyr.h"
#include "frontend/MenuItemTextEntry.h"
#include "language/TextIds.h"
#include "media/Language.h"
#include "media/VyrGraphics.h"
#include "media/VyrInput.h"
#include "widgets/Panel.h"

VYR_REGISTER(ChatInputLayer, Context);

namespace {

constexpr float kChatPanelMargin = 100;
constexpr float kChatPanelHeight = 140;
constexpr float kChatEntryX = 75;
constexpr float kChatEntryRise = 30;

}  // namespace

ChatInputLayer::ChatInputLayer()
{
    const int32_t w = vyr->pVyrGraphics->virtualWidth;
    // Half the height below the centre is the screen's bottom edge: a virtual height of 600 gives
    // -300, and the entry sits 30 above it at -270.
    const auto bottom = static_cast<float>(-(vyr->pVyrGraphics->virtualHeight / 2));
    panel = new Panel(0, bottom, 0, static_cast<float>(w) - kChatPanelMargin, kChatPanelHeight, false, u"");
    addChild(panel);
    entry = new MenuItemTextEntry(kChatEntryX, kChatEntryRise + bottom, 0, &text, kMaxLength,
                                  languageText(TXT_SENDCHATMESSAGE), u"");
    entry->setWidth(static_cast<float>(w / 2));
    // Keeps the entry hovered without the pointer over it.
    entry->forceHover = true;
    addChild(entry);
}

void ChatInputLayer::tickContents(double t, double step)
{
    // The children tick first, so what they take in during this tick is in `text` before it is
    // sent.
    Context::tickContents(t, step);
    if (vyr->pInput->isKeyReleased(kReturn)) {
        send();
        finished = true;
    }
    if (vyr->pInput->isKeyReleased(kEscape)) {
        finished = true;
    }
}

void ChatInputLayer::send() const
{
    SessionRoot* root = SessionRoot::current();
    PlayerInfo* own = root ? root->findLocalPlayerInfo() : nullptr;
    // An empty line, or a machine without a session or player of its own, sends nothing; the layer
    // closes all the same.
    if (!text.empty() && own) {
        own->sendChatMessage(text);
    }
}
