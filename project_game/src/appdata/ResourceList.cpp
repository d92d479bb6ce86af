/*
 * Supplies the fixed, ordered list of loading steps and a small table of texture anchor values,
 * and hands both out as read-only views. Constexpr builder functions turn one short table row into
 * one LoaderStep, so a row states just the values that vary for its kind. The rows are plain data:
 * no file is opened here, and the code that walks the list has to act on the kind of each row. Row
 * order is part of the data, from the menu music at the start to HandOver at the end. Both tables
 * are compile-time constants, so there is no mutable state and no set-up call.
 */
#include "appdata/ResourceList.h"

namespace {

using Kind = LoaderStep::Kind;

// Builds a step that is fully described by its kind; the remaining fields keep the defaults of
// LoaderStep. Eight rows use it, each with a different kind, from Nothing in the first row to
// HandOver in the last. Such a row carries no name to look it up by, so its place in the table is
// the only other information it has. Like the other builders it must stay constexpr, because
// kSteps is a constexpr array and would no longer compile if one of its rows needed a run-time
// call.
constexpr LoaderStep step(Kind kind) { return LoaderStep{kind}; }

// Describes a streamed piece of audio under the name it is looked up by. The caller always states
// the loop choice: in kSteps the rows whose names begin with "music" pass true, while
// soundMinorWin, soundGameOver and soundSuspense pass false. Unlike sound(), it takes no playback
// limit and no replay interval. Name and file are independent of each other, so two names may
// share one file: musicMenu and musicTheme both point at ZVKTheme.ogg, and a change to that file
// reaches both.
constexpr LoaderStep stream(const char16_t* name, const char16_t* file, bool loop)
{
    // The values are matched by position, and the 0 fills the integer slot between file and loop.
    // It can't be dropped: a bool converts to an integer without an error even inside braces, so
    // loop would land in the integer slot as 1 for true, and the real loop field would silently
    // keep its default. The replay interval comes last and is left to its default.
    return LoaderStep{Kind::Stream, name, file, 0, loop};
}

// Describes one image under its lookup name. The flags go into the step unchanged, with no check
// or translation here; the values used in kSteps are 0, 1, 2, 6 and 8. The file is a complete
// relative path with its extension, and both .tga and .jpg files occur. The name can't be derived
// from the path: "smoke" is loaded from explosion5a.tga and "explosion" from explosion5b.tga, so
// replacing an image means editing the path and leaving the name alone.
constexpr LoaderStep texture(const char16_t* name, const char16_t* file, int32_t flags)
{
    // The flags take the same integer slot that holds the playback limit of a sound and the index
    // of a font, so that number has a meaning only together with the kind. A 2 in the "ladder" row
    // is a set of texture flags, while a 2 in the "mouseClick" row is a playback limit. Loop and
    // replay interval follow in the list and keep their defaults, as a texture row has no value
    // for either.
    return LoaderStep{Kind::Texture, name, file, flags};
}

// Describes one sound effect with its playback limit, loop choice and replay interval. Mind the
// order of the arguments in a row: int and bool convert into each other without an error in a
// call, so writing false, 2 in place of 2, false would compile and give a limit of 0 and a looping
// sound. The limits in kSteps run from 1 to 5, and the looping rows use 2 or 4. Most intervals are
// 0; the others lie between 0.025 for "pop" and 0.5 for "vanish".
constexpr LoaderStep sound(const char16_t* name, const char16_t* file, int32_t maxPlaybacks, bool loop,
                           double minReplayInterval)
{
    // Every slot of the positional list is given here, so the order must match the field order in
    // LoaderStep. The row for "pop", for example, becomes kind Sound, name "pop", file
    // "sfx/pop.ogg", limit 3, loop false, interval 0.025. The intervals written as a plain 0 in
    // the rows have already become the double 0.0 through the parameter type, so the braces see no
    // narrowing conversion.
    return LoaderStep{Kind::Sound, name, file, maxPlaybacks, loop, minReplayInterval};
}

// Describes a set of sounds that share one base name. In kSteps the members are the Sound rows
// named with the base name plus a number counted up from 1, and they stand before their group:
// rock1 to rock4, then the group "rocks" with base "rock". The base may itself end in a digit:
// "impactMetal2" goes with impactMetal21 to impactMetal24, and impactMetal1 stays outside. The
// interval belongs to the group row and is separate from the members' own, which are 0 in the
// table: "ricochets" has 0.1 while ricochet1 to ricochet3 have 0.
constexpr LoaderStep group(const char16_t* name, const char16_t* baseName, double minReplayInterval)
{
    // The slot that holds a path for other kinds holds the base name here, so code that reads a
    // step must look at the kind before it treats this text as a file. The 0 and false only fill
    // the places of playback limit and loop so that the interval reaches the last slot. Without
    // them the double would meet the integer slot, and the braces would reject that narrowing
    // conversion at compile time.
    return LoaderStep{Kind::SoundGroup, name, baseName, 0, false, minReplayInterval};
}

// Describes the page textures of one font through two names: the base for the texture names and
// the name of the font itself. The font name is bare, such as "font-tiny", with no folder and no
// extension, so it isn't a path that can be opened as it stands. Five rows use this builder, from
// font-tiny to font-large, and they come after SetLanguage and before the Font rows.
constexpr LoaderStep fontPages(const char16_t* pageBase, const char16_t* fontName)
{
    // The font name travels in the slot used for the file path, and the base in the slot used for
    // the name. The first such row becomes kind FontPages with "fontTinyTex" and "font-tiny". As
    // with a sound group, the kind decides how these two texts are to be read. The number, loop
    // and interval keep their defaults.
    return LoaderStep{Kind::FontPages, pageBase, fontName};
}

// Describes a single texture page of symbols. In contrast to fontPages, the second argument is a
// full relative path with its extension, and the first is the name of this one texture, not a
// base. The two rows that use it are the GUI symbols and the editor symbols in the tiny font size;
// they stand between the FontPages rows and the Font rows, so all the page rows come before the
// first font.
constexpr LoaderStep symbolPage(const char16_t* name, const char16_t* file)
{
    // The fields have the same layout as in a Texture step but without a flags value, so the
    // integer slot keeps its default. The separate kind is what lets the reader of the list treat
    // these pages differently from ordinary textures; changing a row to texture() would keep its
    // name and file but lose that distinction.
    return LoaderStep{Kind::SymbolPage, name, file};
}

// Builds the step for one font, identified by its index alone. The two null pointers are
// placeholders that let the index reach the integer slot, so code that reads a Font step must not
// use its name or file as text. The rows pass 0 to 4, one for each of the five FontPages rows, and
// stand after all page rows. The index isn't checked here, and a new font needs its own row with
// the next number.
constexpr LoaderStep font(int32_t index) { return LoaderStep{Kind::Font, nullptr, nullptr, index}; }

// The steps in the order in which they are listed for loading. The trailing number of a row counts
// from 1, so the row marked 393, font(0), has index 392; a row inserted in between shifts the
// numbers after it. The early order matters: musicMenu stands before StartMusic, while the bulk of
// the music, textures and sounds follows. Rows after 397 carry no number but belong to the same
// array, so a walk over the list meets them too. Add new assets above HandOver, which must stay
// last to keep its place after every resource row.
constexpr LoaderStep kSteps[] = {
    step(Kind::Nothing),  // 1
    stream(u"musicMenu", u"grimtide-edition/sfx/music/ZVKTheme.ogg", true),  // 2
    step(Kind::Configuration),  // 3
    step(Kind::StartMusic),  // 4
    stream(u"musicTheme", u"grimtide-edition/sfx/music/ZVKTheme.ogg", true),  // 5
    stream(u"musicBossFight", u"sfx/music/ZVKBoss.ogg", true),  // 6
    stream(u"musicVillain", u"sfx/music/ZVKVillain.ogg", true),  // 7
    stream(u"musicGame1", u"sfx/music/ZVKIngame1.ogg", true),  // 8
    stream(u"musicGame2", u"sfx/music/ZVKIngame2.ogg", true),  // 9
    stream(u"musicGame3", u"sfx/music/ZVKIngame3.ogg", true),  // 10
    stream(u"soundMinorWin", u"sfx/music/ZVKMinorWin.ogg", false),  // 11
    stream(u"soundGameOver", u"sfx/music/ZVKGameOver.ogg", false),  // 12
    stream(u"soundSuspense", u"sfx/music/ZVKSuspense.ogg", false),  // 13

    texture(u"quorvane", u"gfx/system/quorvane.tga", 0),  // 14
    step(Kind::LanguageFlags),  // 15
    texture(u"debugCircle", u"gfx/system/debugcircle.tga", 0),  // 16
    texture(u"debugGroup", u"gfx/system/debuggroup.tga", 0),  // 17
    texture(u"editor_icons", u"gfx/system/editor_icons.tga", 0),  // 18
    texture(u"editor_symbols", u"gfx/system/editor_symbols.tga", 0),  // 19
    texture(u"editor_circle", u"gfx/system/editor_circle.tga", 0),  // 20
    texture(u"editor_x", u"gfx/system/editor_x.tga", 0),  // 21
    texture(u"networkPredictor", u"gfx/system/networkPredictor.tga", 0),  // 22
    texture(u"crosshair", u"gfx/system/crosshair.tga", 0),  // 23
    texture(u"worldmap", u"grimtide-edition/gfx/system/worldmap_ZVK.jpg", 0),  // 24
    texture(u"pushpin", u"gfx/system/pushpin.tga", 0),  // 25
    texture(u"ladder", u"gfx/gui/game/dashedline.tga", 2),  // 26
    texture(u"mapMarker", u"gfx/gui/game/mapMarker.tga", 0),  // 27
    texture(u"dock", u"gfx/gui/game/satelliteDock.tga", 0),  // 28
    texture(u"logo", u"grimtide-edition/gfx/logo5.tga", 0),  // 29
    texture(u"logoTwirl", u"grimtide-edition/gfx/logo5-twirl.tga", 0),  // 30
    texture(u"galaxy", u"grimtide-edition/gfx/galaxy5.jpg", 0),  // 31
    texture(u"starfieldHyperspace", u"gfx/starfield5-hyperspace.jpg", 1),  // 32
    texture(u"starfieldZVF", u"gfx/starfield5-zvf.jpg", 0),  // 33
    texture(u"starfieldZVG", u"gfx/starfield5-zvg.jpg", 0),  // 34
    texture(u"starfieldZVH", u"gfx/starfield5-zvh.jpg", 0),  // 35
    texture(u"starfieldZVJ", u"gfx/starfield5-zvj.jpg", 0),  // 36
    texture(u"starfieldZVK", u"grimtide-edition/gfx/starfield5-zvk.jpg", 0),  // 37
    texture(u"gui-minimal-generic", u"gfx/gui/minimal/generic.tga", 2),  // 38
    texture(u"gui-game-editbox", u"grimtide-edition/gfx/gui/game/editbox.tga", 2),  // 39
    texture(u"gui-game-button", u"grimtide-edition/gfx/gui/game/button.tga", 2),  // 40
    texture(u"gui-game-panel", u"grimtide-edition/gfx/gui/game/panel.tga", 2),  // 41
    texture(u"gui-game-speechBubble", u"grimtide-edition/gfx/gui/game/speechbubble.tga", 2),  // 42
    texture(u"gui-game-colorSwatch", u"gfx/gui/game/colorSwatch.tga", 0),  // 43
    texture(u"gui-game-scoreboard", u"grimtide-edition/gfx/gui/game/scoreboard.tga", 0),  // 44
    texture(u"hud", u"grimtide-edition/gfx/gui/game/hud.tga", 0),  // 45
    texture(u"hudDestruction", u"grimtide-edition/gfx/gui/game/hud-destruction.tga", 2),  // 46
    texture(u"hudHeat", u"grimtide-edition/gfx/gui/game/hud-heat.tga", 2),  // 47
    texture(u"percentageBar", u"grimtide-edition/gfx/gui/game/percentageBar.tga", 2),  // 48
    texture(u"medals", u"gfx/medals.tga", 0),  // 49
    texture(u"keyIcon", u"gfx/keyicon.tga", 0),  // 50
    texture(u"circleBlur", u"gfx/circleblur.tga", 0),  // 51
    texture(u"smoke", u"gfx/explosion5a.tga", 0),  // 52
    texture(u"explosion", u"gfx/explosion5b.tga", 0),  // 53
    texture(u"godcorona1", u"gfx/godcorona1.tga", 6),  // 54
    texture(u"godcorona2", u"gfx/godcorona2.tga", 6),  // 55
    texture(u"ringA", u"gfx/ringA.tga", 2),  // 56
    texture(u"ringB", u"gfx/ringB.tga", 2),  // 57
    texture(u"ringC", u"gfx/ringC.tga", 2),  // 58
    texture(u"ringD", u"gfx/ringD.tga", 2),  // 59
    texture(u"glint", u"gfx/particle-glint.tga", 0),  // 60
    texture(u"warningStrip", u"gfx/warningstrip4.tga", 2),  // 61
    texture(u"feather", u"gfx/feather_anim.tga", 0),  // 62
    texture(u"airBubble", u"gfx/airbubble.tga", 0),  // 63
    texture(u"particleVent", u"gfx/particle-vent.tga", 0),  // 64
    texture(u"sparkB", u"gfx/sparkB5.tga", 2),  // 65
    texture(u"particleExhaust", u"gfx/particle-exhaust.tga", 0),  // 66
    texture(u"energyPull5", u"gfx/energypull5.tga", 0),  // 67
    texture(u"spark", u"gfx/spark.tga", 0),  // 68
    texture(u"warningBeam", u"gfx/warningBeam.tga", 2),  // 69
    texture(u"flareBig", u"gfx/flarebig.tga", 0),  // 70
    texture(u"flareSmall", u"gfx/flareSmall.tga", 0),  // 71
    texture(u"flare4", u"gfx/flare-4.tga", 0),  // 72
    texture(u"flareMy", u"gfx/flare-my.tga", 0),  // 73
    texture(u"debrisStone", u"grimtide-edition/gfx/debris-stone.tga", 0),  // 74
    texture(u"debrisPanel", u"gfx/debris-panel.tga", 0),  // 75
    texture(u"debrisScrew", u"gfx/debris-screw.tga", 0),  // 76
    texture(u"debrisNut", u"gfx/debris-nut.tga", 0),  // 77
    texture(u"debrisGlass", u"gfx/debris-glass.tga", 0),  // 78
    texture(u"debrisGlass2", u"gfx/debris-glass2.tga", 0),  // 79
    texture(u"debrisEggshell", u"gfx/debris-eggshell.tga", 0),  // 80
    texture(u"popcorn", u"grimtide-edition/gfx/popcorn.tga", 0),  // 81
    texture(u"debrisCrystal", u"gfx/crystal-debris.tga", 0),  // 82
    texture(u"giftbox", u"gfx/giftbox.tga", 0),  // 83
    texture(u"giftbow", u"gfx/giftbow.tga", 0),  // 84
    texture(u"atom", u"gfx/atom.tga", 0),  // 85
    texture(u"coin", u"gfx/coin.tga", 0),  // 86
    texture(u"key", u"gfx/key.tga", 0),  // 87
    texture(u"spaceshipClassicPlain", u"gfx/spaceship-plain.tga", 0),  // 88
    texture(u"spaceshipClassicCockpit", u"gfx/spaceship-cockpit.tga", 0),  // 89
    texture(u"spaceshipClassicPaintjobFuselageA", u"gfx/spaceship-paintjob-fuselage-A.tga", 0),  // 90
    texture(u"spaceshipClassicPaintjobFuselageB", u"gfx/spaceship-paintjob-fuselage-B.tga", 0),  // 91
    texture(u"spaceshipClassicPaintjobFuselageC", u"gfx/spaceship-paintjob-fuselage-C.tga", 0),  // 92
    texture(u"spaceshipClassicPaintjobFuselageD", u"gfx/spaceship-paintjob-fuselage-D.tga", 0),  // 93
    texture(u"spaceshipClassicPaintjobPodsA", u"gfx/spaceship-paintjob-pods-A.tga", 0),  // 94
    texture(u"spaceshipClassicPaintjobPodsB", u"gfx/spaceship-paintjob-pods-B.tga", 0),  // 95
    texture(u"spaceshipClassicPaintjobPodsC", u"gfx/spaceship-paintjob-pods-C.tga", 0),  // 96
    texture(u"spaceshipClassicPaintjobWingA", u"gfx/spaceship-paintjob-wing-A.tga", 0),  // 97
    texture(u"spaceshipClassicPaintjobWingB", u"gfx/spaceship-paintjob-wing-B.tga", 0),  // 98
    texture(u"spaceshipClassicPaintjobWingC", u"gfx/spaceship-paintjob-wing-C.tga", 0),  // 99
    texture(u"spaceshipClassicPaintjobWingD", u"gfx/spaceship-paintjob-wing-D.tga", 0),  // 100
    texture(u"spaceshipClassicSpecular", u"gfx/spaceship-specular.tga", 0),  // 101
    texture(u"exhaustSpaceship", u"gfx/exhaust5.tga", 0),  // 102
    texture(u"bulletIon", u"gfx/bulletIon.tga", 0),  // 103
    texture(u"bulletNeutron", u"gfx/bulletNeutron.tga", 0),  // 104
    texture(u"bulletGatling", u"gfx/bulletGatling.tga", 2),  // 105
    texture(u"bulletMachineGun", u"gfx/bulletMachineGun.tga", 2),  // 106
    texture(u"bulletHyperGun", u"gfx/bulletHyperGun.tga", 2),  // 107
    texture(u"bulletUzi", u"gfx/bulletUzi.tga", 0),  // 108
    texture(u"bulletCorn", u"gfx/bulletCorn.tga", 2),  // 109
    texture(u"bulletDroppings", u"gfx/bullet-droppings.tga", 0),  // 110
    texture(u"bulletBolt1Back", u"gfx/bullet-bolt1-back.tga", 0),  // 111
    texture(u"bulletBolt1Front", u"gfx/bullet-bolt1-front.tga", 0),  // 112
    texture(u"bulletBolt3", u"gfx/bullet-bolt3.tga", 0),  // 113
    texture(u"bulletBolt4", u"gfx/bullet-bolt4.tga", 0),  // 114
    texture(u"bulletBolt5", u"gfx/bullet-bolt5.tga", 0),  // 115
    texture(u"bulletPollen", u"gfx/bullet-pollen.tga", 0),  // 116
    texture(u"bulletSwarm", u"gfx/bullet-swarm.tga", 2),  // 117
    texture(u"bulletFluGlop", u"gfx/bullet-fluglop.tga", 0),  // 118
    texture(u"lightning", u"gfx/lightning-redone.tga", 2),  // 119
    texture(u"plasmaSmooth", u"gfx/plasmaSmooth.tga", 2),  // 120
    texture(u"plasmaNoise", u"gfx/plasmaNoise.tga", 2),  // 121
    texture(u"electroBeam1", u"gfx/electroBeam1.tga", 2),  // 122
    texture(u"electroBeam5", u"gfx/electroBeam5.tga", 2),  // 123
    texture(u"crazyBeam", u"gfx/crazyBeam.tga", 2),  // 124
    texture(u"laser", u"gfx/laser.tga", 2),  // 125
    texture(u"bulletFork", u"gfx/bulletFork.tga", 0),  // 126
    texture(u"satelliteMicrogun", u"gfx/satellite-microgun.tga", 0),  // 127
    texture(u"satelliteMicrogunAmmo", u"gfx/satellite-microgun-ammo.tga", 0),  // 128
    texture(u"satelliteMicrogunMuzzle", u"gfx/satellite-microgun-muzzleFlash.tga", 0),  // 129
    texture(u"satelliteMicrogunBullet", u"gfx/satellite-microgun-bullet.tga", 2),  // 130
    texture(u"satelliteFlamethrower", u"gfx/satellite-flamethrower.tga", 0),  // 131
    texture(u"satelliteFlamethrowerAmmo", u"gfx/satellite-flamethrower-ammo.tga", 0),  // 132
    texture(u"satelliteFlugun", u"gfx/satellite-flugun.tga", 0),  // 133
    texture(u"satelliteFlugunAmmo", u"gfx/satellite-flugun-ammo.tga", 0),  // 134
    texture(u"satelliteRocket", u"gfx/satellite-rocket.tga", 0),  // 135
    texture(u"taperBeamGold", u"gfx/taperBeam-gold.tga", 2),  // 136
    texture(u"taperBeamBlue", u"gfx/taperBeam-blue.tga", 2),  // 137
    texture(u"taperBeamPink", u"gfx/taperBeam5A.tga", 2),  // 138
    texture(u"superMissile", u"gfx/supermissile.tga", 0),  // 139
    texture(u"food", u"gfx/food.tga", 0),  // 140
    texture(u"egg", u"gfx/egg.tga", 0),  // 141
    texture(u"eggBreak", u"gfx/eggbreak.tga", 0),  // 142
    texture(u"chick", u"grimtide-edition/gfx/chick.tga", 0),  // 143
    texture(u"chickEyes", u"gfx/chick-eyes.tga", 0),  // 144
    texture(u"chickScuba", u"gfx/chick-scuba.tga", 0),  // 145
    texture(u"chickFrozen", u"grimtide-edition/gfx/chick-frozen.tga", 0),  // 146
    texture(u"chickenFace", u"grimtide-edition/gfx/chicken-face-zvk.tga", 0),  // 147
    texture(u"chickenFacePilotHelmet", u"grimtide-edition/gfx/chicken-face-pilothelmet.tga", 0),  // 148
    texture(u"chickenFaceDiveHelmet", u"gfx/chicken-face-divehelmet.tga", 0),  // 149
    texture(u"chickenFaceElmo", u"grimtide-edition/gfx/chicken-face-elmo.tga", 0),  // 150
    texture(u"chickenWings", u"grimtide-edition/gfx/chicken-wings.tga", 0),  // 151
    texture(u"chickenBodyZigzag", u"grimtide-edition/gfx/chicken-body-zigzag.tga", 0),  // 152
    texture(u"chickenBodyUnderwear", u"gfx/chicken-body-underwear.tga", 0),  // 153
    texture(u"chickenBodyPilot", u"gfx/chicken-body-pilot.tga", 0),  // 154
    texture(u"chickenBodyMetal", u"gfx/chicken-body-metal.tga", 0),  // 155
    texture(u"astronaut5", u"gfx/astronaut5.tga", 2),  // 156
    texture(u"ufoSaucer", u"gfx/ufo-saucer5.tga", 0),  // 157
    texture(u"ufoPilot", u"grimtide-edition/gfx/ufo-pilot.tga", 0),  // 158
    texture(u"eggShell", u"gfx/eggShell.tga", 0),  // 159
    texture(u"fenceEndpoint", u"gfx/fence-endpoint.tga", 0),  // 160
    texture(u"chaingunBase", u"gfx/chaingun-base.tga", 2),  // 161
    texture(u"chaingunAnim", u"gfx/chaingun-anim.tga", 0),  // 162
    texture(u"barrier5", u"gfx/barrier5.tga", 2),  // 163
    texture(u"barrier5damageLeds", u"gfx/barrier5-damageleds.tga", 0),  // 164
    texture(u"barrierSphere", u"gfx/barrier-sphere.tga", 2),  // 165
    texture(u"corn", u"gfx/corn.tga", 0),  // 166
    texture(u"bubble", u"gfx/bubble.tga", 0),  // 167
    texture(u"football", u"grimtide-edition/gfx/football.tga", 0),  // 168
    texture(u"safebox", u"grimtide-edition/gfx/safebox.tga", 0),  // 169
    texture(u"bomb", u"gfx/bomb.tga", 0),  // 170
    texture(u"torpedo", u"gfx/torpedo.tga", 0),  // 171
    texture(u"spawner", u"gfx/spawner.tga", 2),  // 172
    texture(u"bossHenterpriseFront", u"grimtide-edition/gfx/henterpriseFront.tga", 0),  // 173
    texture(u"bossHenterpriseBack", u"grimtide-edition/gfx/henterpriseBack.tga", 0),  // 174
    texture(u"specialForcesBody", u"grimtide-edition/gfx/specialforces-body.tga", 0),  // 175
    texture(u"specialForcesHead", u"grimtide-edition/gfx/specialforces-head.tga", 0),  // 176
    texture(u"specialForcesLimbs", u"grimtide-edition/gfx/specialforces-limbs.tga", 2),  // 177
    texture(u"specialNeedsBody", u"grimtide-edition/gfx/specialneeds-body.tga", 2),  // 178
    texture(u"specialNeedsHead", u"grimtide-edition/gfx/specialneeds-head.tga", 0),  // 179
    texture(u"specialNeedsLimbs", u"grimtide-edition/gfx/specialneeds-limbs.tga", 2),  // 180
    texture(u"spaceBurger", u"gfx/spaceburger.tga", 0),  // 181
    texture(u"fortuneTeller", u"gfx/fortuneteller.tga", 0),  // 182
    texture(u"portal", u"gfx/portal.tga", 0),  // 183
    texture(u"sun", u"gfx/sun4.tga", 0),  // 184
    texture(u"earth", u"gfx/earth.tga", 0),  // 185
    texture(u"henterpriseCutscene", u"grimtide-edition/gfx/henterprise-cutscene.tga", 0),  // 186
    texture(u"henterpriseCloseUp", u"grimtide-edition/gfx/henterprise-closeup.jpg", 0),  // 187
    texture(u"henSolo", u"gfx/hensolo.tga", 0),  // 188
    texture(u"planets", u"gfx/planets.tga", 0),  // 189
    texture(u"snowFlake", u"grimtide-edition/gfx/snowflake_glow.tga", 0),  // 190
    texture(u"hud-touchscreen", u"grimtide-edition/gfx/gui/game/hud-touchscreen.tga", 0),  // 191
    sound(u"silence", u"sfx/silence.ogg", 2, false, 0),  // 192
    sound(u"mouseClick", u"sfx/click.ogg", 2, false, 0),  // 193
    sound(u"bling", u"sfx/bling.ogg", 2, false, 0),  // 194
    sound(u"pop", u"sfx/pop.ogg", 3, false, 0.025),  // 195
    sound(u"explosionMissile", u"sfx/(missileexplosion).ogg", 2, false, 0),  // 196
    sound(u"explosionBoss", u"sfx/(bossexplosion).ogg", 2, false, 0),  // 197
    sound(u"explosionMedium", u"sfx/(mediumExplosion).ogg", 2, false, 0),  // 198
    sound(u"explosionSmall", u"sfx/(smallExplosion).ogg", 2, false, 0),  // 199
    sound(u"explosionFeathers", u"sfx/explosionFeathers.ogg", 2, false, 0),  // 200
    sound(u"explosionPlayer", u"sfx/explosionPlayer.ogg", 2, false, 0),  // 201
    sound(u"explosionGlass", u"sfx/explosionGlass.ogg", 2, false, 0),  // 202
    sound(u"explosionMetalLarge", u"sfx/explosionMetalLarge.ogg", 2, false, 0),  // 203
    sound(u"explosionUnderwater", u"sfx/explosionUnderwater.ogg", 2, false, 0),  // 204
    sound(u"explosionUnderwaterLarge", u"sfx/explosionUnderwaterLarge.ogg", 2, false, 0),  // 205
    sound(u"explosionMetal1", u"sfx/explosionMetal1.ogg", 2, false, 0),  // 206
    sound(u"explosionMetal2", u"sfx/explosionMetal2.ogg", 2, false, 0),  // 207
    group(u"explosionMetals", u"explosionMetal", 0.25),  // 208
    sound(u"glassShatterLight", u"sfx/glassShatterLight.ogg", 2, false, 0),  // 209
    sound(u"glassShatterHeavy", u"sfx/glassShatterHeavy.ogg", 2, false, 0),  // 210
    sound(u"ricochet1", u"sfx/(ricochet1).ogg", 2, false, 0),  // 211
    sound(u"ricochet2", u"sfx/(ricochet2).ogg", 2, false, 0),  // 212
    sound(u"ricochet3", u"sfx/(ricochet3).ogg", 2, false, 0),  // 213
    group(u"ricochets", u"ricochet", 0.1),  // 214
    sound(u"rock1", u"sfx/(rock1).ogg", 2, false, 0),  // 215
    sound(u"rock2", u"sfx/(rock2).ogg", 2, false, 0),  // 216
    sound(u"rock3", u"sfx/(rock3).ogg", 2, false, 0),  // 217
    sound(u"rock4", u"sfx/(rock4).ogg", 2, false, 0),  // 218
    group(u"rocks", u"rock", 0.25),  // 219
    sound(u"yolkCrack1", u"sfx/(yolkcrack1).ogg", 2, false, 0),  // 220
    sound(u"yolkCrack2", u"sfx/(yolkcrack2).ogg", 2, false, 0),  // 221
    sound(u"yolkCrack3", u"sfx/(yolkcrack3).ogg", 2, false, 0),  // 222
    group(u"yolkCracks", u"yolkCrack", 0.1),  // 223
    sound(u"impactFeather", u"sfx/impactFeather.ogg", 3, false, 0),  // 224
    sound(u"impactCrystal1", u"sfx/impactCrystal1.ogg", 2, false, 0),  // 225
    sound(u"impactCrystal2", u"sfx/impactCrystal2.ogg", 2, false, 0),  // 226
    sound(u"impactCrystal3", u"sfx/impactCrystal3.ogg", 2, false, 0),  // 227
    sound(u"impactCrystal4", u"sfx/impactCrystal4.ogg", 2, false, 0),  // 228
    group(u"impactCrystals", u"impactCrystal", 0.1),  // 229
    sound(u"impactSquish1", u"sfx/squishImpact1.ogg", 2, false, 0),  // 230
    sound(u"impactSquish2", u"sfx/squishImpact2.ogg", 2, false, 0),  // 231
    sound(u"impactSquish3", u"sfx/squishImpact3.ogg", 2, false, 0),  // 232
    sound(u"impactSquish4", u"sfx/squishImpact4.ogg", 2, false, 0),  // 233
    group(u"impactSquishes", u"impactSquish", 0.1),  // 234
    sound(u"impactRockLarge", u"sfx/impactRockLarge.ogg", 3, false, 0),  // 235
    sound(u"impactRockMedium", u"sfx/impactRockMedium.ogg", 3, false, 0),  // 236
    sound(u"impactRockSmall", u"sfx/impactRockSmall.ogg", 3, false, 0),  // 237
    sound(u"impactMetal1", u"sfx/impactMetal1.ogg", 3, false, 0),  // 238
    sound(u"impactMetal21", u"sfx/impactMetal2a.ogg", 3, false, 0),  // 239
    sound(u"impactMetal22", u"sfx/impactMetal2b.ogg", 3, false, 0),  // 240
    sound(u"impactMetal23", u"sfx/impactMetal2c.ogg", 3, false, 0),  // 241
    sound(u"impactMetal24", u"sfx/impactMetal2d.ogg", 3, false, 0),  // 242
    group(u"impactMetal2s", u"impactMetal2", 0.1),  // 243
    sound(u"impactIron1", u"sfx/impactIron1.ogg", 3, false, 0),  // 244
    sound(u"impactIron2", u"sfx/impactIron2.ogg", 3, false, 0),  // 245
    sound(u"impactIron3", u"sfx/impactIron3.ogg", 3, false, 0),  // 246
    group(u"impactIrons", u"impactIron", 0.1),  // 247
    sound(u"chickenPluck1", u"grimtide-edition/sfx/chicken1b1(pluck).ogg", 2, false, 0),  // 248
    sound(u"chickenPluck2", u"grimtide-edition/sfx/chicken1b2(pluck).ogg", 2, false, 0),  // 249
    sound(u"chickenPluck3", u"grimtide-edition/sfx/chicken2a1(pluck).ogg", 2, false, 0),  // 250
    sound(u"chickenPluck4", u"grimtide-edition/sfx/chicken3b1(pluck).ogg", 2, false, 0),  // 251
    sound(u"chickenPluck5", u"grimtide-edition/sfx/chicken3b2(pluck).ogg", 2, false, 0),  // 252
    sound(u"chickenPluck6", u"grimtide-edition/sfx/chicken5b(pluck).ogg", 2, false, 0),  // 253
    group(u"chickenPlucks", u"chickenPluck", 0.1),  // 254
    sound(u"chickenDie1", u"grimtide-edition/sfx/chicken1a(die).ogg", 2, false, 0),  // 255
    sound(u"chickenDie2", u"grimtide-edition/sfx/chicken2b(die).ogg", 2, false, 0),  // 256
    sound(u"chickenDie3", u"grimtide-edition/sfx/chicken3a(die).ogg", 2, false, 0),  // 257
    sound(u"chickenDie4", u"grimtide-edition/sfx/chicken4a(die).ogg", 2, false, 0),  // 258
    sound(u"chickenDie5", u"grimtide-edition/sfx/chicken4b(die).ogg", 2, false, 0),  // 259
    sound(u"chickenDie6", u"grimtide-edition/sfx/chicken5a(die).ogg", 2, false, 0),  // 260
    group(u"chickenDies", u"chickenDie", 0.1),  // 261
    sound(u"chickDie1", u"sfx/chickDie1.ogg", 2, false, 0),  // 262
    sound(u"chickDie2", u"sfx/chickDie2.ogg", 2, false, 0),  // 263
    sound(u"chickDie3", u"sfx/chickDie3.ogg", 2, false, 0),  // 264
    sound(u"chickDie4", u"sfx/chickDie4.ogg", 2, false, 0),  // 265
    sound(u"chickDie5", u"sfx/chickDie5.ogg", 2, false, 0),  // 266
    sound(u"chickDie6", u"sfx/chickDie6.ogg", 2, false, 0),  // 267
    group(u"chickDies", u"chickDie", 0.1),  // 268
    sound(u"eatSmall1", u"sfx/(eating1).ogg", 2, false, 0),  // 269
    sound(u"eatSmall2", u"sfx/(eating2).ogg", 2, false, 0),  // 270
    sound(u"eatSmall3", u"sfx/(eating3).ogg", 2, false, 0),  // 271
    sound(u"eatLarge1", u"sfx/(eating4).ogg", 2, false, 0),  // 272
    sound(u"eatLarge2", u"sfx/(eating5).ogg", 2, false, 0),  // 273
    sound(u"eatHuge", u"sfx/foodEatHuge.ogg", 2, false, 0),  // 274
    group(u"eatSmalls", u"eatSmall", 0.1),  // 275
    group(u"eatLarges", u"eatLarge", 0.1),  // 276
    sound(u"eggShellCrack", u"sfx/eggshellCrack.ogg", 1, false, 0),  // 277
    sound(u"eggShellBreak", u"sfx/eggshellBreak.ogg", 2, false, 0.2),  // 278
    sound(u"bubblePop", u"sfx/bubblePop.ogg", 3, false, 0),  // 279
    sound(u"bubbleGlop", u"sfx/(bubble).ogg", 3, false, 0.25),  // 280
    sound(u"chickBossDie", u"sfx/(chickbossDie).ogg", 1, false, 0),  // 281
    sound(u"specialNeedsCry", u"sfx/specialNeedsLaugh.ogg", 1, false, 0),  // 282
    sound(u"specialNeedsDie", u"sfx/specialNeedsDie.ogg", 1, false, 0),  // 283
    sound(u"henperorBreathe1", u"grimtide-edition/sfx/henperorBreathe1.ogg", 1, false, 0),  // 284
    sound(u"henperorBreathe2", u"grimtide-edition/sfx/henperorBreathe2.ogg", 2, false, 0),  // 285
    sound(u"specialForces1", u"sfx/specialForces.rise.ogg", 2, false, 0),  // 286
    sound(u"specialForces2", u"sfx/specialForces.fall.ogg", 2, false, 0),  // 287
    sound(u"specialForcesGrunt1", u"grimtide-edition/sfx/specialForcesGrunt1.ogg", 1, false, 0),  // 288
    sound(u"specialForcesGrunt2", u"grimtide-edition/sfx/specialForcesGrunt2.ogg", 1, false, 0),  // 289
    sound(u"specialForcesGrunt3", u"grimtide-edition/sfx/specialForcesGrunt3.ogg", 1, false, 0),  // 290
    sound(u"specialForcesPain", u"grimtide-edition/sfx/specialForcesPain.ogg", 2, false, 0),  // 291
    sound(u"plantDamage", u"sfx/plantDamage.ogg", 3, false, 0),  // 292
    sound(u"plantDie", u"sfx/plantDie.ogg", 3, false, 0),  // 293
    sound(u"tentacleRoar", u"sfx/tentacleRoar.ogg", 2, false, 0),  // 294
    sound(u"tentaclePain", u"sfx/tentaclePain.ogg", 3, false, 0.25),  // 295
    sound(u"engineUfo", u"sfx/(ufoEngine).ogg", 4, true, 0),  // 296
    sound(u"engineUfoDamaged", u"sfx/engineUfoDamaged.ogg", 4, true, 0),  // 297
    sound(u"engineSputter", u"sfx/engineSputter.ogg", 2, false, 0),  // 298
    sound(u"engineCrab", u"sfx/engineCrab.ogg", 2, true, 0),  // 299
    sound(u"engineHenterprise", u"sfx/henterpriseRumble.ogg", 2, true, 0),  // 300
    sound(u"engineJellyfish", u"sfx/jellyfishRumble.ogg", 2, true, 0),  // 301
    sound(u"henterpriseCannon", u"sfx/henterpriseCannon.ogg", 3, false, 0),  // 302
    sound(u"knifeThrow", u"sfx/knifeThrow.ogg", 1, false, 0),  // 303
    sound(u"grenadeBounce", u"grimtide-edition/sfx/grenadeBounce.ogg", 3, false, 0),  // 304
    sound(u"vasePolypSpawn", u"sfx/vasePolypSpawn.ogg", 3, false, 0),  // 305
    sound(u"spawnerSpawn", u"sfx/spawnerSpawn.ogg", 1, false, 0),  // 306
    sound(u"footballKick", u"sfx/footballKick.ogg", 2, false, 0),  // 307
    sound(u"vanish", u"sfx/vanish.ogg", 2, false, 0.5),  // 308
    sound(u"eggDrop", u"sfx/(eggdrop).ogg", 3, false, 0),  // 309
    sound(u"eggBreakSound", u"sfx/eggSplat.ogg", 3, false, 0),  // 310
    sound(u"droppingsSound", u"sfx/droppings.ogg", 3, false, 0),  // 311
    sound(u"tubePop", u"sfx/(tubepop).ogg", 3, false, 0),  // 312
    sound(u"cornPop", u"sfx/cornPop.ogg", 3, false, 0),  // 313
    sound(u"torpedoLaunch", u"sfx/torpedoLaunch.ogg", 2, false, 0),  // 314
    sound(u"crystalThrust", u"sfx/crystalThrust.ogg", 2, false, 0),  // 315
    sound(u"pollenSpit", u"sfx/pollenSpit.ogg", 2, false, 0),  // 316
    sound(u"swish", u"sfx/swish.ogg", 4, false, 0.25),  // 317
    sound(u"electricSpark1", u"sfx/electricSpark.ogg", 3, false, 0),  // 318
    sound(u"thunder1", u"sfx/thunder1.ogg", 2, false, 0),  // 319
    sound(u"thunder2", u"sfx/thunder2.ogg", 2, false, 0.1),  // 320
    sound(u"chargeWarning1", u"sfx/chargeWarning.ogg", 2, false, 0),  // 321
    sound(u"chargeWarning2", u"sfx/chargeWarning2.ogg", 2, false, 0),  // 322
    sound(u"beam1", u"sfx/beam1.ogg", 2, true, 0),  // 323
    sound(u"beam2a", u"sfx/beam2a.ogg", 2, true, 0),  // 324
    sound(u"beam2b", u"sfx/beam2b.ogg", 2, true, 0),  // 325
    sound(u"beam3", u"sfx/beam3.ogg", 2, true, 0),  // 326
    sound(u"beam4", u"sfx/beam4.ogg", 2, true, 0),  // 327
    sound(u"zap2", u"sfx/(zap2).ogg", 2, false, 0),  // 328
    sound(u"zap3", u"sfx/(zap3).ogg", 2, false, 0),  // 329
    sound(u"zap4", u"sfx/zap4.ogg", 3, false, 0),  // 330
    sound(u"zap5", u"sfx/zap5.ogg", 3, false, 0),  // 331
    sound(u"zap6", u"sfx/zap6.ogg", 3, false, 0),  // 332
    sound(u"zap8", u"sfx/(buglezap).ogg", 2, false, 0),  // 333
    sound(u"zap9", u"sfx/zap9.ogg", 2, false, 0),  // 334
    sound(u"machinegunSound", u"sfx/machinegunFire.ogg", 5, false, 0),  // 335
    sound(u"gatlingSound", u"sfx/(gatling).ogg", 5, false, 0),  // 336
    sound(u"bulletHenSoloSound", u"sfx/bulletHenSolo.ogg", 5, false, 0),  // 337
    sound(u"defaultWeaponSound", u"sfx/(defaultweapon).ogg", 3, false, 0),  // 338
    sound(u"greenWeaponSound", u"sfx/(greenWeaponSound).ogg", 3, false, 0),  // 339
    sound(u"laserWeaponSound", u"sfx/(laser).ogg", 2, false, 0),  // 340
    sound(u"forkWeaponSound", u"sfx/(sword).ogg", 3, false, 0),  // 341
    sound(u"swarmWeaponSound", u"sfx/swarmLaunch.ogg", 3, false, 0),  // 342
    sound(u"cornWeaponSound", u"sfx/shotgunFire.ogg", 3, false, 0),  // 343
    sound(u"uziWeaponSound", u"sfx/uziFire.ogg", 3, false, 0),  // 344
    sound(u"hypergunWeaponSound", u"sfx/hypergun.ogg", 3, false, 0),  // 345
    sound(u"switchWeaponSound", u"sfx/(robot).ogg", 2, false, 0),  // 346
    sound(u"powerupWeaponSound", u"sfx/(weaponPowerup).ogg", 2, false, 0),  // 347
    sound(u"lightningMiss", u"sfx/(lightningMiss).ogg", 2, true, 0),  // 348
    sound(u"lightningHit", u"sfx/lightningHit.ogg", 4, true, 0),  // 349
    sound(u"plasmaMiss", u"sfx/(plasmaMiss).ogg", 2, true, 0),  // 350
    sound(u"plasmaHit", u"sfx/(plasmaHit).ogg", 4, true, 0),  // 351
    sound(u"crazyBeamMiss", u"sfx/crazyBeamMiss.ogg", 2, true, 0),  // 352
    sound(u"crazyBeamHit", u"sfx/crazyBeamHit.ogg", 2, true, 0),  // 353
    sound(u"satelliteInstall", u"sfx/satellite-install.ogg", 2, false, 0),  // 354
    sound(u"satelliteMicrogunSpinUp", u"sfx/satellite-microgun-spinup.ogg", 2, false, 0),  // 355
    sound(u"satelliteMicrogunSpinDown", u"sfx/satellite-microgun-spindown.ogg", 2, false, 0),  // 356
    sound(u"satelliteMicrogunFireLoop", u"sfx/satellite-microgun-fireloop.ogg", 2, true, 0),  // 357
    sound(u"satelliteRocketFire", u"sfx/satellite-rocket-fire.ogg", 2, false, 0),  // 358
    sound(u"satelliteFlamethrowerFire", u"sfx/satellite-flamethrower-fire.ogg", 2, false, 0),  // 359
    sound(u"satelliteFlamethrowerFireLoop", u"sfx/satellite-flamethrower-fireloop.ogg", 2, true, 0),  // 360
    sound(u"satelliteFluGunFire", u"sfx/satellite-flugun-fire.ogg", 2, false, 0),  // 361
    sound(u"satelliteFluGunFireLoop", u"sfx/satellite-flugun-fireloop.ogg", 2, true, 0),  // 362
    sound(u"bulletFluGlopSound", u"sfx/bulletFluGlop.ogg", 2, false, 0),  // 363
    sound(u"missileLaunch", u"sfx/(missile).ogg", 2, false, 0),  // 364
    sound(u"superMine", u"sfx/(superMine).ogg", 2, false, 0),  // 365
    sound(u"extraLife", u"sfx/(extraLife).ogg", 2, false, 0),  // 366
    sound(u"extraMissile", u"sfx/(extraMissile).ogg", 2, false, 0),  // 367
    sound(u"keyCollect", u"sfx/keyCollect.ogg", 3, false, 0),  // 368
    sound(u"plantCollect", u"sfx/plantCollect.ogg", 3, false, 0),  // 369
    sound(u"coinSound", u"sfx/(coin).ogg", 3, false, 0),  // 370
    sound(u"messageBeep", u"sfx/(messagebeep).ogg", 1, false, 0),  // 371
    sound(u"bonusBeep", u"sfx/(beep).ogg", 2, false, 0),  // 372
    sound(u"speechBeep", u"sfx/(speechbeep).ogg", 2, false, 0),  // 373
    sound(u"speechBeep2", u"sfx/speechBeep2.ogg", 2, false, 0),  // 374
    sound(u"overheatBeep", u"sfx/(overheatBeep).ogg", 2, false, 0),  // 375
    sound(u"negativeBeep", u"sfx/negativeBeep.ogg", 3, false, 0),  // 376
    sound(u"overheat", u"sfx/(overheat).ogg", 2, false, 0),  // 377
    sound(u"hyperspaceEngine", u"sfx/(hyperspaceengine).ogg", 1, false, 0),  // 378
    sound(u"hyperspaceEngineStop", u"sfx/(hyperspaceenginestop).ogg", 1, false, 0),  // 379
    sound(u"fanStart", u"sfx/fanStart.ogg", 2, false, 0),  // 380
    sound(u"fanStop", u"sfx/fanStop.ogg", 2, false, 0),  // 381
    sound(u"fanLoop", u"sfx/fanLoop.ogg", 2, true, 0),  // 382
    step(Kind::LevelArchive),  // 383
    step(Kind::LanguageSetup),  // 384
    step(Kind::SetLanguage),  // 385
    fontPages(u"fontTinyTex", u"font-tiny"),  // 386
    fontPages(u"fontSmallTex", u"font-small"),  // 387
    fontPages(u"fontSmallOutlineTex", u"font-small-outline"),  // 388
    fontPages(u"fontMediumTex", u"font-medium"),  // 389
    fontPages(u"fontLargeTex", u"font-large"),  // 390
    symbolPage(u"fontTinyGUIsymbolsTex", u"gfx/font/font-tiny-GUIsymbols.tga"),  // 391
    symbolPage(u"fontTinyEditorSymbolsTex", u"gfx/font/font-tiny-editorsymbols.tga"),  // 392
    font(0),  // 393
    font(1),  // 394
    font(2),  // 395
    font(3),  // 396
    font(4),  // 397

    // Looked up by the game code without a step of their own.
    stream(u"musicWin", u"sfx/music/ZVKWin.ogg", true),
    stream(u"musicWindHowl", u"sfx/music/ZVKWindHowl.ogg", true),
    texture(u"artifacts", u"gfx/artifacts.tga", 0),
    texture(u"bossCave", u"gfx/boss-cave.tga", 0),
    texture(u"bossCoop", u"gfx/boss-coop.tga", 0),
    texture(u"bossJellyfish", u"gfx/boss-jellyfish.tga", 0),
    texture(u"bossJellyfishTentacle", u"gfx/boss-jellyfish-tentacle.tga", 0),
    texture(u"bossCrab5Body", u"gfx/boss-crab5-body.tga", 0),
    texture(u"bossCrab5Tentacle", u"gfx/boss-crab5-tentacle.tga", 0),
    texture(u"bossCrab5Attachments", u"gfx/boss-crab5-attachments.tga", 0),
    texture(u"bossIceLUT", u"gfx/boss-ice.tga", 8),
    texture(u"bossIceCube", u"gfx/boss-icecube.tga", 0),
    texture(u"energyBallLaunch", u"gfx/energyball-launch.tga", 0),
    texture(u"chickenLaunch", u"gfx/chicken-launch.tga", 0),
    texture(u"energyPull2", u"gfx/energypull2.tga", 0),
    texture(u"thickLaserRed", u"gfx/thicklaser-red.tga", 0),
    texture(u"taperBeamRings", u"gfx/taperbeam-rings.tga", 0),
    texture(u"henperorBody", u"gfx/henperor-body.tga", 0),
    texture(u"henperorLimbs", u"gfx/henperor-limbs.tga", 0),
    texture(u"ironchefApron", u"gfx/ironchef-apron.tga", 0),
    texture(u"fryingPan", u"gfx/fryingpan.tga", 0),
    texture(u"chickenPuppet", u"gfx/chicken-puppet.tga", 0),
    texture(u"cavePlant", u"gfx/caveplant.tga", 0),
    texture(u"crystal", u"gfx/crystal.tga", 0),
    texture(u"iceRocks", u"gfx/icerocks.tga", 0),
    texture(u"jellyfish", u"gfx/jellyfish.tga", 0),
    texture(u"sphereship5", u"gfx/sphereship5.tga", 0),
    texture(u"submarine", u"gfx/submarine.tga", 0),
    texture(u"fan", u"gfx/fan.tga", 0),
    texture(u"seaweed", u"gfx/seaweed.tga", 0),
    texture(u"underwaterRock", u"gfx/underwater-rock.tga", 0),
    texture(u"underwaterRockTrims", u"gfx/underwater-rock-trims.tga", 0),
    texture(u"waterCaustics", u"gfx/water-caustics.tga", 0),
    texture(u"stormFG", u"gfx/storm-fg.tga", 0),
    texture(u"stormCloud", u"gfx/storm-cloud.tga", 0),
    texture(u"stormSky", u"gfx/storm-sky.jpg", 0),
    texture(u"waterDepth", u"gfx/water-depth.jpg", 0),
    texture(u"earthDescent", u"gfx/earth-descent.jpg", 0),
    texture(u"bulletBolt2Back", u"gfx/bullet-bolt2-back.tga", 0),
    texture(u"bulletBolt2Front", u"gfx/bullet-bolt2-front.tga", 0),
    texture(u"gui-invisible", u"gfx/gui/standard/invisible.tga", 2),
    texture(u"gui-standard-generic", u"gfx/gui/standard/generic.tga", 2),
    texture(u"gui-standard-thickframe", u"gfx/gui/standard/thickframe.tga", 2),
    texture(u"gui-standard-thinframe", u"gfx/gui/standard/thinframe.tga", 2),
    texture(u"gui-standard-groove", u"gfx/gui/standard/groove.tga", 2),
    texture(u"gui-standard-panel-bevelinner", u"gfx/gui/standard/panel-bevelinner.tga", 2),
    texture(u"gui-standard-editbox", u"gfx/gui/standard/editbox.tga", 2),
    texture(u"gui-standard-button", u"gfx/gui/standard/button.tga", 2),
    texture(u"gui-standard-button-nogroove", u"gfx/gui/standard/button-nogroove.tga", 2),
    texture(u"gui-standard-tab", u"gfx/gui/standard/tab.tga", 2),
    texture(u"gui-standard-tab-selected", u"gfx/gui/standard/tab-selected.tga", 2),

    step(Kind::HandOver),
};

// Gives a texture name and two integers per entry; the first runs from -1 to 3 and the second from
// 1 to 7. The name alone isn't a unique key: "hud" has four entries, with 0 to 3 as the first
// integer and 7, 1, 3 and 4 as the second, so a search that stops at the first match would miss
// three of them. Name and first integer together are unique. Each name also occurs as a Texture
// row in kSteps, and the spelling must stay the same in both tables when a texture is renamed.
constexpr TextureAnchor kAnchors[] = {
    {u"starfieldHyperspace", 0, 1},
    {u"starfieldZVF", 0, 1},
    {u"starfieldZVG", 0, 1},
    {u"starfieldZVH", 0, 1},
    {u"starfieldZVJ", 0, 1},
    {u"starfieldZVK", 0, 1},
    {u"gui-game-scoreboard", 0, 1},
    {u"hud", 0, 7},
    {u"hud", 1, 1},
    {u"hud", 2, 3},
    {u"hud", 3, 4},
    {u"medals", -1, 5},
    {u"spark", 0, 6},
    {u"earth", 0, 2},
};

}  // namespace

// Returns a view of the whole table without copying it. The length comes from the array type, so a
// new row is included with no count to update. The array and the string literals its rows point to
// exist for the whole run of the program, which means that the view, a copied step and the texts
// in it can be kept without any ownership. The elements are const, so a caller that wants to track
// progress has to store its position elsewhere.
std::span<const LoaderStep> loaderSteps() { return kSteps; }

// Works like loaderSteps, with the length again taken from the array, at present 14 entries. The
// view covers the anchors of all textures in one run and isn't sorted by name; entries for the
// same texture, as with "hud", just stand next to each other. A caller that wants one texture has
// to go through the view and compare the text of the names, since equal literals in different
// places needn't share one address.
std::span<const TextureAnchor> textureAnchors() { return kAnchors; }
