/*
 * Shows a text in place of the selector's number. The two constructors give the two sources: a
 * base added to the value to form a language text id, or a caller's array indexed by the value. At
 * each draw valueText picks the source and renderValue fits the result between the arrows.
 */
#include "frontend/MenuItemTextSelector.h"

#include "media/Language.h"
#include "core/Vyr.h"

MenuItemTextSelector::MenuItemTextSelector(float x, float y, float z, int32_t& target_, int32_t minValue_,
                                           int32_t maxValue_, int32_t textBase_, const std::u16string& caption_,
                                           const std::u16string& hint_)
    : MenuItemSelector(x, y, z, target_, minValue_, maxValue_, 1, caption_, hint_), textBase(textBase_)
{
}

// The array is read at draw time, so it must outlive the item and cover every index from minValue_
// to maxValue_.
MenuItemTextSelector::MenuItemTextSelector(float x, float y, float z, int32_t& target_, int32_t minValue_,
                                           int32_t maxValue_, const std::u16string* texts_,
                                           const std::u16string& caption_, const std::u16string& hint_)
    : MenuItemSelector(x, y, z, target_, minValue_, maxValue_, 1, caption_, hint_), texts(texts_)
{
}

std::u16string MenuItemTextSelector::valueText() const
{
    // With textBase 300 and target 2 the text id is 302; a base of 0 selects the array.
    if (textBase != 0) {
        return vyr->pLanguage->getText(textBase + target);
    }
    return texts[target];
}

void MenuItemTextSelector::renderValue(const V3& at)
{
    const std::u16string text = valueText();
    renderCentredText(at, text, fitBetweenArrows(text));
}
