#pragma once
#include "online/ContextUpload.h"

// Offers, at the first start after a crash, to send the crash files (log, dump, screenshot, network traffic)
// to the web service (page "/zvk/crashreport.php"). Until the network wizard has been completed it asks for
// it first and offers it in the middle item. Once the wizard has been completed, the crash files are deleted
// when the screen closes, whether the report was sent, failed or was declined; until then they stay, and the screen
// comes back next start. What is sent fits the web service's limits: the log is cut to its last bytes, and a file
// with no room left is left out.
class ContextErrorReport : public ContextUpload {
public:
    ContextErrorReport();
    ~ContextErrorReport() override;

    // The crash log or the crash dump is there: a crash happened since the last report.
    static bool isReportWaiting();

    void onActivate(bool firstTime) override;

    // Present only when the network set-up was not done when the screen was built.
    MenuItemButton* wizardButton = nullptr;

protected:
    HttpFormRequest* makeRequest() override;
    // The network-wizard item, then NEXT.
    void reactToClicks() override;
};
