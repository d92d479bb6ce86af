#pragma once
#include "online/ContextUpload.h"

// Uploads the local high-score table to the web service's world-wide tables (page "/zvk/highscoreupload.php",
// the record as the file "HSTfile").
class ContextScoreUpload : public ContextUpload {
public:
    ContextScoreUpload();

protected:
    HttpFormRequest* makeRequest() override;
};
