#include "online/ContextErrorReport.h"

#include <algorithm>
#include <filesystem>

#include "appdata/Global.h"
#include "appdata/WebServiceAddress.h"
#include "core/CrashFiles.h"
#include "core/Logger.h"
#include "core/SystemUtils.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "frontend/GameStartHook.h"
#include "frontend/MessageViewer.h"
#include "language/TextIds.h"
#include "core/FileStream.h"
#include "media/Language.h"
#include "online/CrashReportLimits.h"
#include "online/HttpFormRequest.h"
#include "widgets/MenuItemButton.h"

namespace {

struct CrashFile {
    std::u16string (*path)();
    const char16_t* field;
    // The web service's limit for the field: it refuses a whole report with a larger file.
    uint32_t maxBytes;
    // The log: a longer one is sent as its last bytes that fit, the lines nearest the crash. Any other file that does
    // not fit is left out, since a cut dump, picture or recording (without its start) cannot be read; but a dump
    // that fits, which the names taken out of it (below) made longer, is sent as its first bytes that fit.
    bool log;
    // Text (the log, and the dump's backtrace, which names the program's and libraries' paths): sent without the
    // names of the player's folders, user and computer.
    bool text;
};

// In upload order, which is also the order of their claims on the report's room.
constexpr CrashFile kCrashFiles[] = {{getCrashLogPath, u"crashLog", kCrashLogMostBytes, true, true},
                                     {getCrashDumpPath, u"crashMiniDump", kCrashMiniDumpMostBytes, false, true},
                                     {getCrashScreenshotPath, u"crashScreenshot", kCrashScreenshotMostBytes, false,
                                      false},
                                     {getCrashNetTrafficPath, u"crashNetTraffic", kCrashNetTrafficMostBytes, false,
                                      false}};

bool networkSetUp() { return global->gameConfiguration.get(GameConfiguration::Option::NetworkWizardDone) != 0; }

// What is sent of a crash file: a text without the names of the player's folders, user and computer.
std::string contents(const CrashFile& file, const ByteBuffer& bytes)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return file.text ? Logger::withoutPrivateNames(text) : std::string(text);
}

std::u16string baseName(const std::u16string& path) { return path.substr(path.rfind(u'/') + 1); }

// Reads the file's last `most` bytes (all of a shorter one): no more of a crash file is held than may be sent.
ByteBuffer readLast(FileStream& stream, uint32_t most)
{
    const uint32_t size = stream.getSize();
    const uint32_t start = size > most ? size - most : 0;
    ByteBuffer bytes;
    bytes.allocate(size - start);
    stream.seek(start);
    if (bytes.size() > 0 && stream.read(bytes.data(), bytes.size()) != static_cast<int32_t>(bytes.size())) {
        bytes.clear();
    }
    return bytes;
}

}  // namespace

bool ContextErrorReport::isReportWaiting() { return fileExists(getCrashLogPath()) || fileExists(getCrashDumpPath()); }

ContextErrorReport::ContextErrorReport() : ContextUpload(TXT_ERRORREPORTTITLE)
{
    cancelable = false;
    addText(TXT_ERRORREPORTINTRO1);
    addText(TXT_ERRORREPORTINTRO2);
    addText(TXT_ERRORREPORTINTRO3);
    if (!networkSetUp()) {
        messages->addMessage(u"");
        addText(TXT_ERRORREPORTWIZARD1);
        addText(TXT_ERRORREPORTWIZARD2);
        wizardButton = addCornerItem(
            new MenuItemButton(0, static_cast<float>(-cornerY), 0, languageText(TXT_NETWORKWIZARDDOTS), u""));
    }
}

// Deleted in this order: log, screenshot, network traffic, dump.
ContextErrorReport::~ContextErrorReport()
{
    if (!networkSetUp()) {
        return;
    }
    for (const auto path : {getCrashLogPath, getCrashScreenshotPath, getCrashNetTrafficPath, getCrashDumpPath}) {
        std::error_code ignored;
        std::filesystem::remove(std::filesystem::path(wideToUtf8(path())), ignored);
    }
}

void ContextErrorReport::onActivate(bool firstTime)
{
    ContextUpload::onActivate(firstTime);
    // Coming back from the wizard makes the upload possible.
    if (!request) {
        nextButton->disabled = !networkSetUp();
    }
    if (wizardButton) {
        wizardButton->disabled = networkSetUp();
    }
}

void ContextErrorReport::reactToClicks()
{
    if (wizardButton && takeClick(wizardButton)) {
        GameStartHook::openNetworkWizard();
    }
    ContextUpload::reactToClicks();
}

HttpFormRequest* ContextErrorReport::makeRequest()
{
    auto* made = new HttpFormRequest(WebServiceAddress::get(), u"/zvk/crashreport.php");
    made->addStandardFields();
    uint32_t total = 0;
    for (const CrashFile& file : kCrashFiles) {
        const std::u16string path = file.path();
        FileStream stream(path, FileStream::kRead);
        if (!stream.isOpen()) {
            continue;
        }
        // The file's name only: the player's folders stay private.
        const std::u16string name = baseName(path);
        const uint32_t room = std::min(file.maxBytes, kCrashReportMostBytes - total);
        if (stream.getSize() > room && !file.log) {
            continue;
        }
        // Of a log, twice its room is read: the names taken out of it shorten it by far less.
        const std::string bytes = contents(file, readLast(stream, file.log ? 2 * room : stream.getSize()));
        const auto size = static_cast<uint32_t>(bytes.size());
        const uint32_t sent = std::min(size, room);
        made->addField(bytes.data() + (file.log ? size - sent : 0), sent, file.field, name);
        total += sent;
        if (!vyr->bDebugLocked) {
            messages->addMessage(u"DEBUG: Adding " + std::u16string(file.field));
        }
    }
    messages->addMessage(
        formatString(languageText(TXT_ERRORREPORTUPLOADING), formatGroupedNumber(static_cast<int32_t>(total))));
    addText(TXT_ERRORREPORTPLEASEWAIT);
    return made;
}
