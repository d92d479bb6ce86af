#pragma once
#include <array>
#include <cstdint>

#include "language/TextIds.h"

// A country the player can choose: its ISO 3166-1 alpha-2 code and a point on the globe for it.
struct CountryInfo {
    const char16_t* code;
    float latitude;   // degrees, north positive
    float longitude;  // degrees, east positive
};

inline constexpr int32_t COUNTRY_COUNT = 241;

// Row r belongs to the text id TXT_COUNTRYNONE + r and to the key "COUNTRY" followed by its code;
// row 0 ("--") stands for no country.
extern const std::array<CountryInfo, COUNTRY_COUNT> countryTable;

inline int32_t countryTextId(int32_t row)
{
    return TXT_COUNTRYNONE + row;
}

// The rows in the order the country selector lists them: row 0 first, then the others by code.
std::array<int32_t, COUNTRY_COUNT> buildCountryOrder();
