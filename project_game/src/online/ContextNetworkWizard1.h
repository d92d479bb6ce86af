#pragma once
#include "core/ByteBuffer.h"
#include "online/ContextUpload.h"

// The network wizard's test: one request to the web service's page "/zvk/nettest.php". Whatever the outcome,
// it is shown and NEXT goes on; a reply that names the master server stores its address in the configuration,
// where the net manager reads it.
class ContextNetworkWizard1 : public ContextUpload {
public:
    ContextNetworkWizard1();

protected:
    HttpFormRequest* makeRequest() override;
    void showFailure() override;
    void showReply() override;
    void finishUpload() override;

private:
    void readPayload(const ByteBuffer& payload);
};
