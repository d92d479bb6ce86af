/*
 * Runs a connection test against the web service and keeps the master-server address that a
 * well-formed reply names. The base class drives the order: a click on NEXT leads to startUpload,
 * which has makeRequest build the request, and the per-frame poll later calls showReply or
 * showFailure once. Both outcomes enable NEXT again, and since the request now exists, that click
 * reaches finishUpload. The full-screen flag read at construction is put back there and in the
 * destructor.
 */
#include "online/ContextNetworkWizard1.h"

#include "appdata/Global.h"
#include "appdata/WebServiceAddress.h"
#include "core/Logger.h"
#include "core/RunOptions.h"
#include "frontend/ContextFpsTest.h"
#include "frontend/ContextHelp.h"
#include "frontend/MessageViewer.h"
#include "language/TextIds.h"
#include "media/Language.h"
#include "media/MemoryIniFile.h"
#include "net/NetAddress.h"
#include "online/HttpFormRequest.h"
#include "online/NetTestReply.h"
#include "platform/net/UdpSocket.h"
#include "scene/ContextManager.h"
#include "widgets/MenuItemButton.h"
#include "widgets/MenuItemCheckbox.h"

namespace {

using Option = GameConfiguration::Option;

constexpr char16_t kLabel[] = u"ContextNetworkWizard1::tickContents";

}  // namespace

ContextNetworkWizard1::ContextNetworkWizard1()
    : ContextUpload(TXT_NETWORKWIZARD),
      runInWindow(global->gameConfiguration.get(Option::NetworkWizardDone) == 0),
      savedFullScreen(global->gameConfiguration.get(Option::FullScreen))
{
    addText(TXT_NETTESTINTRO1);
    messages->addMessage(u"");
    addText(TXT_NETTESTINTRO2);
    addText(TXT_NETTESTINTRO3);
    addText(TXT_NETTESTINTRO4);
    const auto bottom = static_cast<float>(-cornerY);
    helpButton = addCornerItem(new MenuItemButton(0, bottom, 0, languageText(TXT_HELP), u""));
    windowBox = new MenuItemCheckbox(cornerItemX(true), bottom + static_cast<float>(itemSpacing), 0, runInWindow,
                                     languageText(TXT_RUNTESTONDESKTOP), languageText(TXT_RUNTESTONDESKTOPHINT));
    addItem(windowBox);
    // Without full screen there is nothing to switch, so the box is hidden. runInWindow may still
    // be true, but startUpload also requires the flag to be 1.
    if (savedFullScreen == 0) {
        windowBox->disabled = true;
        windowBox->bHidden = true;
    }
}

// Also covers a screen that ends before finishUpload has run, for example after the switch to a
// window.
ContextNetworkWizard1::~ContextNetworkWizard1() { applyFullScreen(savedFullScreen); }

void ContextNetworkWizard1::applyFullScreen(int32_t flag)
{
    global->gameConfiguration.set(Option::FullScreen, flag);
    global->applyConfiguration(-1, -1);
}

void ContextNetworkWizard1::reactToClicks()
{
    ContextUpload::reactToClicks();
    if (takeClick(helpButton)) {
        global->contextManager->push(new ContextHelp());
    }
}

// Can run twice: with the flag at 1 and the box ticked, the first call sets the flag to 0 and
// returns while the request is still null, so the next click comes here again, fails the flag test
// and starts the request.
void ContextNetworkWizard1::startUpload()
{
    windowBox->disabled = true;
    windowBox->bHidden = true;
    // Clears the address of an earlier test first, so a failure or a reply without an address
    // cannot leave a stale one.
    global->gameConfiguration.setMasterServer(0, 0);
    if (runInWindow && global->gameConfiguration.get(Option::FullScreen) == 1) {
        // The display is rebuilt as a window at the end of this frame; the next NEXT starts the test in it.
        applyFullScreen(0);
        return;
    }
    ContextUpload::startUpload();
    // The base call opened the probe through makeRequest and started the request, so the port is
    // released only after that.
    probe.reset();
}

// A port another program holds is only logged: nothing later uses the socket.
void ContextNetworkWizard1::openProbe()
{
    probe = std::make_unique<UdpSocket>();
    const int32_t named = runOptions().probePort;
    // A negative probePort means that none was named, and 23016 is used.
    const auto probePort = named >= 0 ? static_cast<uint16_t>(named) : kProbePort;
    const NetAddress any(0, probePort);
    if (!probe->create() || !probe->bind(any.getAddressNet(), any.getPortNet())) {
        VYR_LOG_AS(kLabel, u"Could not bind UDP port %d (error %d).", static_cast<int32_t>(probePort),
                   probe->lastError());
    }
}

HttpFormRequest* ContextNetworkWizard1::makeRequest()
{
    addText(TXT_STARTINGDOTS);
    openProbe();
    auto* made = new HttpFormRequest(WebServiceAddress::get(), u"/zvk/nettest.php");
    made->addStandardFields();
    return made;
}

void ContextNetworkWizard1::showFailure()
{
    showFailureEndingWith(TXT_NETTESTFAIL1);
    // The request stays set, so the next click moves on instead of trying again.
    nextButton->disabled = false;
}

void ContextNetworkWizard1::showReply()
{
    addText(TXT_NETTESTSUCCESS);
    const ByteBuffer& reply = request->reply;
    // A marked reply is decoded and its raw text is not shown; one that cannot be decoded is only
    // logged, and the screen still closes with DONEDOT.
    if (NetTestReply::isMarked(reply)) {
        if (const std::optional<ByteBuffer> payload = NetTestReply::payload(reply)) {
            readPayload(*payload);
        } else {
            VYR_LOG_AS(kLabel, u"Could not decode reply!");
        }
    } else if (NetTestReply::isPrintable(reply)) {
        addReplyLines();
    } else {
        VYR_LOG_AS(kLabel, u"Received unprintable reply!");
    }
    addText(TXT_DONEDOT);
    nextButton->disabled = false;
}

// Only a well-formed dotted address with a port is stored; anything else leaves 0.0.0.0:0.
void ContextNetworkWizard1::readPayload(const ByteBuffer& payload)
{
    MemoryIniFile ini(payload);
    if (ini.hasKey(u"", u"masterServer")) {
        if (const auto address = NetTestReply::parseAddress(ini.getString(u"", u"masterServer"))) {
            global->gameConfiguration.setMasterServer(address->ip, address->port);
        }
    }
    if (ini.hasKey(u"", u"message")) {
        messages->addMessage(ini.getString(u"", u"message"));
    }
}

void ContextNetworkWizard1::finishUpload()
{
    finished = true;
    applyFullScreen(savedFullScreen);
    global->contextManager->push(new ContextFpsTest());
}
