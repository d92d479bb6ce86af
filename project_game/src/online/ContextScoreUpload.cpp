/*
 * Explains the score upload when the screen opens and, once NEXT is clicked, packs the scores from
 * the configuration into a fixed-size record and attaches it to the request that the base class
 * starts and polls.
 */
#include "online/ContextScoreUpload.h"

#include "appdata/ChecksumSettings.h"
#include "appdata/Global.h"
#include "appdata/WebServiceAddress.h"
#include "language/TextIds.h"
#include "online/HttpFormRequest.h"
#include "online/ScoreUploadData.h"

ContextScoreUpload::ContextScoreUpload() : ContextUpload(TXT_UPLOADSCORES)
{
    explainUpload(u"ScoreUploadData", ScoreUploadData::kSize);
}

HttpFormRequest* ContextScoreUpload::makeRequest()
{
    // Built at the click, so the record holds the configuration as it is then.
    const ScoreUploadData data =
        ScoreUploadData::fromConfiguration(global->gameConfiguration.data(), kScoreUploadCheckValue);
    addText(TXT_STARTINGDOTS);
    auto* made = new HttpFormRequest(WebServiceAddress::get(), u"/zvk/highscoreupload.php");
    made->addStandardFields();
    // The file's name only: the player's folders stay private.
    made->addField(data.record.data(), ScoreUploadData::kSize, u"HSTfile", GameConfiguration::getFilename());
    return made;
}
