#pragma once
#include "online/ContextUpload.h"

// Uploads the current profile's career to the web service's world-wide career table (page
// "/zvk/careerupload.php": the summary record as "PROfile" and the saved profile file as "PROdiskfile").
class ContextCareerUpload : public ContextUpload {
public:
    ContextCareerUpload();

protected:
    HttpFormRequest* makeRequest() override;
};
