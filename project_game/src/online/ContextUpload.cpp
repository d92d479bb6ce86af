#include "online/ContextUpload.h"

#include "core/Logger.h"
#include "core/RunOptions.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "frontend/MenuButton.h"
#include "frontend/MessageViewer.h"
#include "language/TextIds.h"
#include "media/FontQuad.h"
#include "media/Language.h"
#include "online/HttpFormRequest.h"
#include "widgets/MenuItemButton.h"

ContextUpload::ContextUpload(int32_t titleText)
{
    deleteWhenFinished = true;
    makeMenuScreen(languageText(titleText));
    messages = new MessageViewer;
    // The first line stands four and a half lines above the centre, so the nine lines are centred on the screen.
    messages->position = V3(0, 4.5f * static_cast<float>(messages->font->fontHeight), 0);
    addChild(messages);
    const auto bottom = static_cast<float>(-cornerY);
    addCornerItem(new MenuButton(cornerItemX(false), bottom, 0, languageText(TXT_CANCEL), u""));
    nextButton = addCornerItem(new MenuItemButton(cornerItemX(true), bottom, 0, languageText(TXT_NEXT), u""));
}

// A request still running is handed to its worker, which frees it when it ends.
ContextUpload::~ContextUpload() { HttpFormRequest::release(request); }

void ContextUpload::addText(int32_t textId) { messages->addMessage(languageText(textId)); }

void ContextUpload::addReplyLines()
{
    for (const std::u16string& line : splitLines(request->reply.toText())) {
        messages->addMessage(line);
    }
}

void ContextUpload::explainUpload(const char16_t* recordName, size_t recordSize)
{
    addText(TXT_UPLOADTEXT1);
    addText(TXT_UPLOADTEXT2);
    addText(TXT_UPLOADTEXT3);
    if (!vyr->bDebugLocked) {
        const auto size = static_cast<int32_t>(recordSize);
        messages->addMessage(formatString(u"Debug: sizeof(%s)=%d, mod8=%d", recordName, size, size % 8));
    }
}

void ContextUpload::tickContents(double time, double dt)
{
    ContextMenu::tickContents(time, dt);
    pollRequest();
    reactToClicks();
}

void ContextUpload::reactToClicks()
{
    if (!takeClick(nextButton)) {
        return;
    }
    if (request) {
        finishUpload();
    } else {
        startUpload();
    }
}

// A scripted run may have the frame wait for the request's end, so that its script meets the outcome in the next
// frame whatever the machine's load.
void ContextUpload::startUpload()
{
    nextButton->disabled = true;
    request = makeRequest();
    request->start();
    if (runOptions().awaitedRequests > 0) {
        --runOptions().awaitedRequests;
        request->awaitEnd();
    }
}

void ContextUpload::pollRequest()
{
    if (!request) {
        return;
    }
    const int32_t state = request->state.load(std::memory_order_acquire);
    if (state != HttpFormRequest::Failed && state != HttpFormRequest::Done) {
        return;
    }
    request->state.store(HttpFormRequest::Idle);
    if (state == HttpFormRequest::Failed) {
        showFailure();
    } else {
        showReply();
    }
}

void ContextUpload::finishUpload() { finished = true; }

void ContextUpload::showFailure() { showFailureEndingWith(TXT_FAILED); }

void ContextUpload::showFailureEndingWith(int32_t closingTextId)
{
    messages->addMessage(request->errorText);
    addText(TXT_CHECKCONNECTION);
    addText(closingTextId);
}

void ContextUpload::showReply()
{
    addText(TXT_CONNECTED);
    addReplyLines();
    addText(TXT_DONEDOT);
    nextButton->caption = languageText(TXT_FINISH);
    nextButton->disabled = false;
}
