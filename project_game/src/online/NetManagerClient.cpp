#include "online/NetManagerClient.h"

#include <cstdio>

#include "appdata/Global.h"
#include "core/CrashFiles.h"
#include "core/SystemUtils.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "effects/MessageBanner.h"
#include "frontend/MessageViewer.h"
#include "hud/ContextHud.h"
#include "language/TextIds.h"
#include "media/FontQuad.h"
#include "media/Language.h"
#include "media/VyrGraphics.h"
#include "net/NetRecording.h"
#include "net/Node.h"
#include "online/ContextNetManager.h"
#include "online/CrashReportLimits.h"
#include "online/GameRoleSupport.h"
#include "scene/Context.h"
#include "session/GameController.h"
#include "session/MyRootObject.h"
#include "widgets/MenuItem.h"

namespace {

constexpr int32_t kKeyF2 = 0x3C;
constexpr uint32_t kMessageLines = 4;
constexpr double kMessageFade = 4.0;
// The lines end this far in from the screen's edge: ended on the edge, a line's last letter is cut there.
constexpr float kMessageEdgeInset = 3;
constexpr int32_t kAlignLeftToRight = 0x28;
constexpr int32_t kAlignRightToLeft = 0x22;

float halfWidth() { return static_cast<float>(vyr->pVyrGraphics->virtualWidth) / 2; }
float halfHeight() { return static_cast<float>(vyr->pVyrGraphics->virtualHeight) / 2; }

}  // namespace

NetManagerClient::NetManagerClient(int32_t type, ContextNetManager* manager, const std::u16string& game,
                                   double version, const std::u16string& player)
    : Client(type, game, version, player, gameroles::sendPeriodFor(type)),
      messageViewer(new MessageViewer),
      statisticsPosition(0, halfHeight(), 0),
      netManager(manager),
      messageContext(new Context)
{
    gameroles::guardClient(*this);
    messageContext->addChild(messageViewer);
    placeMessageList();
}

NetManagerClient::~NetManagerClient()
{
    delete messageContext;
    stopRecording();
    // The recording belongs to the first client at this machine; the second one leaves it alone.
    if (!bSecondaryLocalClient) {
        std::remove(nativePath(getCrashNetTrafficPath()).c_str());
    }
}

void NetManagerClient::placeMessageList()
{
    MessageViewer& list = *messageViewer;
    list.hidden = NetHost::isPlayedAtOneMachine(gameType);
    list.font = global->fontSmall;
    list.lineStep = -static_cast<float>(list.font->fontHeight);
    list.maxLines = kMessageLines;
    list.bottomAnchored = true;
    list.dimOlder = true;
    list.fadeTime = kMessageFade;
    const bool rightToLeft = vyr->pLanguage && vyr->pLanguage->bRightToLeft;
    const float x = halfWidth() - kMessageEdgeInset;
    list.position = V3(rightToLeft ? -x : x, -halfHeight(), 0);
    list.alignment = rightToLeft ? kAlignRightToLeft : kAlignLeftToRight;
}

// The recording is sent with a crash report whole or not at all.
static_assert(NetRecordingFormat::kMostFileBytes <= kCrashNetTrafficMostBytes);

void NetManagerClient::recordSession()
{
    // Both clients of a game for two at one machine would write the same file; only the first one records.
    if (!bSecondaryLocalClient) {
        startRecording(getCrashNetTrafficPath());
    }
}

void NetManagerClient::tick(double tickTime, double dt)
{
    auto* session = dynamic_cast<MyRootObject*>(root);
    GameController* controller = session ? session->getGameController() : nullptr;
    if (controller && controller->recordTrafficRequest) {
        recordSession();
        controller->recordTrafficRequest = false;
    }
    Client::tick(tickTime, dt);
    showSystemMessages();
    standListOverHintLine();
    messageContext->tick(tickTime, dt);
}

void NetManagerClient::standListOverHintLine()
{
    // The game's hint line takes the bottom edge as well, and a menu over the game (whose tip then waits) writes
    // its chosen item's hint there: the list stands on top of them, so that a long line of it runs over neither.
    auto* session = dynamic_cast<MyRootObject*>(root);
    const GameController* controller = session ? session->getGameController() : nullptr;
    const ContextHud* display = controller ? controller->getHud() : nullptr;
    const MessageBanner* hint = display ? display->messageLine(GameController::kHintLine) : nullptr;
    float bottom = -halfHeight();
    if (session && session->getContextOverlay()) {
        bottom += static_cast<float>(MenuItem::kHintRise + global->fontSmall->fontHeight);
    } else if (hint && hint->firstChild) {
        bottom = hint->blockTop;
    }
    messageViewer->position.y = bottom;
}

void NetManagerClient::showSystemMessages()
{
    auto* session = dynamic_cast<MyRootObject*>(root);
    if (!session) {
        return;
    }
    // The host's lines (its players' chat among them) are shown each, and logged a few a minute, then counted.
    Node* host = getNodes().empty() ? nullptr : getNodes().front().get();
    for (const std::u16string& line : session->systemMessages) {
        messageViewer->addMessage(line, !host || admitPeerLine(*host, u"MessageViewer::addMessage", u"message lines"));
    }
    session->systemMessages.clear();
}

void NetManagerClient::render()
{
    if (gameroles::debugKeyHeld(kKeyF2)) {
        return;
    }
    Client::render();
    if (bSecondaryLocalClient) {
        return;
    }
    if (root) {
        gameroles::drawStatisticsPage(*this, statisticsPosition.x, statisticsPosition.y);
    }
    messageContext->render();
}

void NetManagerClient::onConnect(Node& node)
{
    Client::onConnect(node);
    recordSession();
    messageViewer->addMessage(formatString(languageText(TXT_CONNECTEDTO), node.address.toString()));
}

void NetManagerClient::onDisconnect(Node& node)
{
    Client::onDisconnect(node);
    messageViewer->addMessage(formatString(languageText(TXT_DISCONNECTEDFROM), node.address.toString()));
}

void NetManagerClient::onFailure(const std::u16string& text)
{
    messageViewer->addMessage(text);
    gameroles::reportFailure(netManager, *this, text);
}

void NetManagerClient::serviceInPacket(Packet& datagram)
{
    if (!gameroles::divertMasterServerDatagram(datagram, netManager)) {
        Client::serviceInPacket(datagram);
    }
}
