#pragma once
#include <cstdint>
#include <memory>

#include "core/ByteBuffer.h"
#include "online/ContextUpload.h"

class MenuItemCheckbox;
class UdpSocket;

// The network wizard's first step, the test: one request to the web service's page "/zvk/nettest.php". Whatever
// the outcome, it is shown and NEXT goes on to the frame-rate test, which leads to the network configuration and
// the country, where the wizard ends. Only a reply that names the master server stores its address in the
// configuration, where the net manager reads it; otherwise it stays 0.0.0.0:0 and internet games wait for a
// later test. In full screen the player can have the test run in a window (a firewall may ask to let the game
// through): the first NEXT only switches to the window and the second starts the test there. The display comes
// back as it was when the screen ends.
class ContextNetworkWizard1 : public ContextUpload {
public:
    // The UDP port the test holds open while it makes and starts the request, so that a firewall asks about the
    // game's traffic (a scripted run may name another).
    static constexpr uint16_t kProbePort = 23016;

    ContextNetworkWizard1();
    // Restores the full-screen flag the screen found and applies the display settings.
    ~ContextNetworkWizard1() override;

    MenuItemButton* helpButton;
    MenuItemCheckbox* windowBox;
    // The value behind the check box: run the test in a window.
    bool runInWindow;

protected:
    HttpFormRequest* makeRequest() override;
    void showFailure() override;
    void showReply() override;
    // The first NEXT; in full screen with the check box set it only switches to a window and leaves the start of
    // the test to the next NEXT.
    void startUpload() override;
    // NEXT after the outcome: the display as it was, then the frame-rate test.
    void finishUpload() override;
    // NEXT, then HELP.
    void reactToClicks() override;

private:
    void readPayload(const ByteBuffer& payload);
    // Binds the probe socket to every local address at the probe port.
    void openProbe();
    static void applyFullScreen(int32_t flag);

    int32_t savedFullScreen;
    // Open only while the first NEXT starts the test.
    std::unique_ptr<UdpSocket> probe;
};
