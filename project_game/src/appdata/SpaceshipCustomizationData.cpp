/*
 * Clears, reads and writes the paint job through one shared walk over its words, so the order of
 * that walk is the stored layout, and swapping two lines would load existing profiles into the
 * wrong fields. load takes the words as they stand; the ranges hold only once sanitize has run.
 */
#include "appdata/SpaceshipCustomizationData.h"

#include <algorithm>
#include <type_traits>

namespace {

// The words in their stored order.
template <class Data, class Visit>
void forEachWord(Data& d, Visit visit)
{
    visit(d.hullColor);
    visit(d.cockpitColor);
    visit(d.fuselagePattern);
    visit(d.fuselageColor);
    visit(d.podsPattern);
    visit(d.podsColor);
    visit(d.wingPattern);
    visit(d.wingColor);
    visit(d.exhaustColor1);
    visit(d.exhaustColor2);
    visit(d.specularLevel);
    visit(d.paintIntensity);
}

}  // namespace

void SpaceshipCustomizationData::clear()
{
    forEachWord(*this, [](auto& word) { word = 0; });
}

void SpaceshipCustomizationData::load(const ProfileRecord& record, size_t at)
{
    forEachWord(*this, [&](auto& word) {
        // The patterns and levels are signed, so a stored 0xFFFFFFFF arrives as -1, which sanitize
        // raises to 0.
        word = static_cast<std::remove_reference_t<decltype(word)>>(record.getU32(at));
        at += 4;
    });
}

void SpaceshipCustomizationData::store(ProfileRecord& record, size_t at) const
{
    forEachWord(*this, [&](const auto& word) {
        record.setU32(at, static_cast<uint32_t>(word));
        at += 4;
    });
}

void SpaceshipCustomizationData::sanitize()
{
    fuselagePattern = std::clamp(fuselagePattern, 0, 4);
    podsPattern = std::clamp(podsPattern, 0, 3);
    wingPattern = std::clamp(wingPattern, 0, 4);
    specularLevel = std::clamp(specularLevel, 0, 4);
    paintIntensity = std::clamp(paintIntensity, 0, 4);
}
