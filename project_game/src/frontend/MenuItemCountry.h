#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "frontend/MenuItemSelector.h"
#include "language/CountryTable.h"

// The country selector: steps through the countries sorted by code ("--" first) and jumps to the next
// country whose code starts with a typed letter. A choice stores the country's code and its point on the
// globe in the configuration.
class MenuItemCountry : public MenuItemSelector {
public:
    // `position` is the place in the sorted list.
    MenuItemCountry(float x, float y, float z, int32_t& position, const std::u16string& caption,
                    const std::u16string& hint);

    void tick(double time, double dt) override;
    void renderValue(const V3& at) override;

    // The table row of a place in the sorted list.
    static const CountryInfo& entryAt(int32_t position);
    // The unit vector of a latitude and longitude (radians): (cos lat sin lon, sin lat, -cos lat cos lon).
    static V3 locationVector(float latitude, float longitude);

private:
    static int32_t rowAt(int32_t position);
    void jumpTo(char16_t letter);
};
