/*
 * Builds the twelve words of a ship's paint, either from a profile's customisation or from one of
 * three fixed sets. Choosing by profile tries the rare paints first and reads the customisation
 * only when none is switched on.
 */
#include "base/PlayerPaint.h"

#include <algorithm>

#include "appdata/GameIds.h"
#include "appdata/ProfileData.h"
#include "appdata/SpaceshipCustomizationData.h"
#include "base/EffectSupport.h"

PlayerPaint PlayerPaint::fromProfile(const SpaceshipCustomizationData& c)
{
    static constexpr uint32_t kSpecular[5] = {0x00FFFFFF, 0x40FFFFFF, 0x80FFFFFF, 0xC0FFFFFF, 0xFFFFFFFF};
    const int32_t alpha = intensityAlpha(c.paintIntensity);
    // Levels outside 0 to 4 take the nearest end, which keeps the index inside the table.
    const uint32_t specularBase = kSpecular[std::clamp(c.specularLevel, 0, 4)];
    // Level 2 has alpha 0x80, or 128, which becomes 96; level 4 has 255, which becomes 191, as the
    // division drops the fraction.
    const uint32_t specular = withAlpha(specularBase, static_cast<int32_t>(specularBase >> 24) * 3 / 4);
    PlayerPaint p;
    p.words = {c.hullColor,
               c.cockpitColor,
               static_cast<uint32_t>(c.fuselagePattern),
               withAlpha(c.fuselageColor, alpha),
               static_cast<uint32_t>(c.podsPattern),
               withAlpha(c.podsColor, alpha),
               static_cast<uint32_t>(c.wingPattern),
               withAlpha(c.wingColor, alpha),
               c.exhaustColor1,
               c.exhaustColor2,
               specular,
               specular};
    return p;
}

int32_t PlayerPaint::intensityAlpha(int32_t paintIntensity)
{
    // The multiplication comes before the integer division to keep the steps even: intensity 2
    // gives 32 + 446 / 4 = 143, while 0 gives 32 and 4 gives 255.
    return 32 + 223 * std::clamp(paintIntensity, 0, 4) / 4;
}

PlayerPaint PlayerPaint::ofProfile(const ProfileData& profile)
{
    // With several switches on, black wins over white and white over gold.
    if (profile.unlockableSwitch[unlockables::kBlackShip] != 0) {
        return PlayerPaint::black();
    }
    if (profile.unlockableSwitch[unlockables::kWhiteShip] != 0) {
        return PlayerPaint::white();
    }
    return profile.unlockableSwitch[unlockables::kGoldShip] != 0 ? PlayerPaint::gold()
                                                                 : PlayerPaint::fromProfile(profile.customization);
}

PlayerPaint PlayerPaint::black()
{
    return {{0xFF000000, 0xFF800000, 0, 0, 0, 0, 0, 0, 0xFF800000, 0xFF000000, 0xFFFF0000, 0xFFFFFFFF}};
}

PlayerPaint PlayerPaint::white()
{
    return {{0xFFFFFFFF, 0xFFFFFFFF, 1, 0xFF808080, 2, 0xFF404040, 1, 0xFF808080, 0xFF808080, 0xFFFFFFFF, 0,
             0xFFFFFFFF}};
}

PlayerPaint PlayerPaint::gold()
{
    return {{0xFFD58218, 0xFFF9A11C, 0, 0, 1, 0xFFD58218, 0, 0, 0xFFD58218, 0xFFFFC979, 0, 0xFFFFE479}};
}
