#pragma once
#include "widgets/ContextMenu.h"

class HttpFormRequest;
class MenuItemButton;
class MessageViewer;

// The shape every upload screen shares: a title, a message list, CANCEL on the left and NEXT on the right.
// The first NEXT makes the subclass's request and starts it; while it runs the screen polls it once a frame.
// Success shows CONNECTED, the reply's lines and DONEDOT and turns NEXT into FINISH; failure shows what failed in
// words, CHECKCONNECTION and FAILED and leaves NEXT disabled. Nothing local is changed.
class ContextUpload : public ContextMenu {
public:
    explicit ContextUpload(int32_t titleText);
    ~ContextUpload() override;

    // The menu's own tick, the request's poll, then the clicks.
    void tickContents(double time, double dt) override;

    MessageViewer* messages;
    MenuItemButton* nextButton;
    // None until NEXT starts the upload.
    HttpFormRequest* request = nullptr;

protected:
    void addText(int32_t textId);
    // Every line of the reply, decoded as text.
    void addReplyLines();
    // The three lines that explain an upload; with the debug features unlocked, also the record's size.
    void explainUpload(const char16_t* recordName, size_t recordSize);
    // The request with all its fields, not started; the subclass adds its own progress lines.
    virtual HttpFormRequest* makeRequest() = 0;
    // Shown once when the request failed or ended; the defaults are the upload screens' reactions.
    virtual void showFailure();
    virtual void showReply();
    // What failed, in words (the technical text with its code goes to the log), the service's reason or the hint
    // to check the connection, then the screen's closing line.
    void showFailureEndingWith(int32_t closingTextId);
    // NEXT after the outcome: the screen ends.
    virtual void finishUpload();
    // The first NEXT: disables NEXT, makes the request and starts it.
    virtual void startUpload();
    // NEXT, after the outcome or the first time; screens with further items react to them around it.
    virtual void reactToClicks();

private:
    void pollRequest();
};
