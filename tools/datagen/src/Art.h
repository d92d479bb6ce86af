#pragma once
#include <cairo.h>

#include "Paint.h"

// The drawers of the texture table. Each paints one frame into (0, 0, w, h) with a transparent background.
namespace datagen {

enum class GuiStyle { Minimal, EditBox, Button, Panel, Swatch, Invisible, Generic, ThickFrame, ThinFrame, Groove,
                      BevelInner, ButtonFlat, Tab, TabSelected };
// Striped: a soft band whose white core brightens and dims twice along the length, stripes that crawl as it scrolls.
enum class BeamStyle { Soft, Striped, Hard, Noise, Lightning, Helix, Taper };
enum class BulletShape { Orb, Bolt, Slug, Diamond };
enum class Debris { Stone, Panel, Screw, Nut, Glass, Eggshell, Crystal };
enum class ShipLayer { Plain, Cockpit, FuselageA, FuselageB, FuselageC, FuselageD, PodsA, PodsB, PodsC, WingA, WingB,
                       WingC, WingD, Specular };
enum class ChickLook { Plain, EyesOnly, Scuba, Frozen };
enum class Headgear { None, Pilot, Dive, Elmo };
enum class BodyStyle { Zigzag, Underwear, Pilot, Metal };
enum class Satellite { Microgun, Flamethrower, Flugun };
enum class Planet { Water, Cave, Storm, Earth };

// Interface and system art.
// The pointer's arrow, its tip kPointerTip units in from the frame's top left corner.
constexpr int kPointerTip = 2;
void drawPointer(cairo_t* cr, double w, double h);
void drawMakerLogo(cairo_t* cr, double w, double h);
void drawGameLogo(cairo_t* cr, double w, double h);
void drawFlag(cairo_t* cr, double w, double h, int index);
void drawDebugShape(cairo_t* cr, double w, double h, bool circle);
void drawEditorIcon(cairo_t* cr, double w, double h, int index);
void drawEditorSymbol(cairo_t* cr, double w, double h, int index);
void drawCross(cairo_t* cr, double w, double h, Rgb c);
void drawCrosshair(cairo_t* cr, double w, double h);
void drawPushpin(cairo_t* cr, double w, double h, int index);
void drawDashedLine(cairo_t* cr, double w, double h);
void drawMapMarker(cairo_t* cr, double w, double h);
void drawDock(cairo_t* cr, double w, double h, int index);
void drawGuiFrame(cairo_t* cr, double w, double h, GuiStyle style, int state);
void drawSpeechBubble(cairo_t* cr, double w, double h, int index);
void drawScoreboard(cairo_t* cr, double w, double h);
void drawHud(cairo_t* cr, double w, double h, int index);
void drawBar(cairo_t* cr, double w, double h, int index, Rgb fill);
void drawHeat(cairo_t* cr, double w, double h, int index);
void drawMedal(cairo_t* cr, double w, double h, int index);
void drawTouchButton(cairo_t* cr, double w, double h, int index);
void drawWarningStrip(cairo_t* cr, double w, double h);

// Light, particles and beams.
void drawRing(cairo_t* cr, double w, double h, Rgb c, double thickness);
void drawSoftRing(cairo_t* cr, double w, double h, Rgb c);
void drawRingBand(cairo_t* cr, double w, double h);
void drawBurstBand(cairo_t* cr, double w, double h, Rgb c, double rim);
void drawBlob(cairo_t* cr, double w, double h, Rgb c);
void drawFlare(cairo_t* cr, double w, double h, Rgb c, int rays);
void drawCorona(cairo_t* cr, double w, double h, int rays, Rgb c);
void drawStreak(cairo_t* cr, double w, double h, Rgb c);
// A white streak along the frame with a white-hot head at its right end, for sparks the game tints.
void drawSpark(cairo_t* cr, double w, double h);
// A glowing trail laid along the frame's width: faint and thin at the left end (the tail), full and white-hot at
// the right end (the head).
void drawTrail(cairo_t* cr, double w, double h, Rgb c);
// A ray of light along the frame's width: a solid core of half the height in a faint band.
void drawTracer(cairo_t* cr, double w, double h, Rgb c);
void drawVortex(cairo_t* cr, double w, double h, Rgb c);
void drawExplosion(cairo_t* cr, double w, double h, int frame, int frames, bool smoke);
void drawBeam(cairo_t* cr, double w, double h, Rgb c, BeamStyle style, int variant = 0);
void drawBullet(cairo_t* cr, double w, double h, Rgb c, BulletShape shape);
void drawBolt(cairo_t* cr, double w, double h, Rgb c, bool back);
void drawExhaust(cairo_t* cr, double w, double h, int frame);
void drawMuzzle(cairo_t* cr, double w, double h);
void drawDebris(cairo_t* cr, double w, double h, int variant, Debris kind);
void drawBubble(cairo_t* cr, double w, double h, Rgb c);
void drawGlop(cairo_t* cr, double w, double h, Rgb c);
void drawSnowflake(cairo_t* cr, double w, double h);
void drawLed(cairo_t* cr, double w, double h, int stage);

// Pick-ups and props.
void drawKey(cairo_t* cr, double w, double h, bool icon);
void drawCoin(cairo_t* cr, double w, double h, int frame, int frames);
void drawAtom(cairo_t* cr, double w, double h, int frame);
void drawGiftbox(cairo_t* cr, double w, double h, int index);
void drawGiftbow(cairo_t* cr, double w, double h);
void drawFood(cairo_t* cr, double w, double h, int index);
void drawEgg(cairo_t* cr, double w, double h, int index);
void drawEggSplat(cairo_t* cr, double w, double h, int frame);
void drawEggShell(cairo_t* cr, double w, double h, int damage);
void drawPopcorn(cairo_t* cr, double w, double h, int index);
void drawCornKernel(cairo_t* cr, double w, double h, int index);
void drawCornCob(cairo_t* cr, double w, double h);
void drawDropping(cairo_t* cr, double w, double h);
void drawPollen(cairo_t* cr, double w, double h);
void drawFeather(cairo_t* cr, double w, double h, int frame);
void drawFootball(cairo_t* cr, double w, double h);
void drawSafe(cairo_t* cr, double w, double h, int damage);
void drawBomb(cairo_t* cr, double w, double h);
void drawArtifact(cairo_t* cr, double w, double h, int index);
void drawFryingPan(cairo_t* cr, double w, double h);
void drawApron(cairo_t* cr, double w, double h, int frame);
void drawFork(cairo_t* cr, double w, double h, int frame);

// Creatures.
void drawChick(cairo_t* cr, double w, double h, ChickLook look);
void drawChickenHead(cairo_t* cr, double w, double h, int angle, Headgear gear);
void drawChickenWings(cairo_t* cr, double w, double h, int frame);
void drawChickenBody(cairo_t* cr, double w, double h, BodyStyle style);
// A chicken head hanging from strings; frames 1 and 2 swing it as the puppet hops.
void drawChickenPuppet(cairo_t* cr, double w, double h, int frame);
void drawAstronaut(cairo_t* cr, double w, double h, int part);
void drawUfoPilot(cairo_t* cr, double w, double h, int frame);
void drawCommandoBody(cairo_t* cr, double w, double h);
void drawCommandoHead(cairo_t* cr, double w, double h, int frame, int frames);
void drawLimb(cairo_t* cr, double w, double h, int index, Rgb c);
void drawBossLimb(cairo_t* cr, double w, double h, int frame, Rgb c);
void drawBigChickBody(cairo_t* cr, double w, double h, int frame);
void drawBigChickHead(cairo_t* cr, double w, double h, int frame, int frames);
void drawHenSolo(cairo_t* cr, double w, double h);
void drawHenperorBody(cairo_t* cr, double w, double h);
void drawFortuneTeller(cairo_t* cr, double w, double h);
void drawJellyfishBoss(cairo_t* cr, double w, double h);
void drawJellyfishPart(cairo_t* cr, double w, double h, int part);
void drawTentacle(cairo_t* cr, double w, double h, Rgb c);
void drawCavePlant(cairo_t* cr, double w, double h, int part);
void drawSeaweed(cairo_t* cr, double w, double h);

// Machines: ships, weapons, bosses.
void drawShip(cairo_t* cr, double w, double h, double bank, ShipLayer layer);
void drawMissile(cairo_t* cr, double w, double h, int frame, Rgb c);
// The super missile upright, nose at the top, its nozzle kSuperMissileNozzle units below the frame's middle (where
// the game lets its trail out), and a flame under the nozzle that grows with the frame.
constexpr double kSuperMissileNozzle = 13;
void drawSuperMissile(cairo_t* cr, double w, double h, int frame);
void drawTorpedo(cairo_t* cr, double w, double h, int frame);
void drawSatellite(cairo_t* cr, double w, double h, Satellite kind, int frame = 0, int frames = 1);
// A satellite's ammunition gauge, one frame per kAmmoGaugeFrames-th of the ammunition used: frame `used` shows
// kAmmoGaugeFrames - used rounds left.
constexpr int kAmmoGaugeFrames = 5;
void drawAmmo(cairo_t* cr, double w, double h, int used, Rgb c);
void drawUfoSaucer(cairo_t* cr, double w, double h);
void drawFenceEndpoint(cairo_t* cr, double w, double h);
// The chaingun's health bar lies beside its gun, its middle kChaingunBarBeside units to the right of the hub (seen
// along the gun), where the base shows the bar's empty slot.
constexpr int kChaingunBarLength = 40;
constexpr int kChaingunBarHeight = 8;
constexpr int kChaingunBarBeside = 19;
void drawChaingunBase(cairo_t* cr, double w, double h, int part);
void drawChaingunBarrel(cairo_t* cr, double w, double h, int frame);
void drawBarrier(cairo_t* cr, double w, double h, int frame);
void drawBarrierSphere(cairo_t* cr, double w, double h, int frame);
void drawSpawner(cairo_t* cr, double w, double h, int frame);
void drawHenterprise(cairo_t* cr, double w, double h, bool front);
void drawHenterpriseCutscene(cairo_t* cr, double w, double h, int part);
void drawSpaceBurger(cairo_t* cr, double w, double h);
void drawBossCave(cairo_t* cr, double w, double h);
void drawBossCoop(cairo_t* cr, double w, double h);
void drawCrabPart(cairo_t* cr, double w, double h, int part);
void drawCrabArm(cairo_t* cr, double w, double h, bool flipped);
void drawCrabClaw(cairo_t* cr, double w, double h);
void drawIceBossPart(cairo_t* cr, double w, double h, int part);
void drawIceCube(cairo_t* cr, double w, double h, int frame);
void drawSphereShip(cairo_t* cr, double w, double h, int frame);
void drawSubmarine(cairo_t* cr, double w, double h, int frame);
void drawFan(cairo_t* cr, double w, double h, int frame);

// Scenery and backgrounds.
void drawStarfield(cairo_t* cr, double w, double h, int seed, bool hyperspace);
void drawGalaxy(cairo_t* cr, double w, double h);
void drawTwirl(cairo_t* cr, double w, double h);
void drawWorldMap(cairo_t* cr, double w, double h);
void drawPlanet(cairo_t* cr, double w, double h, Planet planet);
void drawSun(cairo_t* cr, double w, double h);
void drawHenterpriseCloseUp(cairo_t* cr, double w, double h);
void drawCrystal(cairo_t* cr, double w, double h, int index);
void drawIceRock(cairo_t* cr, double w, double h, int index);
void drawRock(cairo_t* cr, double w, double h, Rgb c);
void drawRockTrim(cairo_t* cr, double w, double h);
void drawCaustics(cairo_t* cr, double w, double h);
void drawStormClouds(cairo_t* cr, double w, double h);
// Full-view backdrops of the planets with levels: tiles of storm cloud and water, the tall picture of a descent.
void drawStormSky(cairo_t* cr, double w, double h);
void drawWaterDepth(cairo_t* cr, double w, double h);
void drawEarthDescent(cairo_t* cr, double w, double h);
// A single soft-edged cloud for the levels' scenery.
void drawCloudMass(cairo_t* cr, double w, double h);
}
