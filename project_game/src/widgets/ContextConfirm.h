#pragma once
#include <cstdint>
#include <string>

#include "core/V3.h"
#include "widgets/ContextMenu.h"

class MenuItemButton;

// The question and message box of the front end: a framed panel over the screen beneath it with an
// optional title, a word-wrapped text and one or two buttons. The answer goes into the cell `result`
// points to: -1 while open (or when a one-button box is dismissed by a fire control or a pointer press),
// 0 for the first button, 1 for the second. Deletes itself when finished.
class ContextConfirm : public ContextMenu {
public:
    // The box that asks the screen stack's CONFIRM question (YES / NO) with the answer in the cell.
    static Context* makeCancelConfirmation(int32_t* answer);

    ContextConfirm();

    // Marks the cell unanswered and lays the box out from the fields; call once, before pushing.
    void build();
    void tickContents(double time, double dt) override;
    // Without a clear colour of its own the screen beneath is drawn first.
    void renderContents() override;
    // Plays the opening sound the first time the box is on top.
    void onActivate(bool firstTime) override;

    V3 panelPosition;
    std::u16string title;
    std::u16string question;
    std::u16string firstCaption;
    std::u16string secondCaption;
    int32_t* result = nullptr;
    MenuItemButton* firstButton = nullptr;
    MenuItemButton* secondButton = nullptr;

private:
    void answer(int32_t value);
    MenuItemButton* addButton(const std::u16string& caption, float x, float y);
    void addLines(const VyrBase& lines, float lineStep, float& top);
    Context* screenBeneath() const;
};
