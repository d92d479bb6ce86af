#include "online/ContextNetworkWizard1.h"

#include "appdata/Global.h"
#include "appdata/WebServiceAddress.h"
#include "core/Logger.h"
#include "frontend/MessageViewer.h"
#include "language/TextIds.h"
#include "media/MemoryIniFile.h"
#include "online/HttpFormRequest.h"
#include "online/NetTestReply.h"
#include "online/NetworkWizard.h"
#include "widgets/MenuItemButton.h"

namespace {
constexpr char16_t kLabel[] = u"ContextNetworkWizard1::tickContents";
}

ContextNetworkWizard1::ContextNetworkWizard1() : ContextUpload(TXT_NETWORKWIZARD)
{
    addText(TXT_NETTESTINTRO1);
    messages->addMessage(u"");
    addText(TXT_NETTESTINTRO2);
    addText(TXT_NETTESTINTRO3);
    addText(TXT_NETTESTINTRO4);
}

HttpFormRequest* ContextNetworkWizard1::makeRequest()
{
    global->gameConfiguration.setMasterServer(0, 0);
    addText(TXT_STARTINGDOTS);
    auto* made = new HttpFormRequest(WebServiceAddress::get(), u"/zvk/nettest.php");
    made->addStandardFields();
    return made;
}

void ContextNetworkWizard1::showFailure()
{
    showFailureEndingWith(TXT_NETTESTFAIL1);
    nextButton->disabled = false;
}

void ContextNetworkWizard1::showReply()
{
    addText(TXT_NETTESTSUCCESS);
    const ByteBuffer& reply = request->reply;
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

// The wizard ends here and counts as completed, so the uploads and network games that wait for it become
// possible; the screen that opened it comes back.
void ContextNetworkWizard1::finishUpload()
{
    NetworkWizard::finish();
    finished = true;
}
