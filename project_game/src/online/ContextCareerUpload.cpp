/*
 * Builds the career upload's form: the summary record first, then the saved profile file.
 * makeRequest() takes the summary from the profile in memory, and the file from disk after a save.
 */
#include "online/ContextCareerUpload.h"

#include "appdata/Global.h"
#include "appdata/UserFiles.h"
#include "appdata/WebServiceAddress.h"
#include "core/SystemUtils.h"
#include "core/Vyr.h"
#include "language/TextIds.h"
#include "media/FileManager.h"
#include "online/CareerUploadData.h"
#include "online/HttpFormRequest.h"

ContextCareerUpload::ContextCareerUpload() : ContextUpload(TXT_UPLOADCAREER)
{
    explainUpload(u"CareerUploadData", CareerUploadData::kSize);
}

// The returned request is newly allocated and left to the caller.
HttpFormRequest* ContextCareerUpload::makeRequest()
{
    const CareerUploadData data =
        CareerUploadData::fromProfile(global->gameConfiguration.data(), global->profileManager.getCurrentProfile(),
                                      global->gameConfiguration.clock());
    addText(TXT_STARTINGDOTS);
    auto* made = new HttpFormRequest(WebServiceAddress::get(), u"/zvk/careerupload.php");
    made->addStandardFields();
    // File names without their folders: the player's folders stay private.
    const std::u16string name = getProfileFileName();
    made->addField(data.record.data(), CareerUploadData::kSize, u"PROfile", name);
    // The profiles are saved first, so the file sent holds the career just summed up.
    global->profileManager.save();
    // With no profile file on disk the request is still returned, carrying the summary alone.
    if (fileExists(getProfileFilePath())) {
        FileManager::DiskOnlyScope disk(*vyr->pFileManager);
        const ByteBuffer file = vyr->pFileManager->readFile(getProfileFilePath());
        made->addField(file.data(), file.size(), u"PROdiskfile", name);
    }
    return made;
}
