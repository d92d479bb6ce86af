#include "Art.h"
#include "Textures.h"

namespace datagen {

// Frame counts that the game code relies on.
constexpr int kShipBankFrames = 9;
constexpr int kLanguageFlags = 15;
constexpr int kMedals = 15;
constexpr int kFood = 10;
constexpr int kExplosionFrames = 16;
// The special bosses' faces: the soldier's from calm to hurt, the crier's from sobbing to wailing.
constexpr int kPainFaces = 4;
constexpr int kCryingFaces = 6;
// The flamethrower satellite's body turns a frame on every 0.025 s while it fires; the flu gun's pump strokes out
// and back, its frame picked by how far along the stroke it is.
constexpr int kFlamethrowerFrames = 4;
constexpr int kPumpFrames = 4;
// A super missile and a chicken puppet step through frames 0 .. count - 2 as their phase runs (the last frame shows
// only at the phase's very end): three frames so that two take turns.
constexpr int kSuperMissileFrames = 3;
constexpr int kPuppetFrames = 3;
// The emperor hen's apron sways through its frames four times a second.
constexpr int kApronFrames = 4;
// The game rounds a texture's sides up to multiples of this many texels, and a picture repeated along a strip, a
// ring or a mesh repeats the whole of that texture across: a picture so repeated spans it, or every repeat would end
// in the texture's empty rest.
constexpr int kStripWidth = 256;
// A bonus notice's words end 206 units from the screen's edge, on its plate.
constexpr int kNoticeWidth = 212;

static TextureSpec tex(const char* name, const char* path, int flags, std::vector<Size> frames, DrawFn draw)
{
    return TextureSpec{name, path, flags, std::move(frames), std::move(draw)};
}

static TextureSpec one(const char* name, const char* path, int flags, int w, int h, DrawFn draw)
{
    return tex(name, path, flags, grid(1, w, h), std::move(draw));
}

// A picture the game draws magnified, whose edges filtering would darken (see TextureSpec::padEmptyTexels).
static TextureSpec magnified(TextureSpec spec)
{
    spec.padEmptyTexels = true;
    return spec;
}

// A picture the game repeats along a strip or round a ring. The engine repeats its whole device texture, whose
// sides are multiples of 256 texels, so a narrower frame would repeat with the texture's empty rest after each piece:
// the frame spans that width, holding the `tile`-wide picture side by side as often as it fits.
static TextureSpec strip(const char* name, const char* path, int frames, int tile, int height, DrawFn draw)
{
    return tex(name, path, 2, grid(frames, kStripWidth, height),
               [draw = std::move(draw), tile](cairo_t* cr, int frame, double w, double h) {
                   for (double x = 0; x < w; x += tile) {
                       cairo_save(cr);
                       cairo_translate(cr, x, 0);
                       cairo_rectangle(cr, 0, 0, tile, h);
                       cairo_clip(cr);
                       cairo_new_path(cr);
                       draw(cr, frame, tile, h);
                       cairo_restore(cr);
                   }
               });
}

// A projectile is turned to its heading, which is the frame's x axis: `draw` pictures it upright, in a frame of the
// sizes swapped, and the picture is laid a quarter turn round so that its top (a shot's front) or its bottom (what
// falls, as an egg or a dropping) points along x.
static DrawFn alongHeading(DrawFn draw, bool topAhead)
{
    return [draw = std::move(draw), topAhead](cairo_t* cr, int frame, double w, double h) {
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        cairo_rotate(cr, topAhead ? kPi / 2 : -kPi / 2);
        cairo_translate(cr, -h / 2, -w / 2);
        draw(cr, frame, h, w);
        cairo_restore(cr);
    };
}

// The crystal spike, one frame per damage stage: each as long as the hit circles it keeps reach, with its origin
// moved to its base (the left edge).
static TextureSpec crystalSheet()
{
    static constexpr int kLengths[] = {376, 350, 316, 262, 238, 184, 122};
    std::vector<Size> frames;
    std::vector<Frame> origins;
    for (int length : kLengths) {
        frames.push_back({length, 112});
        origins.push_back({0, 0, 0, 0, length / 2, 0});
    }
    TextureSpec spec = tex("crystal", "gfx/crystal.tga", 0, frames,
                           [](cairo_t* cr, int f, double w, double h) { drawCrystal(cr, w, h, f); });
    spec.adjustments = origins;
    spec.maxRowWidth = kLengths[0];
    spec.states = kAnyStates;
    return spec;
}

// An air bubble takes the frame of its size: frame 0 is the bubble of size 1, each next frame twice as large, and
// a bubble of size s is drawn from frame k at s / 2^k times its picture, so it always shows s times frame 0's width
// (the exhaust's bubbles of sizes 1 to 4, the burst of a jellyfish boss up to 20, the last frame magnified).
static TextureSpec airBubbleSheet()
{
    constexpr int kSmallest = 8;
    constexpr int kFrames = 5;
    std::vector<Size> frames;
    for (int k = 0; k < kFrames; ++k) {
        frames.push_back({kSmallest << k, kSmallest << k});
    }
    return magnified(tex("airBubble", "gfx/airbubble.tga", 0, frames,
                         [](cairo_t* cr, int, double w, double h) { drawBubble(cr, w, h, hex(0xc0f0ff)); }));
}

// The chaingun's gun, four frames of its turning barrels, reaching from behind the turret's hub (18 units) to its
// muzzle 70 units ahead: the origin is moved back from the frame's centre accordingly.
static TextureSpec chaingunGunSheet()
{
    constexpr int kLength = 88;
    constexpr int kBehind = 18;
    TextureSpec spec = tex("chaingunAnim", "gfx/chaingun-anim.tga", 0, grid(4, kLength, 24),
                           [](cairo_t* cr, int f, double w, double h) { drawChaingunBarrel(cr, w, h, f); });
    spec.adjustments.assign(4, Frame{0, 0, 0, 0, kLength / 2 - kBehind, 0});
    return spec;
}

// The chaingun's base, its health bar and muzzle flash: the bar's origin is moved off the gun's line to its slot
// on the base, where the gun drawn over it leaves it in view.
static TextureSpec chaingunBaseSheet()
{
    TextureSpec spec =
        tex("chaingunBase", "gfx/chaingun-base.tga", 2, {{64, 64}, {kChaingunBarLength, kChaingunBarHeight}, {32, 32}},
            [](cairo_t* cr, int f, double w, double h) { drawChaingunBase(cr, w, h, f); });
    spec.adjustments.assign(3, Frame{});
    spec.adjustments[1].adjustY = kChaingunBarBeside;
    return spec;
}

// The uzi's shot: frame 0, a thin streak, is stretched into the tracer of a shot and turned to point from the end
// point back to the muzzle, where it stands; its origin is moved to its right edge, so that the tracer reaches from
// the muzzle to the end point and shrinks back into the muzzle. Frame 1 is the muzzle flash.
static TextureSpec uziSheet()
{
    constexpr int kTracerLength = 32;
    TextureSpec spec = tex("bulletUzi", "gfx/bulletUzi.tga", 0, {{kTracerLength, 6}, {16, 32}},
                           [](cairo_t* cr, int f, double w, double h) {
                               if (f == 0) {
                                   drawTracer(cr, w, h, hex(0x60d0ff));
                               } else {
                                   drawBullet(cr, w, h, hex(0xffffff), BulletShape::Slug);
                               }
                           });
    spec.adjustments.assign(2, Frame{});
    spec.adjustments[0].adjustX = -kTracerLength / 2;
    return spec;
}

// The cave plant: the stem repeats the whole sheet along its length within frame 0's rows, so frame 0 spans the
// sheet's width on a row of its own, above the fruit's base, the two leaves, the fruit and the frond.
static TextureSpec cavePlantSheet()
{
    constexpr int kWidth = kStripWidth;
    TextureSpec spec =
        tex("cavePlant", "gfx/caveplant.tga", 0, {{kWidth, 64}, {32, 32}, {32, 48}, {32, 48}, {48, 48}, {32, 32}},
            [](cairo_t* cr, int f, double w, double h) { drawCavePlant(cr, w, h, f); });
    spec.maxRowWidth = kWidth;
    return spec;
}

// The jellyfish's tentacle: frame 0 hangs from the boss's bell, bent as it reaches; frame 1, the same tentacle
// spanning the sheet's width on a row of its own, is the picture a level's tentacle repeats along its path, which
// it draws once from root to tip where the path is as long as the picture at the tentacle's scale.
static TextureSpec jellyfishTentacleSheet()
{
    TextureSpec spec =
        tex("bossJellyfishTentacle", "gfx/boss-jellyfish-tentacle.tga", 0, {{160, 28}, {kStripWidth, 32}},
            [](cairo_t* cr, int, double w, double h) { drawTentacle(cr, w, h, hex(0xd080ff)); });
    spec.maxRowWidth = kStripWidth;
    return spec;
}

// The limbs of the two big chicken bosses: two legs hanging from their hips (the origin on the top edge) and a
// bendable arm; the soldier's sheet adds its grenade and its knife.
static TextureSpec bossLimbSheet(const char* name, const char* path, bool withWeapons, Rgb armColour)
{
    constexpr int kLegHeight = 56;
    std::vector<Size> frames = {{28, kLegHeight}, {28, kLegHeight}, {72, 28}};
    if (withWeapons) {
        frames.insert(frames.end(), {{24, 24}, {32, 12}});
    }
    TextureSpec spec = tex(name, path, 2, frames, [armColour](cairo_t* cr, int f, double w, double h) {
        drawBossLimb(cr, w, h, f, armColour);
    });
    spec.adjustments.assign(frames.size(), Frame{});
    spec.adjustments[0].adjustY = spec.adjustments[1].adjustY = kLegHeight / 2;
    return spec;
}

// The mouse pointer: an arrow whose tip, drawn at the frame's top left corner, is the point that clicks land on, so
// the origin is moved from the frame's centre to the tip.
static TextureSpec pointerSheet()
{
    constexpr int kSize = 32;
    TextureSpec spec = one("mousePointer", "gfx/gui/game/mousepointer.tga", 0, kSize, kSize,
                           [](cairo_t* cr, int, double w, double h) { drawPointer(cr, w, h); });
    spec.adjustments.assign(1, Frame{0, 0, 0, 0, kSize / 2 - kPointerTip, kSize / 2 - kPointerTip});
    return spec;
}

// The world map's pushpins (red and blue): the needle's tip, drawn 2 pixels above the frame's bottom edge, marks the
// chosen place, so the origin is moved from the frame's centre down to the tip.
static TextureSpec pushpinSheet()
{
    constexpr int kWidth = 24;
    constexpr int kHeight = 32;
    constexpr int kTipAboveBottom = 2;
    TextureSpec spec = tex("pushpin", "gfx/system/pushpin.tga", 0, grid(2, kWidth, kHeight),
                           [](cairo_t* cr, int f, double w, double h) { drawPushpin(cr, w, h, f); });
    spec.adjustments.assign(2, Frame{0, 0, 0, 0, 0, -(kHeight / 2 - kTipAboveBottom)});
    return spec;
}

// A sheet whose frame the game picks by a share or a state (see TextureSpec::states).
static TextureSpec picked(int states, TextureSpec spec)
{
    spec.states = states;
    return spec;
}

static TextureSpec inArchive(Archive archive, TextureSpec spec)
{
    spec.archive = archive;
    return spec;
}

// The neutron gun's three grades of shot, one a frame, grow as their hit margins do: the first bolt is drawn at two
// thirds of the second's size, the third is a ball.
static void neutronGrade(cairo_t* cr, int grade, double w, double h)
{
    constexpr double kFirstGradeSize = 0.65;
    if (grade == 2) {
        drawBullet(cr, w, h, hex(0x60ff60), BulletShape::Orb);
        return;
    }
    const double size = grade == 0 ? kFirstGradeSize : 1.0;
    cairo_save(cr);
    cairo_translate(cr, w * (1 - size) / 2, h * (1 - size) / 2);
    drawBullet(cr, w * size, h * size, hex(0x60ff60), BulletShape::Bolt);
    cairo_restore(cr);
}

// Ship layers share the bank frames; each layer paints its part of the same ship.
static TextureSpec shipLayer(const char* name, const char* path, ShipLayer layer)
{
    return tex(name, path, 0, grid(kShipBankFrames, 64, 64), [layer](cairo_t* cr, int f, double w, double h) {
        drawShip(cr, w, h, (f - kShipBankFrames / 2) / double(kShipBankFrames / 2), layer);
    });
}

static TextureSpec guiTheme(const char* name, const char* path, GuiStyle style)
{
    return tex(name, path, 2, grid(3, 32, 32), [style](cairo_t* cr, int f, double w, double h) {
        drawGuiFrame(cr, w, h, style, f);
    });
}

static std::vector<TextureSpec> buildTextureTable()
{
    using F = cairo_t*;
    std::vector<TextureSpec> t = {
        tex("gui-game-progressBar", "gfx/gui/game/progressbar.tga", 2, grid(2, 256, 12), [](F cr, int f, double w, double h) { drawBar(cr, w, h, f, hex(0x60ff80)); }),
        pointerSheet(),
        one("quorvane", "gfx/system/quorvane.tga", 0, 256, 128, [](F cr, int, double w, double h) { drawMakerLogo(cr, w, h); }),
        inArchive(Archive::Language, tex("languageFlags", "gfx/system/languageflags.tga", 0, grid(kLanguageFlags, 48, 32), [](F cr, int f, double w, double h) { drawFlag(cr, w, h, f); })),
        one("debugCircle", "gfx/system/debugcircle.tga", 0, 64, 64, [](F cr, int, double w, double h) { drawDebugShape(cr, w, h, true); }),
        one("debugGroup", "gfx/system/debuggroup.tga", 0, 64, 64, [](F cr, int, double w, double h) { drawDebugShape(cr, w, h, false); }),
        tex("editor_icons", "gfx/system/editor_icons.tga", 0, grid(32, 32, 32), [](F cr, int f, double w, double h) { drawEditorIcon(cr, w, h, f); }),
        tex("editor_symbols", "gfx/system/editor_symbols.tga", 0, grid(8, 32, 32), [](F cr, int f, double w, double h) { drawEditorSymbol(cr, w, h, f); }),
        one("editor_circle", "gfx/system/editor_circle.tga", 0, 64, 64, [](F cr, int, double w, double h) { drawRing(cr, w, h, hex(0xffffff), 0.06); }),
        one("editor_x", "gfx/system/editor_x.tga", 0, 32, 32, [](F cr, int, double w, double h) { drawCross(cr, w, h, hex(0xffffff)); }),
        one("networkPredictor", "gfx/system/networkPredictor.tga", 0, 32, 32, [](F cr, int, double w, double h) { drawRing(cr, w, h, hex(0x60c0ff, 0.8), 0.1); }),
        one("crosshair", "gfx/system/crosshair.tga", 0, 64, 64, [](F cr, int, double w, double h) { drawCrosshair(cr, w, h); }),
        one("worldmap", "grimtide-edition/gfx/system/worldmap_ZVK.jpg", 0, 512, 256, [](F cr, int, double w, double h) { drawWorldMap(cr, w, h); }),
        pushpinSheet(),
        one("ladder", "gfx/gui/game/dashedline.tga", 2, 64, 8, [](F cr, int, double w, double h) { drawDashedLine(cr, w, h); }),
        one("mapMarker", "gfx/gui/game/mapMarker.tga", 0, 32, 32, [](F cr, int, double w, double h) { drawMapMarker(cr, w, h); }),
        tex("dock", "gfx/gui/game/satelliteDock.tga", 0, grid(2, 64, 64), [](F cr, int f, double w, double h) { drawDock(cr, w, h, f); }),
        one("logo", "grimtide-edition/gfx/logo5.tga", 0, 512, 160, [](F cr, int, double w, double h) { drawGameLogo(cr, w, h); }),
        one("logoTwirl", "grimtide-edition/gfx/logo5-twirl.tga", 0, 128, 128, [](F cr, int, double w, double h) { drawTwirl(cr, w, h); }),
        one("galaxy", "grimtide-edition/gfx/galaxy5.jpg", 0, 1024, 512, [](F cr, int, double w, double h) { drawGalaxy(cr, w, h); }),
        one("starfieldHyperspace", "gfx/starfield5-hyperspace.jpg", 1, 256, 256, [](F cr, int, double w, double h) { drawStarfield(cr, w, h, 0, true); }),
        one("starfieldZVF", "gfx/starfield5-zvf.jpg", 0, 512, 512, [](F cr, int, double w, double h) { drawStarfield(cr, w, h, 1, false); }),
        one("starfieldZVG", "gfx/starfield5-zvg.jpg", 0, 512, 512, [](F cr, int, double w, double h) { drawStarfield(cr, w, h, 2, false); }),
        one("starfieldZVH", "gfx/starfield5-zvh.jpg", 0, 512, 512, [](F cr, int, double w, double h) { drawStarfield(cr, w, h, 3, false); }),
        one("starfieldZVJ", "gfx/starfield5-zvj.jpg", 0, 512, 512, [](F cr, int, double w, double h) { drawStarfield(cr, w, h, 4, false); }),
        one("starfieldZVK", "grimtide-edition/gfx/starfield5-zvk.jpg", 0, 512, 512, [](F cr, int, double w, double h) { drawStarfield(cr, w, h, 5, false); }),
        guiTheme("gui-minimal-generic", "gfx/gui/minimal/generic.tga", GuiStyle::Minimal),
        tex("gui-game-editbox", "grimtide-edition/gfx/gui/game/editbox.tga", 2, grid(2, 48, 48), [](F cr, int f, double w, double h) { drawGuiFrame(cr, w, h, GuiStyle::EditBox, f); }),
        tex("gui-game-button", "grimtide-edition/gfx/gui/game/button.tga", 2, grid(2, 64, 48), [](F cr, int f, double w, double h) { drawGuiFrame(cr, w, h, GuiStyle::Button, f); }),
        tex("gui-game-panel", "grimtide-edition/gfx/gui/game/panel.tga", 2, grid(3, 64, 64), [](F cr, int f, double w, double h) { drawGuiFrame(cr, w, h, GuiStyle::Panel, f); }),
        tex("gui-game-speechBubble", "grimtide-edition/gfx/gui/game/speechbubble.tga", 2, grid(4, 64, 64), [](F cr, int f, double w, double h) { drawSpeechBubble(cr, w, h, f); }),
        tex("gui-game-colorSwatch", "gfx/gui/game/colorSwatch.tga", 0, grid(2, 32, 32), [](F cr, int f, double w, double h) { drawGuiFrame(cr, w, h, GuiStyle::Swatch, f); }),
        // 210 units wide: the HUD places it that far left of the screen's right edge.
        one("gui-game-scoreboard", "grimtide-edition/gfx/gui/game/scoreboard.tga", 0, 210, 256, [](F cr, int, double w, double h) { drawScoreboard(cr, w, h); }),
        // The score's plate ends above the first bonus notice, 50 units below the top edge (its star 16 higher),
        // which the HUD draws under it.
        tex("hud", "grimtide-edition/gfx/gui/game/hud.tga", 0, {{96, 32}, {256, 40}, {256, 40}, {kNoticeWidth, 24}}, [](F cr, int f, double w, double h) { drawHud(cr, w, h, f); }),
        // A vertical gauge 10 units in from the screen's side: a standing bar, whose fill rises with the damage rate.
        tex("hudDestruction", "grimtide-edition/gfx/gui/game/hud-destruction.tga", 2, grid(2, 16, 128), [](F cr, int f, double w, double h) { drawBar(cr, w, h, f, hex(0xff5030)); }),
        tex("hudHeat", "grimtide-edition/gfx/gui/game/hud-heat.tga", 2, grid(5, 64, 12), [](F cr, int f, double w, double h) { drawHeat(cr, w, h, f); }),
        tex("percentageBar", "grimtide-edition/gfx/gui/game/percentageBar.tga", 2, grid(2, 128, 16), [](F cr, int f, double w, double h) { drawBar(cr, w, h, f, hex(0x40d0ff)); }),
        tex("medals", "gfx/medals.tga", 0, grid(kMedals, 64, 64), [](F cr, int f, double w, double h) { drawMedal(cr, w, h, f); }),
        one("keyIcon", "gfx/keyicon.tga", 0, 32, 32, [](F cr, int, double w, double h) { drawKey(cr, w, h, true); }),
        tex("circleBlur", "gfx/circleblur.tga", 0, grid(2, 64, 64), [](F cr, int f, double w, double h) { drawBlob(cr, w, h, f == 0 ? hex(0x80c0ff) : hex(0xffffff)); }),
        tex("smoke", "gfx/explosion5a.tga", 0, grid(kExplosionFrames, 64, 64), [](F cr, int f, double w, double h) { drawExplosion(cr, w, h, f, kExplosionFrames, true); }),
        tex("explosion", "gfx/explosion5b.tga", 0, grid(kExplosionFrames, 64, 64), [](F cr, int f, double w, double h) { drawExplosion(cr, w, h, f, kExplosionFrames, false); }),
        one("godcorona1", "gfx/godcorona1.tga", 6, 256, 256, [](F cr, int, double w, double h) { drawCorona(cr, w, h, 12, hex(0xfff0a0)); }),
        one("godcorona2", "gfx/godcorona2.tga", 6, 256, 256, [](F cr, int, double w, double h) { drawCorona(cr, w, h, 20, hex(0xa0d0ff)); }),
        strip("ringA", "gfx/ringA.tga", 1, kStripWidth, 32, [](F cr, int, double w, double h) { drawRingBand(cr, w, h); }),
        strip("ringB", "gfx/ringB.tga", 1, kStripWidth, 32, [](F cr, int, double w, double h) { drawBurstBand(cr, w, h, hex(0xa0e0ff), 0.1); }),
        strip("ringC", "gfx/ringC.tga", 1, kStripWidth, 32, [](F cr, int, double w, double h) { drawBurstBand(cr, w, h, hex(0xffd080), 0.3); }),
        strip("ringD", "gfx/ringD.tga", 1, kStripWidth, 32, [](F cr, int, double w, double h) { drawBurstBand(cr, w, h, hex(0x80ffb0), 0.3); }),
        one("glint", "gfx/particle-glint.tga", 0, 32, 32, [](F cr, int, double w, double h) { drawFlare(cr, w, h, hex(0xffffff), 4); }),
        strip("warningStrip", "gfx/warningstrip4.tga", 1, 128, 32, [](F cr, int, double w, double h) { drawWarningStrip(cr, w, h); }),
        tex("feather", "gfx/feather_anim.tga", 0, grid(8, 32, 32), [](F cr, int f, double w, double h) { drawFeather(cr, w, h, f); }),
        airBubbleSheet(),
        one("particleVent", "gfx/particle-vent.tga", 0, 32, 32, [](F cr, int, double w, double h) { drawBlob(cr, w, h, hex(0xd0e0e8, 0.8)); }),
        tex("sparkB", "gfx/sparkB5.tga", 2, grid(4, 32, 32), [](F cr, int f, double w, double h) { drawFlare(cr, w, h, hex(0xffd060), 4 + f); }),
        one("particleExhaust", "gfx/particle-exhaust.tga", 0, 32, 32, [](F cr, int, double w, double h) { drawBlob(cr, w, h, hex(0xffa040)); }),
        // The energy pull's streak (frame 0) and the glowing head that runs along it (frame 1).
        tex("energyPull5", "gfx/energypull5.tga", 0, {{64, 16}, {16, 16}}, [](F cr, int f, double w, double h) { f == 0 ? drawStreak(cr, w, h, hex(0x60ffd0)) : drawFlare(cr, w, h, hex(0xffffff), 4); }),
        tex("spark", "gfx/spark.tga", 0, grid(2, 64, 16), [](F cr, int f, double w, double h) { f == 0 ? drawSpark(cr, w, h) : drawStreak(cr, w, h, hex(0xffffff)); }),
        strip("warningBeam", "gfx/warningBeam.tga", 1, 64, 32, [](F cr, int, double w, double h) { drawBeam(cr, w, h, hex(0xff3030, 0.6), BeamStyle::Striped); }),
        one("flareBig", "gfx/flarebig.tga", 0, 128, 128, [](F cr, int, double w, double h) { drawFlare(cr, w, h, hex(0xfff0c0), 8); }),
        tex("flareSmall", "gfx/flareSmall.tga", 0, grid(3, 32, 32), [](F cr, int f, double w, double h) { drawFlare(cr, w, h, f == 0 ? hex(0xffffff) : f == 1 ? hex(0xffc060) : hex(0x80c0ff), 4); }),
        tex("flare4", "gfx/flare-4.tga", 0, grid(2, 64, 64), [](F cr, int f, double w, double h) { drawFlare(cr, w, h, f == 0 ? hex(0x80ff80) : hex(0xffffff), 4); }),
        tex("flareMy", "gfx/flare-my.tga", 0, grid(3, 64, 64), [](F cr, int f, double w, double h) { drawFlare(cr, w, h, f == 0 ? hex(0xff80ff) : f == 1 ? hex(0xffe080) : hex(0x80e0ff), 6); }),
        tex("debrisStone", "grimtide-edition/gfx/debris-stone.tga", 0, grid(4, 32, 32), [](F cr, int f, double w, double h) { drawDebris(cr, w, h, f, Debris::Stone); }),
        tex("debrisPanel", "gfx/debris-panel.tga", 0, grid(4, 32, 32), [](F cr, int f, double w, double h) { drawDebris(cr, w, h, f, Debris::Panel); }),
        tex("debrisScrew", "gfx/debris-screw.tga", 0, grid(2, 16, 16), [](F cr, int f, double w, double h) { drawDebris(cr, w, h, f, Debris::Screw); }),
        tex("debrisNut", "gfx/debris-nut.tga", 0, grid(2, 16, 16), [](F cr, int f, double w, double h) { drawDebris(cr, w, h, f, Debris::Nut); }),
        tex("debrisGlass", "gfx/debris-glass.tga", 0, grid(4, 32, 32), [](F cr, int f, double w, double h) { drawDebris(cr, w, h, f, Debris::Glass); }),
        tex("debrisGlass2", "gfx/debris-glass2.tga", 0, grid(4, 32, 32), [](F cr, int f, double w, double h) { drawDebris(cr, w, h, f + 4, Debris::Glass); }),
        tex("debrisEggshell", "gfx/debris-eggshell.tga", 0, grid(4, 32, 32), [](F cr, int f, double w, double h) { drawDebris(cr, w, h, f, Debris::Eggshell); }),
        tex("popcorn", "grimtide-edition/gfx/popcorn.tga", 0, grid(4, 24, 24), [](F cr, int f, double w, double h) { drawPopcorn(cr, w, h, f); }),
        tex("debrisCrystal", "gfx/crystal-debris.tga", 0, grid(4, 32, 32), [](F cr, int f, double w, double h) { drawDebris(cr, w, h, f, Debris::Crystal); }),
        tex("giftbox", "gfx/giftbox.tga", 0, grid(4, 48, 48), [](F cr, int f, double w, double h) { drawGiftbox(cr, w, h, f); }),
        one("giftbow", "gfx/giftbow.tga", 0, 32, 32, [](F cr, int, double w, double h) { drawGiftbow(cr, w, h); }),
        tex("atom", "gfx/atom.tga", 0, grid(2, 48, 48), [](F cr, int f, double w, double h) { drawAtom(cr, w, h, f); }),
        tex("coin", "gfx/coin.tga", 0, grid(8, 32, 32), [](F cr, int f, double w, double h) { drawCoin(cr, w, h, f, 8); }),
        one("key", "gfx/key.tga", 0, 48, 48, [](F cr, int, double w, double h) { drawKey(cr, w, h, false); }),
        shipLayer("spaceshipClassicPlain", "gfx/spaceship-plain.tga", ShipLayer::Plain),
        shipLayer("spaceshipClassicCockpit", "gfx/spaceship-cockpit.tga", ShipLayer::Cockpit),
        shipLayer("spaceshipClassicPaintjobFuselageA", "gfx/spaceship-paintjob-fuselage-A.tga", ShipLayer::FuselageA),
        shipLayer("spaceshipClassicPaintjobFuselageB", "gfx/spaceship-paintjob-fuselage-B.tga", ShipLayer::FuselageB),
        shipLayer("spaceshipClassicPaintjobFuselageC", "gfx/spaceship-paintjob-fuselage-C.tga", ShipLayer::FuselageC),
        shipLayer("spaceshipClassicPaintjobFuselageD", "gfx/spaceship-paintjob-fuselage-D.tga", ShipLayer::FuselageD),
        shipLayer("spaceshipClassicPaintjobPodsA", "gfx/spaceship-paintjob-pods-A.tga", ShipLayer::PodsA),
        shipLayer("spaceshipClassicPaintjobPodsB", "gfx/spaceship-paintjob-pods-B.tga", ShipLayer::PodsB),
        shipLayer("spaceshipClassicPaintjobPodsC", "gfx/spaceship-paintjob-pods-C.tga", ShipLayer::PodsC),
        shipLayer("spaceshipClassicPaintjobWingA", "gfx/spaceship-paintjob-wing-A.tga", ShipLayer::WingA),
        shipLayer("spaceshipClassicPaintjobWingB", "gfx/spaceship-paintjob-wing-B.tga", ShipLayer::WingB),
        shipLayer("spaceshipClassicPaintjobWingC", "gfx/spaceship-paintjob-wing-C.tga", ShipLayer::WingC),
        shipLayer("spaceshipClassicPaintjobWingD", "gfx/spaceship-paintjob-wing-D.tga", ShipLayer::WingD),
        shipLayer("spaceshipClassicSpecular", "gfx/spaceship-specular.tga", ShipLayer::Specular),
        tex("exhaustSpaceship", "gfx/exhaust5.tga", 0, grid(4, 64, 32), [](F cr, int f, double w, double h) { drawExhaust(cr, w, h, f); }),
        tex("bulletIon", "gfx/bulletIon.tga", 0, grid(2, 32, 32), [](F cr, int f, double w, double h) { drawBullet(cr, w, h, hex(f ? 0xffe080 : 0xff6040), BulletShape::Orb); }),
        tex("bulletNeutron", "gfx/bulletNeutron.tga", 0, grid(3, 32, 32), alongHeading(neutronGrade, true)),
        one("bulletGatling", "gfx/bulletGatling.tga", 2, 32, 16, alongHeading([](F cr, int, double w, double h) { drawBullet(cr, w, h, hex(0xfff080), BulletShape::Slug); }, true)),
        tex("bulletMachineGun", "gfx/bulletMachineGun.tga", 2, grid(3, 32, 16), alongHeading([](F cr, int f, double w, double h) { drawBullet(cr, w, h, f == 0 ? hex(0xffe060) : f == 1 ? hex(0xffa040) : hex(0xff6040), BulletShape::Slug); }, true)),
        tex("bulletHyperGun", "gfx/bulletHyperGun.tga", 2, grid(2, 32, 32), alongHeading([](F cr, int f, double w, double h) { drawBullet(cr, w, h, hex(f ? 0xffffff : 0xd060ff), BulletShape::Diamond); }, true)),
        uziSheet(),
        tex("bulletCorn", "gfx/bulletCorn.tga", 2, grid(2, 24, 24), [](F cr, int f, double w, double h) { drawCornKernel(cr, w, h, f); }),
        one("bulletDroppings", "gfx/bullet-droppings.tga", 0, 24, 24, alongHeading([](F cr, int, double w, double h) { drawDropping(cr, w, h); }, false)),
        one("bulletBolt1Back", "gfx/bullet-bolt1-back.tga", 0, 48, 32, alongHeading([](F cr, int, double w, double h) { drawBolt(cr, w, h, hex(0xff4040), true); }, true)),
        one("bulletBolt1Front", "gfx/bullet-bolt1-front.tga", 0, 48, 32, alongHeading([](F cr, int, double w, double h) { drawBolt(cr, w, h, hex(0xff4040), false); }, true)),
        one("bulletBolt3", "gfx/bullet-bolt3.tga", 0, 48, 32, alongHeading([](F cr, int, double w, double h) { drawBolt(cr, w, h, hex(0x40a0ff), false); }, true)),
        one("bulletBolt4", "gfx/bullet-bolt4.tga", 0, 48, 32, alongHeading([](F cr, int, double w, double h) { drawBolt(cr, w, h, hex(0xffd040), false); }, true)),
        one("bulletBolt5", "gfx/bullet-bolt5.tga", 0, 48, 32, alongHeading([](F cr, int, double w, double h) { drawBolt(cr, w, h, hex(0xff60ff), false); }, true)),
        one("bulletPollen", "gfx/bullet-pollen.tga", 0, 24, 24, [](F cr, int, double w, double h) { drawPollen(cr, w, h); }),
        tex("bulletSwarm", "gfx/bullet-swarm.tga", 2, grid(2, 64, 16), [](F cr, int f, double w, double h) { drawTrail(cr, w, h, f == 0 ? hex(0x60ff80) : hex(0xffa030)); }),
        one("bulletFluGlop", "gfx/bullet-fluglop.tga", 0, 32, 32, [](F cr, int, double w, double h) { drawGlop(cr, w, h, hex(0x90e040)); }),
        strip("lightning", "gfx/lightning-redone.tga", 1, 128, 32, [](F cr, int, double w, double h) { drawBeam(cr, w, h, hex(0xa0c0ff), BeamStyle::Lightning); }),
        strip("plasmaSmooth", "gfx/plasmaSmooth.tga", 1, 128, 32, [](F cr, int, double w, double h) { drawBeam(cr, w, h, hex(0xff60c0), BeamStyle::Soft); }),
        strip("plasmaNoise", "gfx/plasmaNoise.tga", 1, 128, 32, [](F cr, int, double w, double h) { drawBeam(cr, w, h, hex(0xff80e0), BeamStyle::Noise); }),
        strip("electroBeam1", "gfx/electroBeam1.tga", 5, 128, 24, [](F cr, int f, double w, double h) { drawBeam(cr, w, h, hex(0x80e0ff), BeamStyle::Lightning, f); }),
        strip("electroBeam5", "gfx/electroBeam5.tga", 1, 128, 32, [](F cr, int, double w, double h) { drawBeam(cr, w, h, hex(0x60ffff), BeamStyle::Lightning, 7); }),
        strip("crazyBeam", "gfx/crazyBeam.tga", 1, 128, 32, [](F cr, int, double w, double h) { drawBeam(cr, w, h, hex(0xffa020), BeamStyle::Helix); }),
        strip("laser", "gfx/laser.tga", 4, 128, 16, [](F cr, int f, double w, double h) { drawBeam(cr, w, h, f == 0 ? hex(0xff3030) : f == 1 ? hex(0x30ff60) : f == 2 ? hex(0x3080ff) : hex(0xffffff), BeamStyle::Hard); }),
        tex("bulletFork", "gfx/bulletFork.tga", 0, grid(2, 48, 24), alongHeading([](F cr, int f, double w, double h) { drawFork(cr, w, h, f); }, true)),
        one("satelliteMicrogun", "gfx/satellite-microgun.tga", 0, 48, 48, alongHeading([](F cr, int, double w, double h) { drawSatellite(cr, w, h, Satellite::Microgun); }, true)),
        picked(kAnyStates, tex("satelliteMicrogunAmmo", "gfx/satellite-microgun-ammo.tga", 0, grid(kAmmoGaugeFrames, 32, 32), [](F cr, int f, double w, double h) { drawAmmo(cr, w, h, f, hex(0xffd040)); })),
        one("satelliteMicrogunMuzzle", "gfx/satellite-microgun-muzzleFlash.tga", 0, 32, 32, [](F cr, int, double w, double h) { drawMuzzle(cr, w, h); }),
        one("satelliteMicrogunBullet", "gfx/satellite-microgun-bullet.tga", 2, 16, 8, alongHeading([](F cr, int, double w, double h) { drawBullet(cr, w, h, hex(0xffe080), BulletShape::Slug); }, true)),
        tex("satelliteFlamethrower", "gfx/satellite-flamethrower.tga", 0, grid(kFlamethrowerFrames, 48, 48), alongHeading([](F cr, int f, double w, double h) { drawSatellite(cr, w, h, Satellite::Flamethrower, f, kFlamethrowerFrames); }, true)),
        picked(kAnyStates, tex("satelliteFlamethrowerAmmo", "gfx/satellite-flamethrower-ammo.tga", 0, grid(kAmmoGaugeFrames, 32, 32), [](F cr, int f, double w, double h) { drawAmmo(cr, w, h, f, hex(0xff6020)); })),
        picked(kAnyStates, tex("satelliteFlugun", "gfx/satellite-flugun.tga", 0, grid(kPumpFrames, 48, 48), alongHeading([](F cr, int f, double w, double h) { drawSatellite(cr, w, h, Satellite::Flugun, f, kPumpFrames); }, true))),
        picked(kAnyStates, tex("satelliteFlugunAmmo", "gfx/satellite-flugun-ammo.tga", 0, grid(kAmmoGaugeFrames, 32, 32), [](F cr, int f, double w, double h) { drawAmmo(cr, w, h, f, hex(0x90e040)); })),
        // The rocket satellite is its queue of rockets: this one picture shows each of them and the rocket it fires.
        one("satelliteRocket", "gfx/satellite-rocket.tga", 0, 48, 24, alongHeading([](F cr, int, double w, double h) { drawMissile(cr, w, h, 0, hex(0xff4040)); }, true)),
        strip("taperBeamGold", "gfx/taperBeam-gold.tga", 1, 128, 32, [](F cr, int, double w, double h) { drawBeam(cr, w, h, hex(0xffc030), BeamStyle::Taper); }),
        strip("taperBeamBlue", "gfx/taperBeam-blue.tga", 1, 128, 32, [](F cr, int, double w, double h) { drawBeam(cr, w, h, hex(0x40a0ff), BeamStyle::Taper); }),
        strip("taperBeamPink", "gfx/taperBeam5A.tga", 1, 128, 32, [](F cr, int, double w, double h) { drawBeam(cr, w, h, hex(0xff60c0), BeamStyle::Taper); }),
        picked(kAnyStates, tex("superMissile", "gfx/supermissile.tga", 0, grid(kSuperMissileFrames, 64, 32), alongHeading([](F cr, int f, double w, double h) { drawSuperMissile(cr, w, h, f); }, true))),
        tex("food", "gfx/food.tga", 0, grid(kFood, 32, 32), [](F cr, int f, double w, double h) { drawFood(cr, w, h, f); }),
        tex("egg", "gfx/egg.tga", 0, grid(4, 32, 32), alongHeading([](F cr, int f, double w, double h) { drawEgg(cr, w, h, f); }, false)),
        tex("eggBreak", "gfx/eggbreak.tga", 0, grid(4, 48, 32), [](F cr, int f, double w, double h) { drawEggSplat(cr, w, h, f); }),
        one("chick", "grimtide-edition/gfx/chick.tga", 0, 48, 48, [](F cr, int, double w, double h) { drawChick(cr, w, h, ChickLook::Plain); }),
        one("chickEyes", "gfx/chick-eyes.tga", 0, 48, 48, [](F cr, int, double w, double h) { drawChick(cr, w, h, ChickLook::EyesOnly); }),
        one("chickScuba", "gfx/chick-scuba.tga", 0, 48, 48, [](F cr, int, double w, double h) { drawChick(cr, w, h, ChickLook::Scuba); }),
        one("chickFrozen", "grimtide-edition/gfx/chick-frozen.tga", 0, 48, 48, [](F cr, int, double w, double h) { drawChick(cr, w, h, ChickLook::Frozen); }),
        tex("chickenFace", "grimtide-edition/gfx/chicken-face-zvk.tga", 0, grid(5, 48, 48), [](F cr, int f, double w, double h) { drawChickenHead(cr, w, h, f, Headgear::None); }),
        tex("chickenFacePilotHelmet", "grimtide-edition/gfx/chicken-face-pilothelmet.tga", 0, grid(5, 48, 48), [](F cr, int f, double w, double h) { drawChickenHead(cr, w, h, f, Headgear::Pilot); }),
        tex("chickenFaceDiveHelmet", "gfx/chicken-face-divehelmet.tga", 0, grid(5, 48, 48), [](F cr, int f, double w, double h) { drawChickenHead(cr, w, h, f, Headgear::Dive); }),
        tex("chickenFaceElmo", "grimtide-edition/gfx/chicken-face-elmo.tga", 0, grid(5, 48, 48), [](F cr, int f, double w, double h) { drawChickenHead(cr, w, h, f, Headgear::Elmo); }),
        tex("chickenWings", "grimtide-edition/gfx/chicken-wings.tga", 0, grid(4, 88, 48), [](F cr, int f, double w, double h) { drawChickenWings(cr, w, h, f); }),
        one("chickenBodyZigzag", "grimtide-edition/gfx/chicken-body-zigzag.tga", 0, 64, 64, [](F cr, int, double w, double h) { drawChickenBody(cr, w, h, BodyStyle::Zigzag); }),
        one("chickenBodyUnderwear", "gfx/chicken-body-underwear.tga", 0, 64, 64, [](F cr, int, double w, double h) { drawChickenBody(cr, w, h, BodyStyle::Underwear); }),
        one("chickenBodyPilot", "gfx/chicken-body-pilot.tga", 0, 64, 64, [](F cr, int, double w, double h) { drawChickenBody(cr, w, h, BodyStyle::Pilot); }),
        one("chickenBodyMetal", "gfx/chicken-body-metal.tga", 0, 64, 64, [](F cr, int, double w, double h) { drawChickenBody(cr, w, h, BodyStyle::Metal); }),
        tex("astronaut5", "gfx/astronaut5.tga", 2, {{64, 64}, {64, 64}, {64, 64}, {32, 32}, {32, 32}, {32, 32}, {32, 32}, {32, 32}, {32, 48}}, [](F cr, int f, double w, double h) { drawAstronaut(cr, w, h, f); }),
        one("ufoSaucer", "gfx/ufo-saucer5.tga", 0, 96, 64, [](F cr, int, double w, double h) { drawUfoSaucer(cr, w, h); }),
        tex("ufoPilot", "grimtide-edition/gfx/ufo-pilot.tga", 0, grid(7, 48, 48), [](F cr, int f, double w, double h) { drawUfoPilot(cr, w, h, f); }),
        picked(kAnyStates, tex("eggShell", "gfx/eggShell.tga", 0, grid(4, 64, 80), [](F cr, int f, double w, double h) { drawEggShell(cr, w, h, f); })),
        one("fenceEndpoint", "gfx/fence-endpoint.tga", 0, 32, 32, [](F cr, int, double w, double h) { drawFenceEndpoint(cr, w, h); }),
        chaingunBaseSheet(),
        chaingunGunSheet(),
        tex("barrier5", "gfx/barrier5.tga", 2, grid(5, 96, 32), [](F cr, int f, double w, double h) { drawBarrier(cr, w, h, f); }),
        picked(kAnyStates, tex("barrier5damageLeds", "gfx/barrier5-damageleds.tga", 0, grid(4, 16, 16), [](F cr, int f, double w, double h) { drawLed(cr, w, h, f); })),
        picked(3, tex("barrierSphere", "gfx/barrier-sphere.tga", 2, grid(3, 48, 48), [](F cr, int f, double w, double h) { drawBarrierSphere(cr, w, h, f); })),
        one("corn", "gfx/corn.tga", 0, 32, 48, [](F cr, int, double w, double h) { drawCornCob(cr, w, h); }),
        one("bubble", "gfx/bubble.tga", 0, 64, 64, [](F cr, int, double w, double h) { drawBubble(cr, w, h, hex(0xa0e0ff)); }),
        one("football", "grimtide-edition/gfx/football.tga", 0, 32, 32, [](F cr, int, double w, double h) { drawFootball(cr, w, h); }),
        picked(kAnyStates, tex("safebox", "grimtide-edition/gfx/safebox.tga", 0, grid(4, 48, 48), [](F cr, int f, double w, double h) { drawSafe(cr, w, h, f); })),
        one("bomb", "gfx/bomb.tga", 0, 32, 32, [](F cr, int, double w, double h) { drawBomb(cr, w, h); }),
        tex("torpedo", "gfx/torpedo.tga", 0, {{16, 8}, {16, 8}, {16, 48}}, [](F cr, int f, double w, double h) { drawTorpedo(cr, w, h, f); }),
        tex("spawner", "gfx/spawner.tga", 2, grid(2, 64, 64), [](F cr, int f, double w, double h) { drawSpawner(cr, w, h, f); }),
        one("bossHenterpriseFront", "grimtide-edition/gfx/henterpriseFront.tga", 0, 768, 512, [](F cr, int, double w, double h) { drawHenterprise(cr, w, h, true); }),
        one("bossHenterpriseBack", "grimtide-edition/gfx/henterpriseBack.tga", 0, 768, 512, [](F cr, int, double w, double h) { drawHenterprise(cr, w, h, false); }),
        one("specialForcesBody", "grimtide-edition/gfx/specialforces-body.tga", 0, 128, 128, [](F cr, int, double w, double h) { drawCommandoBody(cr, w, h); }),
        picked(kPainFaces, tex("specialForcesHead", "grimtide-edition/gfx/specialforces-head.tga", 0, grid(kPainFaces, 96, 96), [](F cr, int f, double w, double h) { drawCommandoHead(cr, w, h, f, kPainFaces); })),
        bossLimbSheet("specialForcesLimbs", "grimtide-edition/gfx/specialforces-limbs.tga", true, hex(0xf8f4ec)),
        tex("specialNeedsBody", "grimtide-edition/gfx/specialneeds-body.tga", 2, {{128, 128}, {96, 72}}, [](F cr, int f, double w, double h) { drawBigChickBody(cr, w, h, f); }),
        picked(kCryingFaces, tex("specialNeedsHead", "grimtide-edition/gfx/specialneeds-head.tga", 0, grid(kCryingFaces, 96, 96), [](F cr, int f, double w, double h) { drawBigChickHead(cr, w, h, f, kCryingFaces); })),
        bossLimbSheet("specialNeedsLimbs", "grimtide-edition/gfx/specialneeds-limbs.tga", false, hex(0xffd030)),
        one("spaceBurger", "gfx/spaceburger.tga", 0, 96, 96, [](F cr, int, double w, double h) { drawSpaceBurger(cr, w, h); }),
        one("fortuneTeller", "gfx/fortuneteller.tga", 0, 96, 96, [](F cr, int, double w, double h) { drawFortuneTeller(cr, w, h); }),
        one("portal", "gfx/portal.tga", 0, 128, 128, [](F cr, int, double w, double h) { drawVortex(cr, w, h, hex(0xc060ff)); }),
        one("sun", "gfx/sun4.tga", 0, 128, 128, [](F cr, int, double w, double h) { drawSun(cr, w, h); }),
        one("earth", "gfx/earth.tga", 0, 256, 256, [](F cr, int, double w, double h) { drawPlanet(cr, w, h, Planet::Earth); }),
        tex("henterpriseCutscene", "grimtide-edition/gfx/henterprise-cutscene.tga", 0, {{128, 96}, {32, 32}, {32, 32}, {64, 48}}, [](F cr, int f, double w, double h) { drawHenterpriseCutscene(cr, w, h, f); }),
        one("henterpriseCloseUp", "grimtide-edition/gfx/henterprise-closeup.jpg", 0, 1280, 560, [](F cr, int, double w, double h) { drawHenterpriseCloseUp(cr, w, h); }),
        one("henSolo", "gfx/hensolo.tga", 0, 64, 64, [](F cr, int, double w, double h) { drawHenSolo(cr, w, h); }),
        tex("planets", "gfx/planets.tga", 0, grid(4, 64, 64), [](F cr, int f, double w, double h) { drawPlanet(cr, w, h, Planet(f)); }),
        one("snowFlake", "grimtide-edition/gfx/snowflake_glow.tga", 0, 32, 32, [](F cr, int, double w, double h) { drawSnowflake(cr, w, h); }),
        tex("hud-touchscreen", "grimtide-edition/gfx/gui/game/hud-touchscreen.tga", 0, grid(5, 64, 64), [](F cr, int f, double w, double h) { drawTouchButton(cr, w, h, f); }),

        // Looked up by the game code without a loader step of their own.
        tex("artifacts", "gfx/artifacts.tga", 0, grid(4, 64, 64), [](F cr, int f, double w, double h) { drawArtifact(cr, w, h, f); }),
        one("bossCave", "gfx/boss-cave.tga", 0, 256, 192, [](F cr, int, double w, double h) { drawBossCave(cr, w, h); }),
        one("bossCoop", "gfx/boss-coop.tga", 0, 256, 256, [](F cr, int, double w, double h) { drawBossCoop(cr, w, h); }),
        one("bossJellyfish", "gfx/boss-jellyfish.tga", 0, 224, 192, [](F cr, int, double w, double h) { drawJellyfishBoss(cr, w, h); }),
        jellyfishTentacleSheet(),
        tex("bossCrab5Body", "gfx/boss-crab5-body.tga", 0, grid(9, 192, 128), [](F cr, int f, double w, double h) { drawCrabPart(cr, w, h, f); }),
        tex("bossCrab5Tentacle", "gfx/boss-crab5-tentacle.tga", 0, grid(2, 176, 48), [](F cr, int f, double w, double h) { drawCrabArm(cr, w, h, f == 1); }),
        one("bossCrab5Attachments", "gfx/boss-crab5-attachments.tga", 0, 128, 64, [](F cr, int, double w, double h) { drawCrabClaw(cr, w, h); }),
        tex("bossIceLUT", "gfx/boss-ice.tga", 0, {{16, 16}, {16, 16}, {16, 16}, {12, 8}}, [](F cr, int f, double w, double h) { drawIceBossPart(cr, w, h, f); }),
        tex("bossIceCube", "gfx/boss-icecube.tga", 0, grid(4, 24, 24), [](F cr, int f, double w, double h) { drawIceCube(cr, w, h, f); }),
        one("energyBallLaunch", "gfx/energyball-launch.tga", 0, 64, 64, [](F cr, int, double w, double h) { drawFlare(cr, w, h, hex(0x60ffff), 6); }),
        one("chickenLaunch", "gfx/chicken-launch.tga", 0, 64, 64, [](F cr, int, double w, double h) { drawVortex(cr, w, h, hex(0xffe060)); }),
        one("energyPull2", "gfx/energypull2.tga", 0, 64, 64, [](F cr, int, double w, double h) { drawVortex(cr, w, h, hex(0x60a0ff)); }),
        one("thickLaserRed", "gfx/thicklaser-red.tga", 0, 128, 32, [](F cr, int, double w, double h) { drawBeam(cr, w, h, hex(0xff2020), BeamStyle::Hard); }),
        one("taperBeamRings", "gfx/taperbeam-rings.tga", 0, 64, 64, [](F cr, int, double w, double h) { drawSoftRing(cr, w, h, hex(0xffc0ff)); }),
        one("henperorBody", "gfx/henperor-body.tga", 0, 128, 128, [](F cr, int, double w, double h) { drawHenperorBody(cr, w, h); }),
        tex("henperorLimbs", "gfx/henperor-limbs.tga", 0, grid(3, 48, 48), [](F cr, int f, double w, double h) { drawLimb(cr, w, h, f, hex(0x8030a0)); }),
        picked(kAnyStates, tex("ironchefApron", "gfx/ironchef-apron.tga", 0, grid(kApronFrames, 64, 200), [](F cr, int f, double w, double h) { drawApron(cr, w, h, f); })),
        one("fryingPan", "gfx/fryingpan.tga", 0, 64, 64, [](F cr, int, double w, double h) { drawFryingPan(cr, w, h); }),
        picked(kAnyStates, tex("chickenPuppet", "gfx/chicken-puppet.tga", 0, grid(kPuppetFrames, 64, 64), [](F cr, int f, double w, double h) { drawChickenPuppet(cr, w, h, f); })),
        cavePlantSheet(),
        crystalSheet(),
        tex("iceRocks", "gfx/icerocks.tga", 0, grid(5, 64, 64), [](F cr, int f, double w, double h) { drawIceRock(cr, w, h, f); }),
        tex("jellyfish", "gfx/jellyfish.tga", 0, {{40, 56}, {64, 48}}, [](F cr, int f, double w, double h) { drawJellyfishPart(cr, w, h, f); }),
        tex("sphereship5", "gfx/sphereship5.tga", 0, grid(3, 64, 64), [](F cr, int f, double w, double h) { drawSphereShip(cr, w, h, f); }),
        tex("submarine", "gfx/submarine.tga", 0, grid(2, 96, 48), [](F cr, int f, double w, double h) { drawSubmarine(cr, w, h, f); }),
        tex("fan", "gfx/fan.tga", 0, grid(3, 64, 64), [](F cr, int f, double w, double h) { drawFan(cr, w, h, f); }),
        one("seaweed", "gfx/seaweed.tga", 0, 32, 128, [](F cr, int, double w, double h) { drawSeaweed(cr, w, h); }),
        one("underwaterRock", "gfx/underwater-rock.tga", 0, 128, 96, [](F cr, int, double w, double h) { drawRock(cr, w, h, hex(0x506070)); }),
        one("underwaterRockTrims", "gfx/underwater-rock-trims.tga", 0, 128, 32, [](F cr, int, double w, double h) { drawRockTrim(cr, w, h); }),
        one("waterCaustics", "gfx/water-caustics.tga", 0, 256, 256, [](F cr, int, double w, double h) { drawCaustics(cr, w, h); }),
        one("stormFG", "gfx/storm-fg.tga", 0, 256, 128, [](F cr, int, double w, double h) { drawStormClouds(cr, w, h); }),
        one("stormCloud", "gfx/storm-cloud.tga", 0, 256, 128, [](F cr, int, double w, double h) { drawCloudMass(cr, w, h); }),
        one("stormSky", "gfx/storm-sky.jpg", 0, 512, 512, [](F cr, int, double w, double h) { drawStormSky(cr, w, h); }),
        one("waterDepth", "gfx/water-depth.jpg", 0, 512, 512, [](F cr, int, double w, double h) { drawWaterDepth(cr, w, h); }),
        one("earthDescent", "gfx/earth-descent.jpg", 0, 256, 1024, [](F cr, int, double w, double h) { drawEarthDescent(cr, w, h); }),
        one("bulletBolt2Back", "gfx/bullet-bolt2-back.tga", 0, 48, 32, alongHeading([](F cr, int, double w, double h) { drawBolt(cr, w, h, hex(0x40ff60), true); }, true)),
        one("bulletBolt2Front", "gfx/bullet-bolt2-front.tga", 0, 48, 32, alongHeading([](F cr, int, double w, double h) { drawBolt(cr, w, h, hex(0x40ff60), false); }, true)),
        guiTheme("gui-invisible", "gfx/gui/standard/invisible.tga", GuiStyle::Invisible),
        guiTheme("gui-standard-generic", "gfx/gui/standard/generic.tga", GuiStyle::Generic),
        guiTheme("gui-standard-thickframe", "gfx/gui/standard/thickframe.tga", GuiStyle::ThickFrame),
        guiTheme("gui-standard-thinframe", "gfx/gui/standard/thinframe.tga", GuiStyle::ThinFrame),
        guiTheme("gui-standard-groove", "gfx/gui/standard/groove.tga", GuiStyle::Groove),
        guiTheme("gui-standard-panel-bevelinner", "gfx/gui/standard/panel-bevelinner.tga", GuiStyle::BevelInner),
        guiTheme("gui-standard-editbox", "gfx/gui/standard/editbox.tga", GuiStyle::EditBox),
        guiTheme("gui-standard-button", "gfx/gui/standard/button.tga", GuiStyle::Button),
        guiTheme("gui-standard-button-nogroove", "gfx/gui/standard/button-nogroove.tga", GuiStyle::ButtonFlat),
        guiTheme("gui-standard-tab", "gfx/gui/standard/tab.tga", GuiStyle::Tab),
        guiTheme("gui-standard-tab-selected", "gfx/gui/standard/tab-selected.tga", GuiStyle::TabSelected),
    };
    return t;
}

const std::vector<TextureSpec>& textureTable()
{
    static const std::vector<TextureSpec> table = buildTextureTable();
    return table;
}
}
