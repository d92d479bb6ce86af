#pragma once
#include <cstdint>
#include <string>

#include "widgets/GUIitem.h"

// A one-line editable text with a blinking caret. Focus starts editing with the caret at the end; Return, the
// pad's Enter, Tab or losing the focus commit (copying the text into the edited string, when there is one, and
// telling the ancestors); Escape restores the edited string; Delete commits a lone backspace character, which
// the owner reads as "clear".
class GUIitemTextField : public GUIitem {
public:
    // The text Delete commits.
    static constexpr char16_t kClearText = 8;

    explicit GUIitemTextField(GUItheme& theme);

    void tick(double time, double dt) override;
    bool handleEvent(Event& event) override;

    void commit();

    std::u16string* source = nullptr;
    bool editing = false;
    std::u16string text;
    int32_t caret = 0;

private:
    void onKey();
    void typeCharacter(char16_t c);
    // The caption while focused: the text with the caret glyph, scrolled so that the caret stays in view.
    std::u16string captionWithCaret(double time);
};
