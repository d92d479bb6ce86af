/*
 * Answers questions about a planet from constant tables indexed by its zero-based number, and
 * picks the tip text for the input device in use. A planet's music is a number that
 * musicEnum2SoundStream turns into a stream, so the two lookups are used one after the other. Most
 * lookups stop the game on a bad index, while getBackgroundLayer and getTip fall back to a
 * default.
 */
#include "waves/PlanetData.h"

#include <array>

#include "appdata/Global.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/ResourceManager.h"
#include "media/SoundStream.h"
#include "base/SessionTexts.h"

namespace {

using PlanetTable = std::array<int32_t, PlanetData::NUMPLANETS>;

// The position is the planet number, here and in the three tables below, so a planet must keep the
// same place in all four. Planets 3, 5, 7 and 10, which name level files, are also the ones with a
// background other than open space.
constexpr std::array<const char16_t*, PlanetData::NUMPLANETS> kLevelFiles = {
    u"", u"", u"", u"./levels/water.lev", u"", u"./levels/cave.lev", u"", u"./levels/storm.lev", u"", u"",
    u"./levels/earth.lev", u""};
constexpr PlanetTable kHyperspace = {1, 1, 1, 0, 1, 0, 1, 0, 1, 1, 0, 0};
// These are Music numbers, not planet numbers: planet 3 holds 6, which is MUSIC_WIN and leads to
// the stream at position 6 of kMusicStreams.
constexpr PlanetTable kMusic = {1, 2, 3, 6, 1, 2, 3, 1, 2, 3, 6, 7};
constexpr PlanetTable kBackgroundLayers = {1, 1, 1, 2, 1, 3, 1, 4, 1, 1, 5, 1};
// The order must match the Music enum. Position 0 is null because MUSIC_NONE has no stream.
constexpr std::array<const char16_t*, PlanetData::MUSIC_COUNT> kMusicStreams = {
    nullptr,          u"musicGame1", u"musicGame2", u"musicGame3",   u"musicBossFight",
    u"musicVillain", u"musicWin",   u"musicTheme", u"musicWindHowl"};

// The tips by planet: the text on a touch screen, then the text otherwise (0: none).
struct Tip {
    // With 0 here a touch screen gets an empty tip, as at index 8, the pause tip.
    int32_t touch;
    int32_t other;
};
constexpr std::array<Tip, 10> kTips = {{{TXT_IOS_TIPAUTOFIRE, TXT_TIPAUTOFIRE},
                                        {TXT_IOS_TIPMISSILES, TXT_TIPMISSILES},
                                        {TXT_TIPHEAT, TXT_TIPHEAT},
                                        {TXT_CONTROLMETHODCHANGE, TXT_TIPSIMULTANEOUSFIRE},
                                        {TXT_TIPOVERHEAT, TXT_TIPOVERHEAT},
                                        {TXT_TIPSLOWFIRE, TXT_TIPSLOWFIRE},
                                        {TXT_TIPKEYS, TXT_TIPKEYS},
                                        {TXT_TIPWEAKNESS, TXT_TIPWEAKNESS},
                                        {0, TXT_TIPPAUSE},
                                        {TXT_TIPRESISTMISSILES, TXT_TIPRESISTMISSILES}}};
constexpr int32_t kPlanetTipTouchInput = 2;
// The input code of the in-game menu key.
constexpr int32_t kTipMenuKey = 1;

bool isPlanetIndex(int32_t planet) { return planet >= 0 && planet < PlanetData::NUMPLANETS; }

// The missile tip names the missile mouse button, then the first player's missile key.
std::u16string missileTip()
{
    // Without the global object there is no configuration to read, so the tip is formatted with
    // blank names.
    if (!global) {
        return formatText(TXT_TIPMISSILES, u"", u"");
    }
    const GameConfiguration& config = global->gameConfiguration;
    const int32_t button = config.getMouseButton(GameConfiguration::MouseAction::Missile);
    // The button number is added to the text id of button 0, so the ids of the button names must
    // stay consecutive and in button order.
    return formatText(TXT_TIPMISSILES, sessionText(TXT_ENUMCONTROLSMOUSEBUTTON0 + button),
                      keyDisplayName(config.getKey(0, GameConfiguration::Control::Missile)));
}

}  // namespace

std::u16string PlanetData::getLevelFileName(int32_t planet)
{
    VYR_CHECK(isPlanetIndex(planet));
    return kLevelFiles[size_t(planet)];
}

bool PlanetData::enterHyperspace(int32_t planet)
{
    // The upper bound is tested apart from the lower one so that the failed check reports its own
    // text.
    if (planet >= NUMPLANETS) {
        failedCheck("planet < 12", VYR_SITE);
    }
    VYR_CHECK(planet >= 0);
    return kHyperspace[size_t(planet)] != 0;
}

int32_t PlanetData::getPlanetMusic(int32_t planet)
{
    if (!isPlanetIndex(planet)) {
        VYR_FATAL(u"Should not be here");
    }
    return kMusic[size_t(planet)];
}

int32_t PlanetData::getStarfieldStyle(int32_t planet)
{
    // The bound is one looser than in the other lookups: 12 is accepted as well. No table is
    // indexed here, and each accepted planet gets style 0.
    if (planet < 0 || planet > NUMPLANETS) {
        VYR_FATAL(u"Should not be here");
    }
    return 0;
}

int32_t PlanetData::getBackgroundLayer(int32_t planet)
{
    // An index outside the table counts as open space instead of ending the game.
    return isPlanetIndex(planet) ? kBackgroundLayers[size_t(planet)] : kOpenSpace;
}

SoundStream* PlanetData::musicEnum2SoundStream(int32_t music)
{
    if (music < 0 || music >= MUSIC_COUNT) {
        VYR_FATAL(u"Should not be here.");
    }
    const char16_t* name = kMusicStreams[size_t(music)];
    // Only a named stream is looked up among the resources; MUSIC_NONE returns null, so callers
    // must expect it.
    return name ? FIND_RESOURCE(SoundStream, name) : nullptr;
}

std::u16string PlanetData::getTip(int32_t index)
{
    if (index < 0 || size_t(index) >= kTips.size()) {
        return {};
    }
    // When the input system does not exist yet, the tip falls back to the text for other devices.
    const bool touch = vyr && vyr->pInput && vyr->pInput->inputMode == kPlanetTipTouchInput;
    const Tip& tip = kTips[size_t(index)];
    if (touch) {
        return tip.touch ? sessionText(tip.touch) : std::u16string();
    }
    // This tip and the pause tip contain placeholders for control names, so they are formatted
    // here; the remaining texts are returned as they are.
    if (tip.other == TXT_TIPMISSILES) {
        return missileTip();
    }
    if (tip.other == TXT_TIPPAUSE) {
        return formatText(TXT_TIPPAUSE, keyDisplayName(kTipMenuKey));
    }
    return sessionText(tip.other);
}
