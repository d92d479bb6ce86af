#include <algorithm>
#include <cmath>

#include "Art.h"

namespace datagen {

namespace {
enum class ShipPart { Fuselage, Wings, Pods, Canopy };

// The ship seen from above, nose up, in a unit box of 64 x 64; bank squeezes the far wing.
void shipPath(cairo_t* cr, ShipPart part, double bank)
{
    double left = 1 - std::max(0.0, bank) * 0.35, right = 1 - std::max(0.0, -bank) * 0.35;
    switch (part) {
    case ShipPart::Fuselage:
        cairo_move_to(cr, 32, 3);
        cairo_curve_to(cr, 43, 12, 43, 40, 40, 58);
        cairo_line_to(cr, 24, 58);
        cairo_curve_to(cr, 21, 40, 21, 12, 32, 3);
        cairo_close_path(cr);
        break;
    case ShipPart::Wings:
        polygonPath(cr, {38, 22, 32 + 29 * right, 44, 32 + 29 * right, 54, 38, 52});
        polygonPath(cr, {26, 22, 32 - 29 * left, 44, 32 - 29 * left, 54, 26, 52});
        break;
    case ShipPart::Pods:
        roundRectPath(cr, 32 + 14 * right - 4, 32, 8, 26, 4);
        roundRectPath(cr, 32 - 14 * left - 4, 32, 8, 26, 4);
        break;
    case ShipPart::Canopy:
        ellipsePath(cr, 32 + bank * 1.5, 20, 5.5, 10);
        break;
    }
}

void paintPattern(cairo_t* cr, ShipPart part, double bank, int pattern)
{
    cairo_save(cr);
    shipPath(cr, part, bank);
    cairo_clip(cr);
    setColor(cr, hex(0xffffff));
    switch (pattern) {
    case 0:  // a stripe along the part's length: nose to tail on the fuselage, root to tip across a wing
        if (part == ShipPart::Wings) {
            cairo_rectangle(cr, 0, 41, 64, 7);
        } else {
            cairo_rectangle(cr, 29, 0, 6, 64);
        }
        cairo_fill(cr);
        break;
    case 1:  // chevrons
        for (int i = 0; i < 4; ++i) {
            double y = 20 + i * 9;
            polygonPath(cr, {0, y + 6, 32, y, 64, y + 6, 64, y + 10, 32, y + 4, 0, y + 10});
        }
        cairo_fill(cr);
        break;
    case 2:  // tips
        cairo_rectangle(cr, 0, 44, 64, 20);
        cairo_rectangle(cr, 0, 0, 64, 14);
        cairo_fill(cr);
        break;
    default:  // flames
        for (int i = 0; i < 5; ++i) {
            double x = 4 + i * 13;
            polygonPath(cr, {x, 64, x + 6, 30.0 + (i % 2) * 6, x + 12, 64});
        }
        cairo_fill(cr);
        break;
    }
    cairo_restore(cr);
}
}

// The ship is drawn nose up in a 64 x 64 design space and turned a quarter turn clockwise, so the sheet faces
// +x (nose right, exhaust left) like every other object whose rotation about z is its heading.
void drawShip(cairo_t* cr, double w, double h, double bank, ShipLayer layer)
{
    cairo_save(cr);
    cairo_scale(cr, w / 64, h / 64);
    cairo_translate(cr, 32, 32);
    cairo_rotate(cr, M_PI / 2);
    cairo_translate(cr, -32, -32);
    auto fill = [&](ShipPart part, Rgb c) {
        shipPath(cr, part, bank);
        fillShaded(cr, c, 32 - bank * 8, 30, 34, 1.5);
    };
    switch (layer) {
    case ShipLayer::Plain:
        fill(ShipPart::Wings, hex(0xb8c0cc));
        fill(ShipPart::Pods, hex(0x8890a0));
        fill(ShipPart::Fuselage, hex(0xd0d8e4));
        break;
    case ShipLayer::Cockpit:
        shipPath(cr, ShipPart::Canopy, bank);
        fillShaded(cr, hex(0x40c0ff), 32, 20, 10, 1.2);
        break;
    case ShipLayer::Specular: {
        cairo_pattern_t* p = cairo_pattern_create_linear(20 + bank * 10, 0, 44 + bank * 10, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.4, 1, 1, 1, 0.7);
        cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 1, 1, 0);
        cairo_set_source(cr, p);
        shipPath(cr, ShipPart::Fuselage, bank);
        shipPath(cr, ShipPart::Wings, bank);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        break;
    }
    default: {
        int index = int(layer) - int(ShipLayer::FuselageA);
        if (index < 4)
            paintPattern(cr, ShipPart::Fuselage, bank, index);
        else if (index < 7)
            paintPattern(cr, ShipPart::Pods, bank, index - 4 + 1);
        else
            paintPattern(cr, ShipPart::Wings, bank, index - 7);
        break;
    }
    }
    cairo_restore(cr);
}

void drawMissile(cairo_t* cr, double w, double h, int frame, Rgb c)
{
    if (frame == 1) {  // exhaust flame
        glow(cr, w / 2, h * 0.7, std::min(w, h) * 0.45, hex(0xffa030, 0.9), 0.2);
        return;
    }
    double bw = w * 0.28;
    polygonPath(cr, {w / 2 - bw, h * 0.75, w / 2 - bw * 2, h * 0.92, w / 2 + bw * 2, h * 0.92, w / 2 + bw, h * 0.75});
    fillShaded(cr, shade(c, 0.8), w / 2, h * 0.8, w / 2, 1.2);
    cairo_move_to(cr, w / 2, 2);
    cairo_curve_to(cr, w / 2 + bw, h * 0.15, w / 2 + bw, h * 0.3, w / 2 + bw, h * 0.85);
    cairo_line_to(cr, w / 2 - bw, h * 0.85);
    cairo_curve_to(cr, w / 2 - bw, h * 0.3, w / 2 - bw, h * 0.15, w / 2, 2);
    fillShaded(cr, hex(0xe0e4ea), w / 2, h * 0.4, h * 0.4, 1.5);
    cairo_rectangle(cr, w / 2 - bw, h * 0.18, bw * 2, h * 0.08);
    fillOutlined(cr, c, 1);
}

void drawSuperMissile(cairo_t* cr, double w, double h, int frame)
{
    const double nozzle = h / 2 + kSuperMissileNozzle;
    const double flame = (h - nozzle) * (0.55 + 0.225 * frame);
    ellipsePath(cr, w / 2, nozzle + flame / 2, w * 0.16, flame / 2);
    setColor(cr, hex(0xffa030, 0.9));
    cairo_fill(cr);
    glow(cr, w / 2, nozzle + flame * 0.3, w * 0.3, hex(0xffe080, 0.9), 0.3);
    // The body's own drawing ends its nozzle at 0.85 of the height it is given.
    cairo_save(cr);
    cairo_scale(cr, 1, nozzle / 0.85 / h);
    drawMissile(cr, w, h, 0, hex(0xff4040));
    cairo_restore(cr);
}

void drawTorpedo(cairo_t* cr, double w, double h, int frame)
{
    if (frame < 2) {  // propeller blades in two phases
        ellipsePath(cr, w / 2, h / 2, frame ? w * 0.2 : w * 0.45, h * 0.4);
        fillShaded(cr, hex(0xc0a040), w / 2, h / 2, w / 2, 1);
        return;
    }
    roundRectPath(cr, w * 0.2, 2, w * 0.6, h - 4, w * 0.3);
    fillShaded(cr, hex(0x506070), w / 2, h / 2, h * 0.5, 1.5);
    cairo_rectangle(cr, w * 0.2, h * 0.2, w * 0.6, 4);
    setColor(cr, hex(0xffd020));
    cairo_fill(cr);
}

void drawSatellite(cairo_t* cr, double w, double h, Satellite kind, int frame, int frames)
{
    static const uint32_t colors[] = {0x708090, 0xc05030, 0x60a040};
    Rgb c = hex(colors[int(kind)]);
    cairo_rectangle(cr, 2, h * 0.42, w - 4, h * 0.16);
    fillShaded(cr, hex(0x3050a0), w / 2, h / 2, w / 2, 1);
    circlePath(cr, w / 2, h / 2, w * 0.28);
    fillShaded(cr, c, w / 2, h / 2, w * 0.28, 1.5);
    switch (kind) {
    case Satellite::Microgun:
        for (int i = -1; i <= 1; ++i) {
            cairo_rectangle(cr, w / 2 + i * 4 - 1.5, 2, 3, h * 0.3);
            fillOutlined(cr, hex(0x404850), 1);
        }
        break;
    case Satellite::Flamethrower: {
        constexpr double kFuelBandSpacing = 6;
        // Fuel runs along the wings to the body: their dark bands move a quarter of their spacing each frame,
        // out at the wing tips where the ammunition gauge over the body leaves them in view.
        for (double d = frame * kFuelBandSpacing / frames; d < w * 0.22 - 4; d += kFuelBandSpacing) {
            cairo_rectangle(cr, 2 + d, h * 0.42, 2, h * 0.16);
            cairo_rectangle(cr, w - 4 - d, h * 0.42, 2, h * 0.16);
        }
        setColor(cr, hex(0x102040));
        cairo_fill(cr);
        polygonPath(cr, {w / 2 - 4, h * 0.3, w / 2 - 7, 3, w / 2 + 7, 3, w / 2 + 4, h * 0.3});
        fillShaded(cr, hex(0x505050), w / 2, h * 0.2, 10, 1);
        break;
    }
    case Satellite::Flugun: {
        // The pump's rod pushes the glop out from the hub: back at rest in the first frame, out in the last.
        const double along = double(frame) / std::max(frames - 1, 1);
        const double glopY = h * (0.3 - 0.2 * along);
        cairo_rectangle(cr, w / 2 - 2.5, glopY, 5, h * 0.45 - glopY);
        fillOutlined(cr, hex(0xb0b8c0), 1);
        ball(cr, w / 2, glopY, w * (0.12 + 0.04 * along), hex(0x90e040), 1.2);
        break;
    }
    }
    circlePath(cr, w / 2, h / 2, w * 0.08);
    setColor(cr, hex(0xffffff, 0.8));
    cairo_fill(cr);
}

void drawAmmo(cairo_t* cr, double w, double h, int used, Rgb c)
{
    roundRectPath(cr, 4, 6, w - 8, h - 10, 3);
    fillShaded(cr, hex(0x607050), w / 2, h / 2, w * 0.5, 1.5);
    // The rounds left stand in a row from the left, the spent ones as dark slots after them.
    const double slot = (w - 12) / kAmmoGaugeFrames;
    for (int i = 0; i < kAmmoGaugeFrames; ++i) {
        roundRectPath(cr, 6 + i * slot, 2, slot - 1, h * 0.5, 1.5);
        fillShaded(cr, i < kAmmoGaugeFrames - used ? c : hex(0x202820), w / 2, h * 0.25, w * 0.3, 1);
    }
}

void drawUfoSaucer(cairo_t* cr, double w, double h)
{
    ellipsePath(cr, w / 2, h * 0.45, w * 0.22, h * 0.3);
    setColor(cr, hex(0xa0e0ff, 0.55));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x305070));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    ellipsePath(cr, w / 2, h * 0.62, w * 0.47, h * 0.18);
    fillShaded(cr, hex(0xa8b0c0), w / 2, h * 0.6, w * 0.45, 2);
    for (int i = 0; i < 5; ++i)
        ball(cr, w * (0.2 + i * 0.15), h * 0.64, 3, hex(i % 2 ? 0xffe040 : 0x40ff80), 0.8);
}

void drawFenceEndpoint(cairo_t* cr, double w, double h)
{
    ball(cr, w / 2, h / 2, std::min(w, h) * 0.4, hex(0x607080), 1.5);
    glow(cr, w / 2, h / 2, std::min(w, h) * 0.3, hex(0x60e0ff, 0.9), 0.3);
}

void drawChaingunBase(cairo_t* cr, double w, double h, int part)
{
    switch (part) {
    case 0:
        circlePath(cr, w / 2, h / 2, std::min(w, h) * 0.42);
        fillShaded(cr, hex(0x5a6470), w / 2, h / 2, w * 0.45, 2);
        circlePath(cr, w / 2, h / 2, std::min(w, h) * 0.2);
        fillShaded(cr, hex(0x8090a0), w / 2, h / 2, w * 0.2, 1.5);
        roundRectPath(cr, (w - kChaingunBarLength) / 2 - 1, h / 2 + kChaingunBarBeside - kChaingunBarHeight / 2.0 - 1,
                      kChaingunBarLength + 2, kChaingunBarHeight + 2, kChaingunBarHeight / 2.0);
        fillOutlined(cr, hex(0x181c20), 1);
        break;
    case 1:
        roundRectPath(cr, 0.5, 0.5, w - 1, h - 1, h / 2 - 0.5);
        fillShaded(cr, hex(0x40ff40), w / 2, h / 2, w / 2, 1);
        break;
    default:
        drawMuzzle(cr, w, h);
        break;
    }
}

void drawChaingunBarrel(cairo_t* cr, double w, double h, int frame)
{
    // The gun points along +x from its housing over the turret's hub; the dark bands of the turning barrels move
    // on a quarter of their spacing each frame.
    const double housing = w * 0.3;
    roundRectPath(cr, 2, h * 0.15, housing, h * 0.7, 4);
    fillShaded(cr, hex(0x606870), housing / 2, h / 2, housing, 1.5);
    cairo_rectangle(cr, housing, h * 0.25, w - housing - 2, h * 0.5);
    fillShaded(cr, hex(0x808890), w * 0.6, h * 0.4, w * 0.5, 1.5);
    for (int i = 0; i < 6; ++i) {
        const double x = housing + ((i * 4 + frame) % 24) * (w - housing - 4) / 24;
        cairo_rectangle(cr, x, h * 0.25, 2, h * 0.5);
        setColor(cr, hex(0x303438));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, w - 6, h * 0.2, 4, h * 0.6);
    setColor(cr, hex(0x202428));
    cairo_fill(cr);
}

void drawBarrier(cairo_t* cr, double w, double h, int frame)
{
    // One bar per barrier kind; the damage LED sprite sits on the socket in the middle.
    static const uint32_t colors[] = {0x7080a0, 0x8070a0, 0x60809a, 0xa08060, 0x909090};
    double inset = frame % 3 * 6.0;
    roundRectPath(cr, 2 + inset, h * 0.22, w - 4 - 2 * inset, h * 0.56, frame < 3 ? 5 : 12);
    fillShaded(cr, hex(colors[frame % 5]), w / 2, h / 2, w * 0.5, 2);
    for (int i = 0; i < 6; ++i) {
        cairo_rectangle(cr, 8 + inset + i * (w - 16 - 2 * inset) / 6, h * 0.3, 2, h * 0.4);
        setColor(cr, hex(0x000000, 0.25));
        cairo_fill(cr);
    }
    circlePath(cr, w / 2, h / 2, h * 0.22);
    fillOutlined(cr, hex(0x202830), 1.5);
}

void drawBarrierSphere(cairo_t* cr, double w, double h, int frame)
{
    double r = std::min(w, h) / 2 - 2;
    glow(cr, w / 2, h / 2, r + 2, hex(0x60c0ff, 0.3 + frame * 0.2));
    ball(cr, w / 2, h / 2, r * 0.6, hex(0x8090b0), 1.5);
    // Each damage stage cracks the shell further: three cracks from a point of impact, then six.
    constexpr int kCracksPerStage = 3;
    const double cx = w / 2 + r * 0.1;
    const double cy = h / 2 - r * 0.05;
    for (int i = 0; i < frame * kCracksPerStage; ++i) {
        const double a = 2 * kPi * i / (frame * kCracksPerStage) + 0.4 * frame;
        const double reach = r * (0.38 + 0.08 * (i % 2));
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a + 0.25) * reach * 0.5, cy + std::sin(a + 0.25) * reach * 0.5);
        cairo_line_to(cr, cx + std::cos(a) * reach, cy + std::sin(a) * reach);
    }
    setColor(cr, hex(0x202838));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void drawSpawner(cairo_t* cr, double w, double h, int frame)
{
    if (frame == 1) {
        drawVortex(cr, w, h, hex(0xff60ff));
        return;
    }
    for (int i = 0; i < 8; ++i) {
        double a = i * kPi / 4;
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        cairo_rotate(cr, a);
        polygonPath(cr, {w * 0.25, -4, w * 0.46, 0, w * 0.25, 4});
        fillShaded(cr, hex(0x8070a0), w * 0.35, 0, 8, 1);
        cairo_restore(cr);
    }
    circlePath(cr, w / 2, h / 2, w * 0.28);
    fillShaded(cr, hex(0x504070), w / 2, h / 2, w * 0.3, 2);
}

void drawHenterprise(cairo_t* cr, double w, double h, bool front)
{
    // The mothership, laid out on a 768 x 512 picture whose centre is the ship's origin: a wide saucer hull with
    // a chicken-head bridge on top, eight cannons and a beak-like mouth beneath; the back half holds the engines.
    const double sx = w / 768, sy = h / 512;
    auto px = [&](double x) { return w / 2 + x * sx; };
    auto py = [&](double y) { return h / 2 - y * sy; };
    if (!front) {
        for (int i = -1; i <= 1; i += 2) {
            roundRectPath(cr, px(i * 250) - 40 * sx, py(200), 80 * sx, 330 * sy, 20 * sx);
            fillShaded(cr, hex(0x8088a0), px(i * 250), py(40), 160 * sy, 2);
            glow(cr, px(i * 250), py(-120), 50 * sx, hex(0x60c0ff, 0.9), 0.3);
        }
        ellipsePath(cr, px(0), py(120), 360 * sx, 120 * sy);
        fillShaded(cr, hex(0xa0a8b8), px(0), py(120), 360 * sx, 2.5);
        return;
    }
    ellipsePath(cr, px(0), py(20), 340 * sx, 150 * sy);
    fillShaded(cr, hex(0xc0c8d8), px(0), py(50), 340 * sx, 3);
    for (int i = 0; i < 11; ++i) {
        ball(cr, px(-250 + i * 50), py(-40), 9 * sx, hex(0xffe040), 1);
    }
    ellipsePath(cr, px(0), py(-120), 345 * sx, 45 * sy);
    fillShaded(cr, hex(0x9098a8), px(0), py(-110), 345 * sx, 2);
    // Cannon barrels from beneath the hull down to their muzzles (the right side; the left mirrors it).
    const double cannonX[] = {165, 214, 263, 312}, cannonY[] = {-210, -193, -176, -160};
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 4; ++i) {
            const double x = side * cannonX[i];
            roundRectPath(cr, px(x) - 9 * sx, py(-120), 18 * sx, (-cannonY[i] - 120) * sy, 6 * sx);
            fillShaded(cr, hex(0x606878), px(x), py(-140), 20 * sy, 1.5);
            ball(cr, px(x), py(cannonY[i]), 10 * sx, hex(0xff80e0), 1.5);
        }
    }
    // The mouth: a beak from beneath the hull to the lower mouth point.
    polygonPath(cr, {px(-60), py(-130), px(60), py(-130), px(0), py(-232)});
    fillShaded(cr, hex(0xf0a030), px(0), py(-160), 70 * sy, 2);
    cairo_save(cr);
    cairo_translate(cr, px(-110), py(250));
    cairo_scale(cr, 220 * sx / w, 180 * sy / h);
    drawChickenHead(cr, w, h, 2, Headgear::Pilot);
    cairo_restore(cr);
}

void drawHenterpriseCutscene(cairo_t* cr, double w, double h, int part)
{
    switch (part) {
    case 0: drawHenterprise(cr, w, h, true); break;
    case 1: drawFeather(cr, w, h, 1); break;
    case 2: drawFlare(cr, w, h, hex(0xffe0a0), 4); break;
    default: {
        Random rng(4);
        for (int i = 0; i < 12; ++i) {
            double x = rng.uniform(6, w - 6), y = rng.uniform(6, h - 6);
            cairo_save(cr);
            cairo_translate(cr, x - 6, y - 6);
            drawChick(cr, 12, 12, ChickLook::Plain);
            cairo_restore(cr);
        }
        break;
    }
    }
}

void drawSpaceBurger(cairo_t* cr, double w, double h)
{
    drawFood(cr, w, h, 2);
    glow(cr, w / 2, h * 0.9, w * 0.2, hex(0x60c0ff, 0.8), 0.2);
}

void drawBossCave(cairo_t* cr, double w, double h)
{
    // A vase-shaped polyp lying on its side: a round belly on the right, a neck narrowing up to the left to a
    // frilled, gaping mouth, ribs running along it and glowing spots on its skin.
    const Rgb skin = hex(0x8a3a8c);
    const double bx = w * 0.64, by = h * 0.52, br = h * 0.42;
    cairo_move_to(cr, w * 0.1, h * 0.12);
    cairo_curve_to(cr, w * 0.3, h * 0.2, w * 0.36, h * 0.22, bx - br * 0.6, by - br * 0.8);
    cairo_arc(cr, bx, by, br, -kPi * 0.7, kPi * 0.62);
    cairo_curve_to(cr, w * 0.42, h * 0.82, w * 0.28, h * 0.5, w * 0.08, h * 0.42);
    cairo_close_path(cr);
    fillShaded(cr, skin, bx, by, br * 1.3, 3);
    cairo_save(cr);
    cairo_set_line_width(cr, 3);
    setColor(cr, hex(0xc070c0, 0.6));
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, w * 0.12, h * (0.27 + i * 0.035));
        cairo_curve_to(cr, w * 0.35, h * (0.3 + i * 0.06), bx - br * 0.2, by + i * br * 0.35, bx + br * 0.95,
                       by + i * br * 0.3);
        cairo_stroke(cr);
    }
    Random spots(7);
    for (int i = 0; i < 9; ++i) {
        const double a = spots.uniform(0, 2 * kPi), d = spots.uniform(0.2, 0.8) * br;
        glow(cr, bx + std::cos(a) * d, by + std::sin(a) * d, spots.uniform(5, 9), hex(0x60ffd0, 0.9), 0.35);
    }
    cairo_restore(cr);
    for (int i = 0; i < 7; ++i) {
        const double a = kPi * (0.55 + i * 0.14);
        const double fx = w * 0.09 + std::cos(a) * h * 0.17, fy = h * 0.27 + std::sin(a) * h * 0.17;
        ellipsePath(cr, fx, fy, h * 0.06, h * 0.035);
        fillShaded(cr, hex(0xe070b0), fx, fy, h * 0.06, 1.5);
    }
    ellipsePath(cr, w * 0.09, h * 0.27, h * 0.07, h * 0.15);
    fillOutlined(cr, hex(0x200818), 2);
    glow(cr, w * 0.09, h * 0.27, h * 0.08, hex(0xff60a0, 0.6), 0.1);
}

void drawBossCoop(cairo_t* cr, double w, double h)
{
    // A flying hen house with a red roof and chicken eyes in the window. The hatch in the gable (10 right of the
    // middle, 60 above it) is the door its minions burst out of.
    polygonPath(cr, {w * 0.1, h * 0.45, w / 2, h * 0.08, w * 0.9, h * 0.45});
    fillShaded(cr, hex(0xc03020), w / 2, h * 0.3, w * 0.45, 3);
    const double hatchX = w / 2 + w * 10 / 256;
    const double hatchY = h / 2 - h * 60 / 256;
    cairo_arc(cr, hatchX, hatchY, w * 0.06, kPi, 2 * kPi);
    cairo_line_to(cr, hatchX + w * 0.06, hatchY + h * 0.07);
    cairo_line_to(cr, hatchX - w * 0.06, hatchY + h * 0.07);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0x281008), 2);
    cairo_rectangle(cr, w * 0.18, h * 0.45, w * 0.64, h * 0.45);
    fillShaded(cr, hex(0xc09060), w / 2, h * 0.65, w * 0.45, 3);
    setColor(cr, hex(0x805030, 0.6));
    cairo_set_line_width(cr, 2);
    for (int i = 1; i < 6; ++i) {
        cairo_move_to(cr, w * 0.18, h * (0.45 + i * 0.075));
        cairo_line_to(cr, w * 0.82, h * (0.45 + i * 0.075));
    }
    cairo_stroke(cr);
    circlePath(cr, w / 2, h * 0.6, w * 0.14);
    fillOutlined(cr, hex(0x201810), 2);
    eye(cr, w / 2 - w * 0.05, h * 0.6, w * 0.04, 0, 0);
    eye(cr, w / 2 + w * 0.05, h * 0.6, w * 0.04, 0, 0);
}

void drawCrabPart(cairo_t* cr, double w, double h, int part)
{
    // Frame 0 the shell; frames 1 to 4 the glass panes of its dome, each drawn where it sits on the shell (all
    // frames share the shell's size and centre); frames 5 to 8 the same panes cracked.
    Rgb shell = hex(0xe05030);
    if (part == 0) {
        ellipsePath(cr, w / 2, h * 0.55, w * 0.46, h * 0.4);
        fillShaded(cr, shell, w / 2, h / 2, w * 0.46, 3);
        for (int i = -1; i <= 1; i += 2) {
            cairo_set_line_width(cr, 3);
            setColor(cr, shade(shell, 0.5));
            cairo_move_to(cr, w / 2 + i * w * 0.12, h * 0.25);
            cairo_line_to(cr, w / 2 + i * w * 0.15, h * 0.08);
            cairo_stroke(cr);
            eye(cr, w / 2 + i * w * 0.15, h * 0.1, 9, 0, 0.5);
        }
        return;
    }
    // The panes from left to right across the dome for layers 1 to 4: inner left, inner right, outer left,
    // outer right.
    const int pane = (part - 1) % 4;
    const bool cracked = part > 4;
    const double left[] = {0.28, 0.5, 0.1, 0.72}, width[] = {0.22, 0.22, 0.18, 0.18};
    const double x0 = w * left[pane], x1 = x0 + w * width[pane], top = h * 0.18, bottom = h * 0.48;
    roundRectPath(cr, x0 + 1, top, x1 - x0 - 2, bottom - top, 6);
    setColor(cr, hex(0x90d0ff, cracked ? 0.25 : 0.45));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0xe0f4ff, 0.9));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_set_line_width(cr, cracked ? 1.5 : 3);
    setColor(cr, hex(0xffffff, cracked ? 0.95 : 0.6));
    if (!cracked) {
        cairo_move_to(cr, x0 + (x1 - x0) * 0.25, top + 4);
        cairo_line_to(cr, x0 + (x1 - x0) * 0.15, bottom - 6);
        cairo_stroke(cr);
        return;
    }
    // A star of cracks from a point inside the pane.
    const double cx = (x0 + x1) / 2, cy = (top + bottom) / 2;
    for (int i = 0; i < 6; ++i) {
        const double a = i * kPi / 3 + 0.4;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a) * (x1 - x0) * 0.5, cy + std::sin(a) * (bottom - top) * 0.5);
    }
    cairo_stroke(cr);
}

void drawCrabArm(cairo_t* cr, double w, double h, bool flipped)
{
    // One armoured arm segment lying along x: its joint at the centre's right (where the next segment is
    // hinged, 75 units on), its plates to the left; a left arm's plates face the other way.
    const double y = h / 2;
    roundRectPath(cr, 2, y - h * 0.28, w * 0.9, h * 0.56, h * 0.25);
    fillShaded(cr, hex(0xe05030), w * 0.4, y + (flipped ? 1 : -1) * h * 0.15, w * 0.5, 2);
    for (int i = 1; i < 4; ++i) {
        setColor(cr, hex(0x802010, 0.8));
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, w * 0.2 * i, y - h * 0.25);
        cairo_line_to(cr, w * 0.2 * i, y + h * 0.25);
        cairo_stroke(cr);
    }
    ball(cr, w * 0.9, y, h * 0.3, hex(0x909aa8), 1.5);
}

void drawCrabClaw(cairo_t* cr, double w, double h)
{
    // The claw at an arm's tip: a wrist on the left and a pincer opening towards +x, where a ball is held.
    Rgb shell = hex(0xe05030);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    for (int blade = -1; blade <= 1; blade += 2) {
        cairo_move_to(cr, -w * 0.4, 0);
        cairo_curve_to(cr, -w * 0.1, blade * h * 0.55, w * 0.3, blade * h * 0.45, w * 0.45, blade * h * 0.05);
        cairo_curve_to(cr, w * 0.2, blade * h * 0.2, -w * 0.1, blade * h * 0.15, -w * 0.4, 0);
        cairo_close_path(cr);
        fillShaded(cr, shell, 0, blade * h * 0.2, h * 0.45, 2);
    }
    circlePath(cr, -w * 0.3, 0, h * 0.2);
    fillShaded(cr, shell, -w * 0.3, 0, h * 0.2, 2);
    cairo_restore(cr);
}

// A patch of ice cubes for the ice boss's layer pictures: the alpha says how big the cube at a pixel is, full in the
// middle and smaller towards the edge (pixels the patch leaves clear get no cube).
static void iceDensity(cairo_t* cr, double x, double y, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.7, 0.9, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.55, 0.6, 0.85, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.5, 0.8, 1, 0.35);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void drawIceBossPart(cairo_t* cr, double w, double h, int part)
{
    // Tiny pictures, one texel per cube place: 0 the body (trunk and head), 1 and 2 the left and right claws (drawn
    // on the body's square so that they tilt about its middle), 3 the wing, its root on the left edge.
    switch (part) {
    case 0:
        iceDensity(cr, w / 2, h * 0.58, w * 0.36, h * 0.4);
        iceDensity(cr, w / 2, h * 0.2, w * 0.2, h * 0.18);
        break;
    case 1:
    case 2: {
        double x = part == 1 ? w * 0.2 : w * 0.8;
        iceDensity(cr, x, h * 0.82, w * 0.19, h * 0.15);
        break;
    }
    default: {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.7, 0.9, 1, 1);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.5, 0.8, 1, 0.4);
        polygonPath(cr, {w * 0.3, h * 0.35, w, 0, w, h * 0.45, w * 0.55, h * 0.95, w * 0.3, h * 0.75});
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        break;
    }
    }
}

void drawIceCube(cairo_t* cr, double w, double h, int frame)
{
    // A block of ice turning a quarter of the way round over the four frames.
    double r = std::min(w, h) * 0.34;
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, frame * kPi / 8);
    roundRectPath(cr, -r, -r, 2 * r, 2 * r, r * 0.25);
    fillShaded(cr, hex(0xb0e8ff, 0.9), -r * 0.3, -r * 0.3, r * 1.6, 1);
    polygonPath(cr, {-r * 0.75, -r * 0.75, r * 0.2, -r * 0.75, -r * 0.75, r * 0.2});
    setColor(cr, hex(0xffffff, 0.55));
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawSphereShip(cairo_t* cr, double w, double h, int frame)
{
    // The frame is the damage stage: the hull cracks more with each one, and the eye flickers.
    double r = std::min(w, h) * 0.42;
    ball(cr, w / 2, h / 2, r, hex(0x8070c0), 2);
    cairo_save(cr);
    circlePath(cr, w / 2, h / 2, r - 1);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, h * 0.3 - 3, w, 6);
    setColor(cr, hex(0x302850));
    cairo_fill(cr);
    // Cracks from the rim towards the centre: none, three, six.
    cairo_set_line_width(cr, 1.6);
    for (int i = 0; i < 3 * frame; ++i) {
        double a = 0.7 + i * 2.1, x = w / 2 + std::cos(a) * r, y = h / 2 + std::sin(a) * r;
        cairo_move_to(cr, x, y);
        for (int j = 1; j <= 3; ++j) {
            double k = 1 - j * 0.2, b = a + (j % 2 ? 0.25 : -0.2);
            cairo_line_to(cr, w / 2 + std::cos(b) * r * k, h / 2 + std::sin(b) * r * k);
        }
    }
    setColor(cr, hex(0x201830));
    cairo_stroke(cr);
    if (frame == 2) {
        circlePath(cr, w * 0.62, h * 0.66, r * 0.22);
        setColor(cr, hex(0x201830, 0.7));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    glow(cr, w / 2, h * 0.3, r * (0.3 - 0.06 * frame), hex(frame == 2 ? 0xff8040 : 0xff4040, 0.9), 0.3);
}

void drawSubmarine(cairo_t* cr, double w, double h, int frame)
{
    ellipsePath(cr, w / 2, h * 0.6, w * 0.45, h * 0.28);
    fillShaded(cr, hex(0xe0c030), w / 2, h * 0.6, w * 0.45, 2);
    roundRectPath(cr, w * 0.4, h * 0.15, w * 0.2, h * 0.3, 4);
    fillShaded(cr, hex(0xd0b020), w / 2, h * 0.3, w * 0.2, 1.5);
    for (int i = 0; i < 3; ++i) {
        circlePath(cr, w * (0.3 + i * 0.2), h * 0.6, 4);
        fillOutlined(cr, frame ? hex(0xfff080) : hex(0x80d0ff), 1.2);
    }
}

void drawFan(cairo_t* cr, double w, double h, int frame)
{
    double r = std::min(w, h) / 2 - 2;
    if (frame == 2) {  // the overlay: the grille in front of the blades
        circlePath(cr, w / 2, h / 2, r);
        setColor(cr, hex(0x404850));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 1);
        for (int i = -3; i <= 3; ++i) {
            cairo_move_to(cr, w / 2 + i * r / 4, h / 2 - std::sqrt(r * r - (i * r / 4) * (i * r / 4)));
            cairo_line_to(cr, w / 2 + i * r / 4, h / 2 + std::sqrt(r * r - (i * r / 4) * (i * r / 4)));
        }
        cairo_stroke(cr);
        return;
    }
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        cairo_rotate(cr, i * kPi / 2 + frame * kPi / 4);
        ellipsePath(cr, r * 0.5, 0, r * 0.45, r * 0.18);
        fillShaded(cr, hex(0xa0a8b0), r * 0.5, 0, r * 0.5, 1.2);
        cairo_restore(cr);
    }
    ball(cr, w / 2, h / 2, r * 0.15, hex(0x606870), 1);
}

}
