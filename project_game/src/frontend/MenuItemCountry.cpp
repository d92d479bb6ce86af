/*
 * Picks a country by arrows or by a typed letter and writes the choice to the configuration. The
 * selector's integer is a place in the sorted order, which rowAt turns into a table row; entries
 * and names are looked up by row, not by place. The tick lets the base class handle the arrows
 * first, then a typed letter, and stores code and location last, so a letter's choice is saved in
 * the same tick.
 */
#include "frontend/MenuItemCountry.h"

#include <cmath>
#include <numbers>

#include "appdata/Global.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "media/Language.h"
#include "media/VyrInput.h"

namespace {

constexpr float kCountryWidth = 512;
constexpr float kDegrees = std::numbers::pi_v<float> / 180;

const std::array<int32_t, COUNTRY_COUNT>& countryOrder()
{
    // Built once, on the first call.
    static const std::array<int32_t, COUNTRY_COUNT> rows = buildCountryOrder();
    return rows;
}

}  // namespace

MenuItemCountry::MenuItemCountry(float x, float y, float z, int32_t& position, const std::u16string& caption_,
                                 const std::u16string& hint_)
    : MenuItemSelector(x, y, z, position, 0, COUNTRY_COUNT - 1, 1, caption_, hint_)
{
    setWidth(kCountryWidth);
}

int32_t MenuItemCountry::rowAt(int32_t position)
{
    // An out-of-range place gives the first or last country instead of reading past the array.
    return countryOrder()[static_cast<size_t>(std::clamp(position, 0, COUNTRY_COUNT - 1))];
}

const CountryInfo& MenuItemCountry::entryAt(int32_t position)
{
    return countryTable[static_cast<size_t>(rowAt(position))];
}

V3 MenuItemCountry::locationVector(float latitude, float longitude)
{
    return V3(std::cos(latitude) * std::sin(longitude), std::sin(latitude), -std::cos(latitude) * std::cos(longitude));
}

void MenuItemCountry::tick(double time, double dt)
{
    MenuItemSelector::tick(time, dt);
    const char16_t typed = vyr->pInput->typedChar;
    if (hovered && typed != 0) {
        jumpTo(typed);
    }
    if (clicked) {
        const CountryInfo& entry = entryAt(target);
        GameConfiguration& config = global->gameConfiguration;
        config.setCountryCode(entry.code);
        // The table holds degrees: a latitude of 90 becomes pi/2 and gives about (0, 1, 0).
        const V3 v = locationVector(entry.latitude * kDegrees, entry.longitude * kDegrees);
        config.setLocation(v.x, v.y, v.z);
    }
}

void MenuItemCountry::jumpTo(char16_t letter)
{
    // Starts one place on and wraps round to the current place: with 5 countries and target 3 it
    // tries 4, 0, 1, 2, 3. Repeating a letter thus walks through its countries.
    for (int32_t step = 1; step <= COUNTRY_COUNT; ++step) {
        const int32_t position = (target + step) % COUNTRY_COUNT;
        const char16_t first = entryAt(position).code[0];
        const char16_t lower = first >= u'A' && first <= u'Z' ? static_cast<char16_t>(first - u'A' + u'a') : first;
        if (lower == letter) {
            target = position;
            break;
        }
    }
    clicked = true;
}

void MenuItemCountry::renderValue(const V3& at)
{
    const std::u16string text =
        formatString(u"%s (%s)", std::u16string(entryAt(target).code), languageText(countryTextId(rowAt(target))));
    renderCentredText(at, text, fitBetweenArrows(text));
}
