/*
 * Works on the generated files directly, with no game running. The helpers read a loose file,
 * parse its preload sheet, take a picture's size from its header or decode a sound, and the tests
 * walk the tables of names and paths and hold these readings against each other. Later tests mount
 * the archives and compare their entries with the loose files, which serve as the reference. The
 * helpers do not raise an error for a missing file: it shows as empty bytes, a size of 0 x 0, or a
 * negative frame count or peak, and the tests turn that into a failure or the end of a list.
 * Textures and sounds are covered only if they stand in a table.
 */
#include <gtest/gtest.h>
#include <iconv.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/ByteBuffer.h"
#include "core/TextUtils.h"
#include "language/GameTexts.h"
#include "media/FileManager.h"
#include "media/JpegCodec.h"
#include "support/PreloadSheet.h"

// Checks the data set that the build generates beside the executables: every texture, sound, stream and font page
// the game declares exists, with the frames the game code relies on, and every sample decodes and is audible.

namespace {

// Ends in a slash, so the relative paths of the tables can be appended as they are.
const std::string kData = std::string(VYR_TEST_BIN_DIR) + "/data/";

// One entry of a declaration table. The names within a table must differ, which the tests check;
// the path is relative to the data directory and is also the entry's name in the archives.
struct Named {
    const char* name;
    const char* path;
};

// The textures the loader declares, in its order.
const Named kDeclaredTextures[] = {
    {"quorvane", "gfx/system/quorvane.tga"},
    {"languageFlags", "gfx/system/languageflags.tga"},
    {"debugCircle", "gfx/system/debugcircle.tga"},
    {"debugGroup", "gfx/system/debuggroup.tga"},
    {"editor_icons", "gfx/system/editor_icons.tga"},
    {"editor_symbols", "gfx/system/editor_symbols.tga"},
    {"editor_circle", "gfx/system/editor_circle.tga"},
    {"editor_x", "gfx/system/editor_x.tga"},
    {"networkPredictor", "gfx/system/networkPredictor.tga"},
    {"crosshair", "gfx/system/crosshair.tga"},
    {"worldmap", "grimtide-edition/gfx/system/worldmap_ZVK.jpg"},
    {"pushpin", "gfx/system/pushpin.tga"},
    {"ladder", "gfx/gui/game/dashedline.tga"},
    {"mapMarker", "gfx/gui/game/mapMarker.tga"},
    {"dock", "gfx/gui/game/satelliteDock.tga"},
    {"logo", "grimtide-edition/gfx/logo5.tga"},
    {"logoTwirl", "grimtide-edition/gfx/logo5-twirl.tga"},
    {"galaxy", "grimtide-edition/gfx/galaxy5.jpg"},
    {"starfieldHyperspace", "gfx/starfield5-hyperspace.jpg"},
    {"starfieldZVF", "gfx/starfield5-zvf.jpg"},
    {"starfieldZVG", "gfx/starfield5-zvg.jpg"},
    {"starfieldZVH", "gfx/starfield5-zvh.jpg"},
    {"starfieldZVJ", "gfx/starfield5-zvj.jpg"},
    {"starfieldZVK", "grimtide-edition/gfx/starfield5-zvk.jpg"},
    {"gui-minimal-generic", "gfx/gui/minimal/generic.tga"},
    {"gui-game-editbox", "grimtide-edition/gfx/gui/game/editbox.tga"},
    {"gui-game-button", "grimtide-edition/gfx/gui/game/button.tga"},
    {"gui-game-panel", "grimtide-edition/gfx/gui/game/panel.tga"},
    {"gui-game-speechBubble", "grimtide-edition/gfx/gui/game/speechbubble.tga"},
    {"gui-game-colorSwatch", "gfx/gui/game/colorSwatch.tga"},
    {"gui-game-scoreboard", "grimtide-edition/gfx/gui/game/scoreboard.tga"},
    {"hud", "grimtide-edition/gfx/gui/game/hud.tga"},
    {"hudDestruction", "grimtide-edition/gfx/gui/game/hud-destruction.tga"},
    {"hudHeat", "grimtide-edition/gfx/gui/game/hud-heat.tga"},
    {"percentageBar", "grimtide-edition/gfx/gui/game/percentageBar.tga"},
    {"medals", "gfx/medals.tga"},
    {"keyIcon", "gfx/keyicon.tga"},
    {"circleBlur", "gfx/circleblur.tga"},
    {"smoke", "gfx/explosion5a.tga"},
    {"explosion", "gfx/explosion5b.tga"},
    {"godcorona1", "gfx/godcorona1.tga"},
    {"godcorona2", "gfx/godcorona2.tga"},
    {"ringA", "gfx/ringA.tga"},
    {"ringB", "gfx/ringB.tga"},
    {"ringC", "gfx/ringC.tga"},
    {"ringD", "gfx/ringD.tga"},
    {"glint", "gfx/particle-glint.tga"},
    {"warningStrip", "gfx/warningstrip4.tga"},
    {"feather", "gfx/feather_anim.tga"},
    {"airBubble", "gfx/airbubble.tga"},
    {"particleVent", "gfx/particle-vent.tga"},
    {"sparkB", "gfx/sparkB5.tga"},
    {"particleExhaust", "gfx/particle-exhaust.tga"},
    {"energyPull5", "gfx/energypull5.tga"},
    {"spark", "gfx/spark.tga"},
    {"warningBeam", "gfx/warningBeam.tga"},
    {"flareBig", "gfx/flarebig.tga"},
    {"flareSmall", "gfx/flareSmall.tga"},
    {"flare4", "gfx/flare-4.tga"},
    {"flareMy", "gfx/flare-my.tga"},
    {"debrisStone", "grimtide-edition/gfx/debris-stone.tga"},
    {"debrisPanel", "gfx/debris-panel.tga"},
    {"debrisScrew", "gfx/debris-screw.tga"},
    {"debrisNut", "gfx/debris-nut.tga"},
    {"debrisGlass", "gfx/debris-glass.tga"},
    {"debrisGlass2", "gfx/debris-glass2.tga"},
    {"debrisEggshell", "gfx/debris-eggshell.tga"},
    {"popcorn", "grimtide-edition/gfx/popcorn.tga"},
    {"debrisCrystal", "gfx/crystal-debris.tga"},
    {"giftbox", "gfx/giftbox.tga"},
    {"giftbow", "gfx/giftbow.tga"},
    {"atom", "gfx/atom.tga"},
    {"coin", "gfx/coin.tga"},
    {"key", "gfx/key.tga"},
    {"spaceshipClassicPlain", "gfx/spaceship-plain.tga"},
    {"spaceshipClassicCockpit", "gfx/spaceship-cockpit.tga"},
    {"spaceshipClassicPaintjobFuselageA", "gfx/spaceship-paintjob-fuselage-A.tga"},
    {"spaceshipClassicPaintjobFuselageB", "gfx/spaceship-paintjob-fuselage-B.tga"},
    {"spaceshipClassicPaintjobFuselageC", "gfx/spaceship-paintjob-fuselage-C.tga"},
    {"spaceshipClassicPaintjobFuselageD", "gfx/spaceship-paintjob-fuselage-D.tga"},
    {"spaceshipClassicPaintjobPodsA", "gfx/spaceship-paintjob-pods-A.tga"},
    {"spaceshipClassicPaintjobPodsB", "gfx/spaceship-paintjob-pods-B.tga"},
    {"spaceshipClassicPaintjobPodsC", "gfx/spaceship-paintjob-pods-C.tga"},
    {"spaceshipClassicPaintjobWingA", "gfx/spaceship-paintjob-wing-A.tga"},
    {"spaceshipClassicPaintjobWingB", "gfx/spaceship-paintjob-wing-B.tga"},
    {"spaceshipClassicPaintjobWingC", "gfx/spaceship-paintjob-wing-C.tga"},
    {"spaceshipClassicPaintjobWingD", "gfx/spaceship-paintjob-wing-D.tga"},
    {"spaceshipClassicSpecular", "gfx/spaceship-specular.tga"},
    {"exhaustSpaceship", "gfx/exhaust5.tga"},
    {"bulletIon", "gfx/bulletIon.tga"},
    {"bulletNeutron", "gfx/bulletNeutron.tga"},
    {"bulletGatling", "gfx/bulletGatling.tga"},
    {"bulletMachineGun", "gfx/bulletMachineGun.tga"},
    {"bulletHyperGun", "gfx/bulletHyperGun.tga"},
    {"bulletUzi", "gfx/bulletUzi.tga"},
    {"bulletCorn", "gfx/bulletCorn.tga"},
    {"bulletDroppings", "gfx/bullet-droppings.tga"},
    {"bulletBolt1Back", "gfx/bullet-bolt1-back.tga"},
    {"bulletBolt1Front", "gfx/bullet-bolt1-front.tga"},
    {"bulletBolt3", "gfx/bullet-bolt3.tga"},
    {"bulletBolt4", "gfx/bullet-bolt4.tga"},
    {"bulletBolt5", "gfx/bullet-bolt5.tga"},
    {"bulletPollen", "gfx/bullet-pollen.tga"},
    {"bulletSwarm", "gfx/bullet-swarm.tga"},
    {"bulletFluGlop", "gfx/bullet-fluglop.tga"},
    {"lightning", "gfx/lightning-redone.tga"},
    {"plasmaSmooth", "gfx/plasmaSmooth.tga"},
    {"plasmaNoise", "gfx/plasmaNoise.tga"},
    {"electroBeam1", "gfx/electroBeam1.tga"},
    {"electroBeam5", "gfx/electroBeam5.tga"},
    {"crazyBeam", "gfx/crazyBeam.tga"},
    {"laser", "gfx/laser.tga"},
    {"bulletFork", "gfx/bulletFork.tga"},
    {"satelliteMicrogun", "gfx/satellite-microgun.tga"},
    {"satelliteMicrogunAmmo", "gfx/satellite-microgun-ammo.tga"},
    {"satelliteMicrogunMuzzle", "gfx/satellite-microgun-muzzleFlash.tga"},
    {"satelliteMicrogunBullet", "gfx/satellite-microgun-bullet.tga"},
    {"satelliteFlamethrower", "gfx/satellite-flamethrower.tga"},
    {"satelliteFlamethrowerAmmo", "gfx/satellite-flamethrower-ammo.tga"},
    {"satelliteFlugun", "gfx/satellite-flugun.tga"},
    {"satelliteFlugunAmmo", "gfx/satellite-flugun-ammo.tga"},
    {"satelliteRocket", "gfx/satellite-rocket.tga"},
    {"taperBeamGold", "gfx/taperBeam-gold.tga"},
    {"taperBeamBlue", "gfx/taperBeam-blue.tga"},
    {"taperBeamPink", "gfx/taperBeam5A.tga"},
    {"superMissile", "gfx/supermissile.tga"},
    {"food", "gfx/food.tga"},
    {"egg", "gfx/egg.tga"},
    {"eggBreak", "gfx/eggbreak.tga"},
    {"chick", "grimtide-edition/gfx/chick.tga"},
    {"chickEyes", "gfx/chick-eyes.tga"},
    {"chickScuba", "gfx/chick-scuba.tga"},
    {"chickFrozen", "grimtide-edition/gfx/chick-frozen.tga"},
    {"chickenFace", "grimtide-edition/gfx/chicken-face-zvk.tga"},
    {"chickenFacePilotHelmet", "grimtide-edition/gfx/chicken-face-pilothelmet.tga"},
    {"chickenFaceDiveHelmet", "gfx/chicken-face-divehelmet.tga"},
    {"chickenFaceElmo", "grimtide-edition/gfx/chicken-face-elmo.tga"},
    {"chickenWings", "grimtide-edition/gfx/chicken-wings.tga"},
    {"chickenBodyZigzag", "grimtide-edition/gfx/chicken-body-zigzag.tga"},
    {"chickenBodyUnderwear", "gfx/chicken-body-underwear.tga"},
    {"chickenBodyPilot", "gfx/chicken-body-pilot.tga"},
    {"chickenBodyMetal", "gfx/chicken-body-metal.tga"},
    {"astronaut5", "gfx/astronaut5.tga"},
    {"ufoSaucer", "gfx/ufo-saucer5.tga"},
    {"ufoPilot", "grimtide-edition/gfx/ufo-pilot.tga"},
    {"eggShell", "gfx/eggShell.tga"},
    {"fenceEndpoint", "gfx/fence-endpoint.tga"},
    {"chaingunBase", "gfx/chaingun-base.tga"},
    {"chaingunAnim", "gfx/chaingun-anim.tga"},
    {"barrier5", "gfx/barrier5.tga"},
    {"barrier5damageLeds", "gfx/barrier5-damageleds.tga"},
    {"barrierSphere", "gfx/barrier-sphere.tga"},
    {"corn", "gfx/corn.tga"},
    {"bubble", "gfx/bubble.tga"},
    {"football", "grimtide-edition/gfx/football.tga"},
    {"safebox", "grimtide-edition/gfx/safebox.tga"},
    {"bomb", "gfx/bomb.tga"},
    {"torpedo", "gfx/torpedo.tga"},
    {"spawner", "gfx/spawner.tga"},
    {"bossHenterpriseFront", "grimtide-edition/gfx/henterpriseFront.tga"},
    {"bossHenterpriseBack", "grimtide-edition/gfx/henterpriseBack.tga"},
    {"specialForcesBody", "grimtide-edition/gfx/specialforces-body.tga"},
    {"specialForcesHead", "grimtide-edition/gfx/specialforces-head.tga"},
    {"specialForcesLimbs", "grimtide-edition/gfx/specialforces-limbs.tga"},
    {"specialNeedsBody", "grimtide-edition/gfx/specialneeds-body.tga"},
    {"specialNeedsHead", "grimtide-edition/gfx/specialneeds-head.tga"},
    {"specialNeedsLimbs", "grimtide-edition/gfx/specialneeds-limbs.tga"},
    {"spaceBurger", "gfx/spaceburger.tga"},
    {"fortuneTeller", "gfx/fortuneteller.tga"},
    {"portal", "gfx/portal.tga"},
    {"sun", "gfx/sun4.tga"},
    {"earth", "gfx/earth.tga"},
    {"henterpriseCutscene", "grimtide-edition/gfx/henterprise-cutscene.tga"},
    {"henterpriseCloseUp", "grimtide-edition/gfx/henterprise-closeup.jpg"},
    {"henSolo", "gfx/hensolo.tga"},
    {"planets", "gfx/planets.tga"},
    {"snowFlake", "grimtide-edition/gfx/snowflake_glow.tga"},
    {"hud-touchscreen", "grimtide-edition/gfx/gui/game/hud-touchscreen.tga"},
};

// Textures the program looks up without a loader step (declared in added steps), and those read before the loader.
const char* const kExtraTextures[] = {
    "gfx/gui/game/progressbar.tga",
    "gfx/gui/game/mousepointer.tga",
    "gfx/artifacts.tga",
    "gfx/boss-cave.tga",
    "gfx/boss-coop.tga",
    "gfx/boss-jellyfish.tga",
    "gfx/boss-jellyfish-tentacle.tga",
    "gfx/boss-crab5-body.tga",
    "gfx/boss-crab5-tentacle.tga",
    "gfx/boss-crab5-attachments.tga",
    "gfx/boss-ice.tga",
    "gfx/boss-icecube.tga",
    "gfx/energyball-launch.tga",
    "gfx/chicken-launch.tga",
    "gfx/energypull2.tga",
    "gfx/thicklaser-red.tga",
    "gfx/taperbeam-rings.tga",
    "gfx/henperor-body.tga",
    "gfx/henperor-limbs.tga",
    "gfx/ironchef-apron.tga",
    "gfx/fryingpan.tga",
    "gfx/chicken-puppet.tga",
    "gfx/caveplant.tga",
    "gfx/crystal.tga",
    "gfx/icerocks.tga",
    "gfx/jellyfish.tga",
    "gfx/sphereship5.tga",
    "gfx/submarine.tga",
    "gfx/fan.tga",
    "gfx/seaweed.tga",
    "gfx/underwater-rock.tga",
    "gfx/underwater-rock-trims.tga",
    "gfx/water-caustics.tga",
    "gfx/storm-fg.tga",
    "gfx/storm-cloud.tga",
    "gfx/storm-sky.jpg",
    "gfx/water-depth.jpg",
    "gfx/earth-descent.jpg",
    "gfx/bullet-bolt2-back.tga",
    "gfx/bullet-bolt2-front.tga",
    "gfx/gui/standard/invisible.tga",
    "gfx/gui/standard/generic.tga",
    "gfx/gui/standard/thickframe.tga",
    "gfx/gui/standard/thinframe.tga",
    "gfx/gui/standard/groove.tga",
    "gfx/gui/standard/panel-bevelinner.tga",
    "gfx/gui/standard/editbox.tga",
    "gfx/gui/standard/button.tga",
    "gfx/gui/standard/button-nogroove.tga",
    "gfx/gui/standard/tab.tga",
    "gfx/gui/standard/tab-selected.tga",
};

// Frame counts the game code depends on: exact where it indexes every frame, otherwise a minimum.
struct FrameRule {
    // The picture's path, not its declared name, so textures outside the declared table can have a
    // rule too.
    const char* path;
    int frames;
    // When true, one frame too many fails as well as one too few; when false, only too few do.
    bool exact;
};
// For example, the language flags must have exactly 15 frames, so a sixteenth would fail, while
// the editor icons need at least 27 and may have more. No rule asks for fewer than 2 frames, so a
// missing sheet, whose count is negative, fails under either kind.
const FrameRule kFrameRules[] = {
    {"gfx/system/languageflags.tga", 15, true}, {"gfx/medals.tga", 15, true},
    {"grimtide-edition/gfx/gui/game/hud-heat.tga", 5, true}, {"gfx/food.tga", 10, true},
    {"gfx/icerocks.tga", 5, true}, {"gfx/astronaut5.tga", 9, true}, {"grimtide-edition/gfx/ufo-pilot.tga", 7, true},
    {"gfx/chaingun-base.tga", 3, true}, {"grimtide-edition/gfx/specialforces-limbs.tga", 5, true},
    {"grimtide-edition/gfx/specialneeds-limbs.tga", 3, true}, {"grimtide-edition/gfx/specialneeds-body.tga", 2, true},
    {"gfx/bulletMachineGun.tga", 3, true}, {"gfx/bulletNeutron.tga", 3, true}, {"gfx/artifacts.tga", 4, true},
    {"gfx/boss-crab5-body.tga", 9, true}, {"gfx/boss-crab5-tentacle.tga", 2, true}, {"gfx/boss-ice.tga", 4, true},
    {"gfx/henperor-limbs.tga", 3, true}, {"gfx/caveplant.tga", 6, true}, {"gfx/jellyfish.tga", 2, true},
    {"gfx/sphereship5.tga", 3, true}, {"gfx/submarine.tga", 2, true}, {"gfx/crystal.tga", 7, true},
    {"grimtide-edition/gfx/gui/game/speechbubble.tga", 4, true}, {"grimtide-edition/gfx/gui/game/panel.tga", 3, true},
    {"gfx/gui/game/progressbar.tga", 2, true}, {"grimtide-edition/gfx/gui/game/percentageBar.tga", 2, true},
    {"grimtide-edition/gfx/gui/game/hud-destruction.tga", 2, true}, {"gfx/barrier5.tga", 5, true},
    {"gfx/gui/minimal/generic.tga", 3, true}, {"gfx/gui/standard/button.tga", 3, true},
    {"gfx/gui/standard/invisible.tga", 3, true}, {"gfx/planets.tga", 4, true},
    {"grimtide-edition/gfx/gui/game/hud.tga", 4, false}, {"grimtide-edition/gfx/gui/game/hud-touchscreen.tga", 5, false},
    {"gfx/system/pushpin.tga", 2, false}, {"grimtide-edition/gfx/henterprise-cutscene.tga", 4, false},
    {"gfx/laser.tga", 4, false}, {"gfx/torpedo.tga", 2, false}, {"gfx/sparkB5.tga", 4, false},
    {"gfx/electroBeam1.tga", 5, false}, {"gfx/flareSmall.tga", 3, false}, {"gfx/flare-my.tga", 3, false},
    {"gfx/flare-4.tga", 2, false}, {"gfx/circleblur.tga", 2, false}, {"gfx/spark.tga", 2, false},
    {"gfx/spawner.tga", 2, false}, {"gfx/exhaust5.tga", 2, false}, {"gfx/bulletIon.tga", 2, false},
    {"gfx/bulletHyperGun.tga", 2, false}, {"gfx/bulletUzi.tga", 2, false}, {"gfx/bulletCorn.tga", 2, false},
    {"gfx/bulletFork.tga", 2, false}, {"gfx/bullet-swarm.tga", 2, false}, {"gfx/system/editor_icons.tga", 27, false},
    {"gfx/system/editor_symbols.tga", 6, false}, {"gfx/barrier-sphere.tga", 3, false}, {"gfx/fan.tga", 2, false},
    {"gfx/gui/game/satelliteDock.tga", 2, false}, {"grimtide-edition/gfx/gui/game/editbox.tga", 2, false},
    {"grimtide-edition/gfx/gui/game/button.tga", 2, false}, {"gfx/gui/game/colorSwatch.tga", 2, false},
};

// The sound samples the loader declares.
const Named kDeclaredSounds[] = {
    {"silence", "sfx/silence.ogg"},
    {"mouseClick", "sfx/click.ogg"},
    {"bling", "sfx/bling.ogg"},
    {"pop", "sfx/pop.ogg"},
    {"explosionMissile", "sfx/(missileexplosion).ogg"},
    {"explosionBoss", "sfx/(bossexplosion).ogg"},
    {"explosionMedium", "sfx/(mediumExplosion).ogg"},
    {"explosionSmall", "sfx/(smallExplosion).ogg"},
    {"explosionFeathers", "sfx/explosionFeathers.ogg"},
    {"explosionPlayer", "sfx/explosionPlayer.ogg"},
    {"explosionGlass", "sfx/explosionGlass.ogg"},
    {"explosionMetalLarge", "sfx/explosionMetalLarge.ogg"},
    {"explosionUnderwater", "sfx/explosionUnderwater.ogg"},
    {"explosionUnderwaterLarge", "sfx/explosionUnderwaterLarge.ogg"},
    {"explosionMetal1", "sfx/explosionMetal1.ogg"},
    {"explosionMetal2", "sfx/explosionMetal2.ogg"},
    {"glassShatterLight", "sfx/glassShatterLight.ogg"},
    {"glassShatterHeavy", "sfx/glassShatterHeavy.ogg"},
    {"ricochet1", "sfx/(ricochet1).ogg"},
    {"ricochet2", "sfx/(ricochet2).ogg"},
    {"ricochet3", "sfx/(ricochet3).ogg"},
    {"rock1", "sfx/(rock1).ogg"},
    {"rock2", "sfx/(rock2).ogg"},
    {"rock3", "sfx/(rock3).ogg"},
    {"rock4", "sfx/(rock4).ogg"},
    {"yolkCrack1", "sfx/(yolkcrack1).ogg"},
    {"yolkCrack2", "sfx/(yolkcrack2).ogg"},
    {"yolkCrack3", "sfx/(yolkcrack3).ogg"},
    {"impactFeather", "sfx/impactFeather.ogg"},
    {"impactCrystal1", "sfx/impactCrystal1.ogg"},
    {"impactCrystal2", "sfx/impactCrystal2.ogg"},
    {"impactCrystal3", "sfx/impactCrystal3.ogg"},
    {"impactCrystal4", "sfx/impactCrystal4.ogg"},
    {"impactSquish1", "sfx/squishImpact1.ogg"},
    {"impactSquish2", "sfx/squishImpact2.ogg"},
    {"impactSquish3", "sfx/squishImpact3.ogg"},
    {"impactSquish4", "sfx/squishImpact4.ogg"},
    {"impactRockLarge", "sfx/impactRockLarge.ogg"},
    {"impactRockMedium", "sfx/impactRockMedium.ogg"},
    {"impactRockSmall", "sfx/impactRockSmall.ogg"},
    {"impactMetal1", "sfx/impactMetal1.ogg"},
    {"impactMetal21", "sfx/impactMetal2a.ogg"},
    {"impactMetal22", "sfx/impactMetal2b.ogg"},
    {"impactMetal23", "sfx/impactMetal2c.ogg"},
    {"impactMetal24", "sfx/impactMetal2d.ogg"},
    {"impactIron1", "sfx/impactIron1.ogg"},
    {"impactIron2", "sfx/impactIron2.ogg"},
    {"impactIron3", "sfx/impactIron3.ogg"},
    {"chickenPluck1", "grimtide-edition/sfx/chicken1b1(pluck).ogg"},
    {"chickenPluck2", "grimtide-edition/sfx/chicken1b2(pluck).ogg"},
    {"chickenPluck3", "grimtide-edition/sfx/chicken2a1(pluck).ogg"},
    {"chickenPluck4", "grimtide-edition/sfx/chicken3b1(pluck).ogg"},
    {"chickenPluck5", "grimtide-edition/sfx/chicken3b2(pluck).ogg"},
    {"chickenPluck6", "grimtide-edition/sfx/chicken5b(pluck).ogg"},
    {"chickenDie1", "grimtide-edition/sfx/chicken1a(die).ogg"},
    {"chickenDie2", "grimtide-edition/sfx/chicken2b(die).ogg"},
    {"chickenDie3", "grimtide-edition/sfx/chicken3a(die).ogg"},
    {"chickenDie4", "grimtide-edition/sfx/chicken4a(die).ogg"},
    {"chickenDie5", "grimtide-edition/sfx/chicken4b(die).ogg"},
    {"chickenDie6", "grimtide-edition/sfx/chicken5a(die).ogg"},
    {"chickDie1", "sfx/chickDie1.ogg"},
    {"chickDie2", "sfx/chickDie2.ogg"},
    {"chickDie3", "sfx/chickDie3.ogg"},
    {"chickDie4", "sfx/chickDie4.ogg"},
    {"chickDie5", "sfx/chickDie5.ogg"},
    {"chickDie6", "sfx/chickDie6.ogg"},
    {"eatSmall1", "sfx/(eating1).ogg"},
    {"eatSmall2", "sfx/(eating2).ogg"},
    {"eatSmall3", "sfx/(eating3).ogg"},
    {"eatLarge1", "sfx/(eating4).ogg"},
    {"eatLarge2", "sfx/(eating5).ogg"},
    {"eatHuge", "sfx/foodEatHuge.ogg"},
    {"eggShellCrack", "sfx/eggshellCrack.ogg"},
    {"eggShellBreak", "sfx/eggshellBreak.ogg"},
    {"bubblePop", "sfx/bubblePop.ogg"},
    {"bubbleGlop", "sfx/(bubble).ogg"},
    {"chickBossDie", "sfx/(chickbossDie).ogg"},
    {"specialNeedsCry", "sfx/specialNeedsLaugh.ogg"},
    {"specialNeedsDie", "sfx/specialNeedsDie.ogg"},
    {"henperorBreathe1", "grimtide-edition/sfx/henperorBreathe1.ogg"},
    {"henperorBreathe2", "grimtide-edition/sfx/henperorBreathe2.ogg"},
    {"specialForces1", "sfx/specialForces.rise.ogg"},
    {"specialForces2", "sfx/specialForces.fall.ogg"},
    {"specialForcesGrunt1", "grimtide-edition/sfx/specialForcesGrunt1.ogg"},
    {"specialForcesGrunt2", "grimtide-edition/sfx/specialForcesGrunt2.ogg"},
    {"specialForcesGrunt3", "grimtide-edition/sfx/specialForcesGrunt3.ogg"},
    {"specialForcesPain", "grimtide-edition/sfx/specialForcesPain.ogg"},
    {"plantDamage", "sfx/plantDamage.ogg"},
    {"plantDie", "sfx/plantDie.ogg"},
    {"tentacleRoar", "sfx/tentacleRoar.ogg"},
    {"tentaclePain", "sfx/tentaclePain.ogg"},
    {"engineUfo", "sfx/(ufoEngine).ogg"},
    {"engineUfoDamaged", "sfx/engineUfoDamaged.ogg"},
    {"engineSputter", "sfx/engineSputter.ogg"},
    {"engineCrab", "sfx/engineCrab.ogg"},
    {"engineHenterprise", "sfx/henterpriseRumble.ogg"},
    {"engineJellyfish", "sfx/jellyfishRumble.ogg"},
    {"henterpriseCannon", "sfx/henterpriseCannon.ogg"},
    {"knifeThrow", "sfx/knifeThrow.ogg"},
    {"grenadeBounce", "grimtide-edition/sfx/grenadeBounce.ogg"},
    {"vasePolypSpawn", "sfx/vasePolypSpawn.ogg"},
    {"spawnerSpawn", "sfx/spawnerSpawn.ogg"},
    {"footballKick", "sfx/footballKick.ogg"},
    {"vanish", "sfx/vanish.ogg"},
    {"eggDrop", "sfx/(eggdrop).ogg"},
    {"eggBreakSound", "sfx/eggSplat.ogg"},
    {"droppingsSound", "sfx/droppings.ogg"},
    {"tubePop", "sfx/(tubepop).ogg"},
    {"cornPop", "sfx/cornPop.ogg"},
    {"torpedoLaunch", "sfx/torpedoLaunch.ogg"},
    {"crystalThrust", "sfx/crystalThrust.ogg"},
    {"pollenSpit", "sfx/pollenSpit.ogg"},
    {"swish", "sfx/swish.ogg"},
    {"electricSpark1", "sfx/electricSpark.ogg"},
    {"thunder1", "sfx/thunder1.ogg"},
    {"thunder2", "sfx/thunder2.ogg"},
    {"chargeWarning1", "sfx/chargeWarning.ogg"},
    {"chargeWarning2", "sfx/chargeWarning2.ogg"},
    {"beam1", "sfx/beam1.ogg"},
    {"beam2a", "sfx/beam2a.ogg"},
    {"beam2b", "sfx/beam2b.ogg"},
    {"beam3", "sfx/beam3.ogg"},
    {"beam4", "sfx/beam4.ogg"},
    {"zap2", "sfx/(zap2).ogg"},
    {"zap3", "sfx/(zap3).ogg"},
    {"zap4", "sfx/zap4.ogg"},
    {"zap5", "sfx/zap5.ogg"},
    {"zap6", "sfx/zap6.ogg"},
    {"zap8", "sfx/(buglezap).ogg"},
    {"zap9", "sfx/zap9.ogg"},
    {"machinegunSound", "sfx/machinegunFire.ogg"},
    {"gatlingSound", "sfx/(gatling).ogg"},
    {"bulletHenSoloSound", "sfx/bulletHenSolo.ogg"},
    {"defaultWeaponSound", "sfx/(defaultweapon).ogg"},
    {"greenWeaponSound", "sfx/(greenWeaponSound).ogg"},
    {"laserWeaponSound", "sfx/(laser).ogg"},
    {"forkWeaponSound", "sfx/(sword).ogg"},
    {"swarmWeaponSound", "sfx/swarmLaunch.ogg"},
    {"cornWeaponSound", "sfx/shotgunFire.ogg"},
    {"uziWeaponSound", "sfx/uziFire.ogg"},
    {"hypergunWeaponSound", "sfx/hypergun.ogg"},
    {"switchWeaponSound", "sfx/(robot).ogg"},
    {"powerupWeaponSound", "sfx/(weaponPowerup).ogg"},
    {"lightningMiss", "sfx/(lightningMiss).ogg"},
    {"lightningHit", "sfx/lightningHit.ogg"},
    {"plasmaMiss", "sfx/(plasmaMiss).ogg"},
    {"plasmaHit", "sfx/(plasmaHit).ogg"},
    {"crazyBeamMiss", "sfx/crazyBeamMiss.ogg"},
    {"crazyBeamHit", "sfx/crazyBeamHit.ogg"},
    {"satelliteInstall", "sfx/satellite-install.ogg"},
    {"satelliteMicrogunSpinUp", "sfx/satellite-microgun-spinup.ogg"},
    {"satelliteMicrogunSpinDown", "sfx/satellite-microgun-spindown.ogg"},
    {"satelliteMicrogunFireLoop", "sfx/satellite-microgun-fireloop.ogg"},
    {"satelliteRocketFire", "sfx/satellite-rocket-fire.ogg"},
    {"satelliteFlamethrowerFire", "sfx/satellite-flamethrower-fire.ogg"},
    {"satelliteFlamethrowerFireLoop", "sfx/satellite-flamethrower-fireloop.ogg"},
    {"satelliteFluGunFire", "sfx/satellite-flugun-fire.ogg"},
    {"satelliteFluGunFireLoop", "sfx/satellite-flugun-fireloop.ogg"},
    {"bulletFluGlopSound", "sfx/bulletFluGlop.ogg"},
    {"missileLaunch", "sfx/(missile).ogg"},
    {"superMine", "sfx/(superMine).ogg"},
    {"extraLife", "sfx/(extraLife).ogg"},
    {"extraMissile", "sfx/(extraMissile).ogg"},
    {"keyCollect", "sfx/keyCollect.ogg"},
    {"plantCollect", "sfx/plantCollect.ogg"},
    {"coinSound", "sfx/(coin).ogg"},
    {"messageBeep", "sfx/(messagebeep).ogg"},
    {"bonusBeep", "sfx/(beep).ogg"},
    {"speechBeep", "sfx/(speechbeep).ogg"},
    {"speechBeep2", "sfx/speechBeep2.ogg"},
    {"overheatBeep", "sfx/(overheatBeep).ogg"},
    {"negativeBeep", "sfx/negativeBeep.ogg"},
    {"overheat", "sfx/(overheat).ogg"},
    {"hyperspaceEngine", "sfx/(hyperspaceengine).ogg"},
    {"hyperspaceEngineStop", "sfx/(hyperspaceenginestop).ogg"},
    {"fanStart", "sfx/fanStart.ogg"},
    {"fanStop", "sfx/fanStop.ogg"},
    {"fanLoop", "sfx/fanLoop.ogg"},
};

// Streams are listed by path alone: the tests check that they decode, are audible and lie in the
// main archive, but no names.
const char* const kStreams[] = {
    "grimtide-edition/sfx/music/ZVKTheme.ogg", "sfx/music/ZVKBoss.ogg", "sfx/music/ZVKVillain.ogg",
    "sfx/music/ZVKIngame1.ogg", "sfx/music/ZVKIngame2.ogg", "sfx/music/ZVKIngame3.ogg", "sfx/music/ZVKMinorWin.ogg",
    "sfx/music/ZVKGameOver.ogg", "sfx/music/ZVKSuspense.ogg", "sfx/music/ZVKWin.ogg", "sfx/music/ZVKWindHowl.ogg",
};

// A file that cannot be opened gives an empty vector, the same as an empty file. The callers count
// on this: the font test takes an empty result to mean that a file is absent, and the header
// reader answers it with a size of 0 x 0.
std::vector<uint8_t> readFile(const std::string& path)
{
    // Binary mode keeps the bytes as they are on platforms where text mode would translate line
    // ends.
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

using Sheet = PreloadSheet;

// A frame count below zero in the result means that there is no usable sheet at that path. The
// loops over font pages use this as their end mark, since the number of pages is not known
// beforehand.
Sheet readPreload(const std::string& path) { return parsePreload(readFile(kData + path + ".ini.preload")); }

// The pixel size an image file declares in its header.
std::pair<int, int> imageSize(const std::string& path)
{
    // Works for the two formats of the data set and chooses by the file's ending. Whatever does
    // not fit gives 0 x 0, which cannot match the size of a real sheet, so the caller's comparison
    // reports it.
    std::vector<uint8_t> b = readFile(kData + path);
    // A TGA header takes 18 bytes. Byte 2 must be 2 (uncompressed true colour) and byte 16 must be
    // 32 (bits per pixel); width and height follow from byte 12 on with the low byte first, so
    // 0x00 0x02 is 512. The length is tested first, so a short file is never indexed.
    if (path.size() > 4 && path.substr(path.size() - 4) == ".tga")
        return b.size() >= 18 && b[2] == 2 && b[16] == 32 ? std::make_pair(b[12] | b[13] << 8, b[14] | b[15] << 8)
                                                          : std::make_pair(0, 0);
    // Starts at 2 to pass the start-of-image marker. The bound covers b[i + 9], the farthest byte
    // read in the loop, so a cut-off file ends the walk and is not read past its end.
    for (size_t i = 2; i + 9 < b.size();) {  // JPEG: find the start-of-frame marker
        // Each segment must begin with 0xFF. Anything else means that the walk has lost the
        // segment chain, and the size is given up.
        if (b[i] != 0xFF)
            return {0, 0};
        // 0xC0 is the baseline frame header and the byte at +9 its number of components, so only
        // baseline colour pictures are accepted. The header holds the height before the width,
        // each with the high byte first, hence the swapped order of the pair.
        if (b[i + 1] == 0xC0 && b[i + 9] == 3)
            return {b[i + 7] << 8 | b[i + 8], b[i + 5] << 8 | b[i + 6]};
        // The length field counts its own two bytes but not the two of the marker. A segment with
        // the length bytes 0x00 0x10 is therefore passed by 2 + 16 = 18 bytes.
        i += 2 + size_t(b[i + 2] << 8 | b[i + 3]);
    }
    // Reached when no frame header was found, and also for a missing or very short file, for which
    // the loop never runs.
    return {0, 0};
}

// Counts the "Skin N" sections of the text sheet.
int iniFrames(const std::string& path)
{
    // The text sheet lies beside the picture, with .ini added to the picture's full name. When it
    // cannot be opened, no line is read and the count stays 0.
    std::ifstream in(kData + path + ".ini");
    std::string line;
    int count = 0;
    // The running count is also the number looked for, so the sections must come in order from 0
    // without a gap. With Skin 0, Skin 1 and Skin 3 the result is 2, because Skin 2 is still being
    // waited for when the file ends.
    while (std::getline(in, line))
        if (line.find("[Skin " + std::to_string(count) + "]") != std::string::npos)
            ++count;
    return count;
}

// Holds the descriptions of one picture against each other: the preload sheet, the text sheet, the
// size in the image header and the file's ending. Any of them changed alone makes the comparison
// fail.
void expectTexture(const std::string& path)
{
    SCOPED_TRACE(path);
    Sheet sheet = readPreload(path);
    // An ASSERT leaves this helper only and not the test that called it, so one bad picture does
    // not hide the state of the ones after it.
    ASSERT_GT(sheet.frames, 0) << "missing or malformed preload sheet";
    EXPECT_EQ(iniFrames(path), sheet.frames);
    EXPECT_EQ(imageSize(path), std::make_pair(sheet.width, sheet.height));
    // Alpha must be declared for every .tga and for nothing else; the .jpg pictures carry none.
    EXPECT_EQ(sheet.alpha, path.substr(path.size() - 4) == ".tga");
    // A rectangle holds left, top, width and height, followed by two adjustments that are not
    // checked here. It must not be empty and must lie inside the picture; touching the far edge is
    // allowed, so left 128 with width 128 fits a picture 256 wide.
    for (const auto& r : sheet.rects) {
        EXPECT_GE(r[0], 0);
        EXPECT_GE(r[1], 0);
        EXPECT_GT(r[2], 0);
        EXPECT_GT(r[3], 0);
        EXPECT_LE(r[0] + r[2], sheet.width);
        EXPECT_LE(r[1] + r[3], sheet.height);
    }
}

// Decodes a whole OGG file; returns the peak sample level, or a negative value when it does not decode.
double decodePeak(const std::string& path)
{
    // The peak is taken over all samples of all channels and lies between 0 for silence and 1 for
    // the lowest 16-bit value. The file counts as decoded only if the reading gets to its end.
    OggVorbis_File file;
    // When opening fails there is nothing to clear, so returning straight away leaks nothing.
    if (ov_fopen((kData + path).c_str(), &file) != 0)
        return -1;
    double peak = 0;
    char buffer[4096];
    int section = 0;
    long n;
    // The arguments ask for little-endian, 2-byte, signed samples. The inner loop puts each pair
    // of bytes together again: 0x00 0x80 becomes 0x8000, which is -32768 and counts as 1.0. The
    // call returns the number of bytes it wrote, 0 at the end and a negative value on an error.
    while ((n = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section)) > 0)
        for (long i = 0; i + 1 < n; i += 2)
            peak = std::max(peak, std::fabs(int16_t(uint16_t(uint8_t(buffer[i]) | uint8_t(buffer[i + 1]) << 8)) / 32768.0));
    ov_clear(&file);
    // n still holds the last result of the loop. A damaged spot in the middle thus makes the whole
    // file count as not decoded, however much was read before it.
    return n < 0 ? -1 : peak;
}

}  // namespace

TEST(GeneratedData, EveryDeclaredTextureHasAConsistentSheet)
{
    std::set<std::string> names;
    for (const Named& t : kDeclaredTextures) {
        // insert reports false for a name already in the set, so a name declared twice is caught
        // along with its entry.
        EXPECT_TRUE(names.insert(t.name).second) << t.name;
        expectTexture(t.path);
    }
    // These entries have no names to compare, so only the pictures and their sheets are checked.
    for (const char* path : kExtraTextures)
        expectTexture(path);
}

TEST(GeneratedData, FrameCountsTheCodeReliesOn)
{
    // Reads just the sheets; whether each one agrees with its picture is the matter of the test
    // above.
    for (const FrameRule& rule : kFrameRules) {
        int frames = readPreload(rule.path).frames;
        if (rule.exact)
            EXPECT_EQ(frames, rule.frames) << rule.path;
        else
            EXPECT_GE(frames, rule.frames) << rule.path;
    }
    // Every layer of the ship has one frame per bank angle, so all sheets must agree.
    int shipFrames = readPreload("gfx/spaceship-plain.tga").frames;
    // Needed beside the comparison below: if all the ship's sheets were missing they would agree
    // with each other on the same negative count.
    EXPECT_GT(shipFrames, 1);
    // rfind with a start of 0 can match only at the beginning, so this picks the names that begin
    // with the prefix. A ship layer added to the table under that prefix is included without a
    // change here.
    for (const Named& t : kDeclaredTextures)
        if (std::string(t.name).rfind("spaceshipClassic", 0) == 0) {
            EXPECT_EQ(readPreload(t.path).frames, shipFrames) << t.name;
        }
}

TEST(GeneratedData, PicturesRepeatedAlongAStripSpanTheirWholeTexture)
{
    // Beams, rings and fences repeat their frame by repeating the whole texture, whose sides the game rounds up to
    // multiples of 256 texels: a frame narrower than that would repeat with the texture's empty rest after it.
    for (const char* path : {"gfx/ringA.tga", "gfx/warningstrip4.tga", "gfx/warningBeam.tga",
                             "gfx/lightning-redone.tga", "gfx/plasmaSmooth.tga", "gfx/plasmaNoise.tga",
                             "gfx/electroBeam1.tga", "gfx/electroBeam5.tga", "gfx/crazyBeam.tga", "gfx/laser.tga",
                             "gfx/taperBeam-gold.tga", "gfx/taperBeam-blue.tga", "gfx/taperBeam5A.tga", "gfx/ringB.tga",
                             "gfx/ringC.tga", "gfx/ringD.tga"}) {
        const Sheet sheet = readPreload(path);
        // A picture 300 wide would be put in a texture of 512 and leave 212 empty texels in every
        // repeat, while widths of 256 or 512 leave none.
        EXPECT_EQ(sheet.width % 256, 0) << path;
        // Each frame starts at the left edge and takes the full width, so the frames of such a
        // sheet can only lie one below the other.
        for (const auto& rect : sheet.rects) {
            EXPECT_EQ(rect[0], 0) << path;
            EXPECT_EQ(rect[2], sheet.width) << path;
        }
    }
}

TEST(GeneratedData, StarfieldsTileSeamlessly)
{
    // The game scrolls starfields and the tiled backdrops modulo their size: opposite edges must continue each other, so the step from the
    // last row (column) to the first is no larger than the steps between neighbouring rows (columns) inside the image.
    for (const char* path : {"gfx/starfield5-zvf.jpg", "gfx/starfield5-hyperspace.jpg",
                             "grimtide-edition/gfx/starfield5-zvk.jpg", "gfx/storm-sky.jpg", "gfx/water-depth.jpg"}) {
        std::vector<uint8_t> bytes = readFile(kData + path);
        JpegPixels image;
        JpegFailure failure;
        // Stops the test, because the code below indexes the pixels by the decoded size.
        ASSERT_TRUE(decodeJpeg(bytes.data(), uint32_t(bytes.size()), false, image, failure)) << path;
        const int w = image.width, h = image.height;
        // Three bytes per pixel and no padding between rows, so the pixel in column x of row y
        // starts at (y * w + x) * 3.
        const std::vector<uint8_t>& rgb = image.rgb;
        // The mean absolute difference between two rows over all their pixels and channels. Rows
        // that differ by 2 everywhere give 2, whatever the width.
        auto rowStep = [&](int a, int b) {
            double sum = 0;
            for (int x = 0; x < w * 3; ++x)
                sum += std::abs(int(rgb[size_t(a * w * 3 + x)]) - int(rgb[size_t(b * w * 3 + x)]));
            return sum / (w * 3);
        };
        // The same measure for two columns, walking down the rows and dividing by the number of
        // values in a column.
        auto columnStep = [&](int a, int b) {
            double sum = 0;
            for (int y = 0; y < h; ++y)
                for (int c = 0; c < 3; ++c)
                    sum += std::abs(int(rgb[size_t((y * w + a) * 3 + c)]) - int(rgb[size_t((y * w + b) * 3 + c)]));
            return sum / (h * 3);
        };
        // The largest step inside the picture serves as the limit for its seam. The limit thus
        // follows the picture's own contrast: a busy one allows a rougher seam, and a smooth one
        // asks for a smooth seam.
        double rowMost = 0, columnMost = 0;
        for (int i = 1; i < h; ++i)
            rowMost = std::max(rowMost, rowStep(i - 1, i));
        for (int i = 1; i < w; ++i)
            columnMost = std::max(columnMost, columnStep(i - 1, i));
        // The wrapped pair, last row against first, which the loops above leave out. Were it part
        // of the maximum, the comparison could never fail.
        EXPECT_LE(rowStep(h - 1, 0), rowMost) << path;
        EXPECT_LE(columnStep(w - 1, 0), columnMost) << path;
    }
}

TEST(GeneratedData, EverySoundDecodesAndIsAudible)
{
    std::set<std::string> names;
    for (const Named& s : kDeclaredSounds) {
        // A repeated name would also bring down the count checked after the loop, but here the
        // failure tells which one it is.
        EXPECT_TRUE(names.insert(s.name).second) << s.name;
        // Negative when the file is missing or damaged, so the first check below catches both.
        double peak = decodePeak(s.path);
        EXPECT_GE(peak, 0) << s.path << " does not decode";
        // The entry named silence has to decode like the others but is excused from being audible.
        if (std::string(s.name) != "silence") {
            // A tenth of full scale, about 3277 of 32768. Faint noise alone does not count as a
            // sound.
            EXPECT_GT(peak, 0.1) << s.path << " is silent";
        }
    }
    // The set holds distinct names, so this is the number of different sounds. Adding one to the
    // table or taking one out means changing this number too.
    EXPECT_EQ(names.size(), 178u);
    // The negative peak of a stream that does not decode fails this limit as well, so one check is
    // enough.
    for (const char* path : kStreams)
        EXPECT_GT(decodePeak(path), 0.1) << path;
}

TEST(GeneratedData, FontPagesCoverTheCodePages)
{
    struct Font {
        const char* file;
        int symbols;  // positions from the first one on page 1 through the end of the pages
    };
    // The tiny font's numbered pages hold 96 symbols, the others a full code page of 256.
    const Font fonts[] = {{"font-tiny", 96}, {"font-small", 256}, {"font-small-outline", 256}, {"font-medium", 256}, {"font-large", 256}};
    for (const char* codePage : {"1250", "1251", "1252"})
        for (const Font& font : fonts) {
            std::string base = std::string("gfx/font/") + codePage + "/" + font.file;
            int total = 0, page = 1;
            // Pages are numbered from 1, and the first one without a sheet ends the font. A gap in
            // the numbering therefore shows as a total that is too small, because the pages after
            // it are never read.
            for (;; ++page) {
                std::string path = base + "-" + std::to_string(page) + ".tga";
                Sheet sheet = readPreload(path);
                if (sheet.frames < 0)
                    break;
                expectTexture(path);
                // Bounds each page by itself; a font that needs more room has to go on to another
                // page.
                EXPECT_LE(sheet.width, 512) << path;
                EXPECT_LE(sheet.height, 512) << path;
                total += sheet.frames;
            }
            // Reached after the last page. A font with no page at all gives 0 and fails here.
            EXPECT_EQ(total, font.symbols) << base;
            EXPECT_TRUE(readFile(kData + "gfx/font/" + codePage + "/extra-" + font.file + "-1.tga").empty());
        }
    // The tiny font's symbol pages start at 0 and 128 and must not reach the positions of the next page.
    EXPECT_LE(readPreload("gfx/font/font-tiny-GUIsymbols.tga").frames, 33);
    // The lower bounds also catch a missing sheet: its negative count would pass the upper limit
    // above.
    EXPECT_GE(readPreload("gfx/font/font-tiny-GUIsymbols.tga").frames, 15);
    EXPECT_GE(readPreload("gfx/font/font-tiny-editorsymbols.tga").frames, 4);
}

TEST(GeneratedData, StaticConfigurationHoldsEveryKey)
{
    // A missing file gives an empty text, and then every key of the list is reported.
    std::vector<uint8_t> bytes = readFile(std::string(VYR_TEST_BIN_DIR) + "/ZVKGrimtidedemo.cfg.static");
    std::string text(bytes.begin(), bytes.end());
    // A plain search in the whole text, which does not check the section a key stands in. The keys
    // ending in an equals sign may have any value; only hq2x is also held to its value of 1.
    for (const char* key : {"[Language]", "singleLanguage=", "languageMask=", "[Edition]", "bHoliday=", "[Graphics]", "ditherDepth=", "hq2x=1"})
        EXPECT_NE(text.find(key), std::string::npos) << key;
}

// The archives beside the test program, by the main archive's path with a suffix.
const std::string kProductArchive = std::string(VYR_TEST_BIN_DIR) + "/ZVKGrimtidedemo.dat";

// Directs a file manager to one archive. Each archive gets a manager of its own in the tests, so
// an entry found must come from that archive and not from one mounted earlier.
static void mount(FileManager& files, const std::string& archive)
{
    files.bUseWad = true;
    files.useWad(utf8ToWide(archive));
}

TEST(GeneratedData, ArchivesHoldEveryDeclaredFile)
{
    const std::string& product = kProductArchive;
    // The ASSERT returns from the lambda only, so a missing entry is reported and the entries
    // after it are still looked up.
    auto expectEntry = [](FileManager& files, const std::string& path) {
        ASSERT_TRUE(files.wadContains(utf8ToWide(path))) << path;
    };
    FileManager main;
    mount(main, product);
    // The language flags are left out because they lie in the language archive, which is looked at
    // further down.
    for (const Named& t : kDeclaredTextures)
        if (std::string(t.name) != "languageFlags") {
            // A declared texture needs both its picture and its preload sheet in the archive.
            expectEntry(main, t.path);
            expectEntry(main, std::string(t.path) + ".ini.preload");
        }
    // For the extra textures only the preload sheet is looked up.
    for (const char* path : kExtraTextures)
        expectEntry(main, std::string(path) + ".ini.preload");
    for (const Named& s : kDeclaredSounds)
        expectEntry(main, s.path);
    for (const char* path : kStreams)
        expectEntry(main, path);
    expectEntry(main, "gfx/font/font-tiny-GUIsymbols.tga.ini.preload");
    // An entry reads back byte for byte as generated.
    ByteBuffer coin = main.readFile(u"sfx/(coin).ogg");
    std::vector<uint8_t> loose = readFile(kData + "sfx/(coin).ogg");
    // The sizes must be known to agree before the bytes are compared: std::equal goes by the
    // length of the loose file and would read past the end of a shorter entry.
    ASSERT_EQ(coin.size(), loose.size());
    EXPECT_TRUE(std::equal(loose.begin(), loose.end(), coin.data()));

    FileManager language;
    // The other archives are named by a suffix after the main archive's full name, so this one
    // ends in .dat.language.v2.
    mount(language, product + ".language.v2");
    expectEntry(language, "gfx/system/languageflags.tga.ini.preload");
    for (const char* codePage : {"1250", "1251", "1252"}) {
        // Each code page has its own archive, mounted in a new manager for every round. The fonts
        // of one code page can therefore not be found in the archive of another.
        FileManager fonts;
        mount(fonts, product + "." + codePage);
        for (const char* font : {"font-tiny", "font-small", "font-small-outline", "font-medium", "font-large"})
            expectEntry(fonts, std::string("gfx/font/") + codePage + "/" + font + "-1.tga.ini.preload");
    }
    FileManager levels;
    mount(levels, product + ".levels");
}

namespace {

// The frames of all pages of one font, in symbol order from position 0.
std::vector<std::vector<int>> fontFrames(const std::string& codePage, const std::string& font)
{
    // Joins the pages in order, so the index in the result is the symbol's position in the code
    // page. Callers must check the size before they index: without a first page the list is empty.
    std::vector<std::vector<int>> frames;
    for (int page = 1;; ++page) {
        Sheet sheet = readPreload("gfx/font/" + codePage + "/" + font + "-" + std::to_string(page) + ".tga");
        if (sheet.frames < 0)
            return frames;
        // Page 2 goes on where page 1 stopped; with 128 frames on page 1, position 130 would be
        // frame 2 of page 2.
        frames.insert(frames.end(), sheet.rects.begin(), sheet.rects.end());
    }
}

// Position of a character in a Windows code page, or -1 when the code page does not hold it.
int codePagePosition(const std::string& codePage, char16_t c)
{
    // The byte order is named outright, so the converter expects no byte order mark and the two
    // bytes can be laid out by hand below.
    iconv_t conv = iconv_open(("CP" + codePage).c_str(), "UTF-16LE");
    // The low byte goes first, as the chosen encoding asks. The euro sign U+20AC is given as 0xAC
    // 0x20 and comes back as the single byte 0x80 in code page 1252, which is position 128.
    char in[2] = {char(c & 0xff), char(c >> 8)}, out[4] = {};
    char* inPtr = in;
    char* outPtr = out;
    size_t inLeft = 2, outLeft = sizeof out;
    // Two conditions: the conversion must succeed, and it must have written exactly one byte,
    // which leaves 3 of the 4 in the output. A character that the code page lacks makes iconv
    // return -1.
    bool ok = iconv(conv, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1) && outLeft == sizeof out - 1;
    iconv_close(conv);
    // The cast keeps positions from 128 up positive. As a signed char, 0x80 would be -128 and look
    // like a missing character.
    return ok ? uint8_t(out[0]) : -1;
}

}  // namespace

TEST(GeneratedData, EveryCharacterOfTheTextTablesHasAGlyph)
{
    // Positions below 0x20 that every checked font must draw whether or not a text uses them; 7
    // and 8 are not among them.
    const char16_t icons[] = {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15, 16};
    int checkedTables = 0;
    for (int32_t language = 0; language < 10; ++language) {
        std::span<const TextRow> rows = languageRows(language);
        if (rows.empty())
            continue;  // a table still to be written
        ++checkedTables;
        // A set, so a character used a thousand times is looked up once per font.
        std::set<char16_t> used;
        std::string codePage;
        // A single pass collects the characters and finds the row that names the code page. That
        // row may stand anywhere in the table, because the fonts are read only after the pass.
        for (const TextRow& row : rows) {
            std::u16string_view text(row.text);
            if (row.id == TXT_LANGUAGECODEPAGE)
                codePage.assign(text.begin(), text.end());
            used.insert(text.begin(), text.end());
        }
        // Added after the texts, so the icons go through the same glyph check as the letters.
        used.insert(std::begin(icons), std::end(icons));
        // The tiny font is not in this list; with its 96 symbols it could not meet the size
        // checked below.
        for (const char* font : {"font-small", "font-small-outline", "font-medium", "font-large"}) {
            std::vector<std::vector<int>> frames = fontFrames(codePage, font);
            // Makes sure that each position from 0 to 255 can be indexed in the loop that follows.
            ASSERT_EQ(frames.size(), 256u) << codePage << " " << font;
            for (char16_t c : used) {
                if (c == u' ' || c == 0x1E)
                    continue;  // the space never takes a glyph; the colour escape is read, not drawn
                // Codes below 0x20 stand for their own position in the font; the others go through
                // the code page. An A stays at 65, and in code page 1252 the euro sign moves to
                // 128.
                int position = c < 0x20 ? c : codePagePosition(codePage, c);
                // Must stop the test: -1 turned into an unsigned index would reach far outside the
                // list.
                ASSERT_GE(position, 0) << "U+" << std::hex << int(c) << " is not in code page " << codePage;
                // Element 2 is the frame's width. A frame just one pixel wide counts as an empty
                // place and not as a glyph.
                EXPECT_GT(frames[size_t(position)][2], 1) << font << " has no glyph for U+" << std::hex << int(c);
            }
        }
    }
    // Without this, the test would pass with every table empty, since each of them would be
    // skipped.
    EXPECT_GE(checkedTables, 1);
}

// The doubled-resolution set ([Graphics] hq2x = 2): every picture drawn again at twice the pixels (its sheet
// twice as large, frame by frame), everything else as it is, in archives named with ".hq2x" after their own.
TEST(GeneratedData, TheDoubledResolutionSetHoldsEveryPictureAtTwiceItsPixels)
{
    const std::string& product = kProductArchive;
    // Copies the bytes into a vector, because the buffer read from the archive lives only inside
    // this lambda.
    auto entry = [](FileManager& files, const std::string& path) {
        ByteBuffer bytes = files.readFile(utf8ToWide(path));
        return std::vector<uint8_t>(bytes.data(), bytes.data() + bytes.size());
    };
    // Compares a sheet from the mounted archive with the loose sheet of the same path. The loose
    // one is of single size, so it serves as the measure.
    auto expectDoubled = [&](FileManager& files, const std::string& path) {
        SCOPED_TRACE(path);
        const Sheet single = readPreload(path);
        const Sheet doubled = parsePreload(entry(files, path + ".ini.preload"));
        // The frame counts must agree before the loop indexes both lists with the same number.
        ASSERT_EQ(doubled.frames, single.frames);
        EXPECT_EQ(doubled.width, 2 * single.width);
        EXPECT_EQ(doubled.height, 2 * single.height);
        // All six values of a frame are doubled: left, top, width, height and the two adjustments.
        // A frame of 128, 0, 64, 64, -3, 5 has to become 256, 0, 128, 128, -6, 10.
        for (size_t i = 0; i < single.rects.size(); ++i)
            for (size_t k = 0; k < 6; ++k)
                EXPECT_EQ(doubled.rects[i][k], 2 * single.rects[i][k]);
    };
    FileManager main;
    mount(main, product + ".hq2x");
    // Covers the declared textures of the main archive, again without the language flags, which
    // belong to another one.
    for (const Named& t : kDeclaredTextures)
        if (std::string(t.name) != "languageFlags")
            expectDoubled(main, t.path);
    // Stands for the files that are no pictures: the sound must be the same, byte for byte, as the
    // loose one.
    EXPECT_EQ(entry(main, "sfx/(coin).ogg"), readFile(kData + "sfx/(coin).ogg"));
    FileManager fonts;
    // The resolution's suffix comes last, after that of the code page.
    mount(fonts, product + ".1252.hq2x");
    // Checked before the entry is read, so a missing page is reported as such and not as a broken
    // sheet.
    ASSERT_TRUE(fonts.wadContains(u"gfx/font/1252/font-large-1.tga.ini.preload"));
    const Sheet large = parsePreload(entry(fonts, "gfx/font/1252/font-large-1.tga.ini.preload"));
    // The first page begins at position 0, so the character code is the index, 72 for H, and
    // element 3 is the height. The glyph must only be taller than the single one, not exactly
    // twice as tall. at() throws when the page holds too few symbols, so a short page fails the
    // test and no wrong memory is read.
    EXPECT_GT(large.rects.at(size_t('H')).at(3),
              readPreload("gfx/font/1252/font-large-1.tga").rects.at(size_t('H')).at(3));
    FileManager levels;
    mount(levels, product + ".levels.hq2x");
    // The leading dot and slash belong to the name under which the level is looked up.
    EXPECT_TRUE(levels.wadContains(u"./levels/earth.lev"));
}
