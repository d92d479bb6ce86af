/*
 * The base gets a null target and copies nothing; the store, which must be callable, gets the
 * whole text on each commit, even when nothing was typed.
 */
#include "frontend/MenuItemEditableText.h"

#include <utility>

MenuItemEditableText::MenuItemEditableText(float x, float y, float z, const std::u16string& fieldText, Store store_,
                                           int32_t maxLength_, const std::u16string& caption_,
                                           const std::u16string& hint_)
    : MenuItemTextEntry(x, y, z, nullptr, maxLength_, caption_, hint_), store(std::move(store_))
{
    text = fieldText;
}

void MenuItemEditableText::commitText()
{
    MenuItemTextEntry::commitText();
    store(text);
}
