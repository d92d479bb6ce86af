/*
 * The network roles of the game take their shared rules from these functions. guardClient installs
 * two checks on a client: hostMaySpawn judges a class by its runtime record, and refusalOfCall
 * judges a call by whether a session world exists. Incoming datagrams pass through
 * divertMasterServerDatagram, which compares the sender with the configured address and tells the
 * caller whether the engine's handling may still have the datagram. The rest gives the roles their
 * send period and identity, and passes their failures and statistics to the display. No state is
 * kept here; the functions read the globals and what they are handed.
 */
#include "online/GameRoleSupport.h"

#include <algorithm>
#include <iterator>

#include "appdata/Global.h"
#include "base/CollisionCircle.h"
#include "base/GameObject.h"
#include "base/ObjectLinkNode.h"
#include "base/PlayerInfo.h"
#include "base/SessionWorld.h"
#include "core/Identity.h"
#include "core/Packet.h"
#include "core/RuntimeClass.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "frontend/MessageViewer.h"
#include "hud/ContextBackground.h"
#include "hud/ContextHud.h"
#include "hud/OverlayPause.h"
#include "media/FontQuad.h"
#include "media/VyrInput.h"
#include "net/NetRole.h"
#include "net/RootObject.h"
#include "objects/HelperPath.h"
#include "objects/NavCommand.h"
#include "objects/Navigator.h"
#include "objects/PlayerDock.h"
#include "online/ContextNetManager.h"
#include "scene/ContextBlender.h"
#include "session/GameController.h"
#include "session/OverlayStack.h"
#include "session/PlayerInfoList.h"
#include "waves/Wave.h"

namespace gameroles {

namespace {
constexpr double kLocalSendPeriod = 0.001;
constexpr double kNetworkSendPeriod = 0.05;
constexpr UColor kStatisticsColour = 0xFFFFFFFF;
}  // namespace

double sendPeriodFor(int32_t gameType)
{
    return NetHost::isPlayedAtOneMachine(gameType) ? kLocalSendPeriod : kNetworkSendPeriod;
}

std::u16string gameName() { return getProductId(); }

double protocolVersion() { return toDouble(kVersion); }

bool hostMaySpawn(const RuntimeClass& objectClass)
{
    // Classes taken with every class derived from them.
    static const RuntimeClass* const kFamilies[] =
        {&GameObject::classRecord,      &Navigator::classRecord,      &NavCommand::classRecord,
         &CollisionCircle::classRecord, &HelperPath::classRecord,     &ObjectLinkNode::classRecord,
         &PlayerInfo::classRecord,      &PlayerInfoList::classRecord, &Wave::classRecord,
         &RootObject::classRecord,      &GameController::classRecord, &OverlayStack::classRecord,
         &OverlayPause::classRecord,    &ContextHud::classRecord,     &ContextBackground::classRecord,
         &PlayerDock::classRecord};
    // Classes taken alone: groups and the contexts of a session without its display.
    static const RuntimeClass* const kExactly[] = {&VyrBase::classRecord, &Context::classRecord,
                                                   &ContextBlender::classRecord};
    // The exact list is compared by the address of the class record, so a class derived from
    // Context does not pass through it; moving Context to the families would let in everything
    // derived from it. A new class derived from GameObject passes through isKindOf without a
    // change here.
    return std::find(std::begin(kExactly), std::end(kExactly), &objectClass) != std::end(kExactly) ||
           std::any_of(std::begin(kFamilies), std::end(kFamilies),
                       [&](const RuntimeClass* family) { return objectClass.isKindOf(family); });
}

std::u16string refusalOfCall(const RPC&)
{
    // The call itself is not looked at: the same call is refused before the world exists and let
    // through afterwards. An empty text means yes.
    return SessionWorld::current() ? std::u16string() : u"it comes before the game's world";
}

void guardClient(NetRole& client)
{
    client.admitsClass = hostMaySpawn;
    client.refusesCall = refusalOfCall;
}

bool fromMasterServer(const Packet& datagram)
{
    if (!global) {
        return false;
    }
    const uint32_t address = global->gameConfiguration.getMasterServerAddress();
    const uint16_t port = global->gameConfiguration.getMasterServerPort();
    // Only both being zero counts as unconfigured. An address of 0 with port 5000 still goes on to
    // the comparison below.
    if (address == 0 && port == 0) {
        return false;
    }
    // Both must match: a datagram from the same machine but another port is left to the engine.
    return datagram.addressHost == address && datagram.portHost == port;
}

bool divertMasterServerDatagram(Packet& datagram, ContextNetManager* netManager)
{
    if (!fromMasterServer(datagram)) {
        return false;
    }
    if (netManager) {
        netManager->onInGameMasterServerPacket(datagram);
    }
    // True even when there was no manager to take the datagram, so that the caller does not pass
    // it on to the engine's handling.
    return true;
}

void reportFailure(ContextNetManager* netManager, const NetRole& role, const std::u16string& text)
{
    if (netManager) {
        netManager->messageViewer->addMessage(
            formatString(u"%s failure: %s", role.isServer() ? u"SERVER" : u"CLIENT", text));
    }
}

void drawStatisticsPage(const NetRole& role, float x, float y)
{
    FontQuad* font = global ? global->fontTiny : nullptr;
    if (!font) {
        return;
    }
    // The role lays out the page and calls back for each text; the font's height is handed over as
    // a layout measure, and the lambda only narrows the coordinates to float and draws.
    role.drawStatistics(x, y, 0, font->fontHeight, [font](const NetStatisticsPage::Text& text, double z) {
        font->drawText(V3(static_cast<float>(text.x), static_cast<float>(text.y), static_cast<float>(z)),
                       kStatisticsColour, 0, text.text);
    });
}

// The order of the tests matters: each pointer is checked before it is used, and the key is not
// asked for while debugging is locked.
bool debugKeyHeld(int32_t code) { return vyr && !vyr->bDebugLocked && vyr->pInput && vyr->pInput->isDown(code); }

}  // namespace gameroles
