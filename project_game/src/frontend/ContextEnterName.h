#pragma once
#include <cstdint>
#include <string>

#include "widgets/ContextMenu.h"

class MenuItemButton;
class TextLabel;

// The name entry of a new profile, in a box over the screen beneath: typed on the keyboard, or on an
// on-screen letter keyboard in touch mode. OK (or Return) adds the profile with the name trimmed of
// blanks; a name of only blanks cannot be confirmed. Only the cancelable form can be left with Escape.
class ContextEnterName : public ContextMenu {
public:
    static constexpr size_t kMaxNameLength = 32;

    explicit ContextEnterName(bool cancelable);

    // The box is rebuilt for the new input mode at the next tick (objects are being notified, so none may
    // go now); the typed name stays.
    void onInputModeChange() override;
    void tickContents(double time, double dt) override;
    void renderContents() override;

    TextLabel* nameLabel = nullptr;
    MenuItemButton* okButton = nullptr;
    std::u16string name;
    // The character code an on-screen key wrote in this tick.
    uint16_t pendingKey = 0;

private:
    bool layoutPending = false;

    void layout();
    void addLetterKeys();
    void typeCharacter(char16_t c);
    bool fitsWhole(char16_t c) const;
    void showName();
};
