#include <algorithm>
#include <cmath>
#include <vector>

#include "Art.h"

namespace datagen {

// Calls paint at (x, y) and at the copies shifted by the tile size, so anything near an edge wraps around.
template <typename Paint>
static void wrapped(double w, double h, double x, double y, double reach, Paint paint)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            double px = x + dx * w, py = y + dy * h;
            if (px + reach >= 0 && px - reach <= w && py + reach >= 0 && py - reach <= h)
                paint(px, py);
        }
}

void drawStarfield(cairo_t* cr, double w, double h, int seed, bool hyperspace)
{
    static const uint32_t skies[] = {0x050818, 0x060a1c, 0x0a0618, 0x04101a, 0x0c0810, 0x080818};
    static const uint32_t nebulae[] = {0x4060ff, 0x4080ff, 0xa040c0, 0x30a0a0, 0xc05030, 0x6040c0};
    setColor(cr, hex(skies[seed % 6]));
    cairo_paint(cr);
    Random rng(uint32_t(seed * 977 + 13));
    // Counts are per 256 x 256 pixels, so a larger tile repeats less often at the same density.
    const double area = w * h / (256.0 * 256.0);
    for (int i = 0; i < int(5 * area); ++i) {
        double x = rng.uniform(0, w), y = rng.uniform(0, h), r = rng.uniform(40, 90);
        Rgb c = withAlpha(hex(nebulae[seed % 6]), rng.uniform(0.08, 0.2));
        wrapped(w, h, x, y, r, [&](double px, double py) { glow(cr, px, py, r, c, 0.0); });
    }
    const int stars = int((hyperspace ? 90 : 160) * area);
    for (int i = 0; i < stars; ++i) {
        double x = rng.uniform(0, w), y = rng.uniform(0, h), b = rng.uniform(0.3, 1.0);
        double r = b > 0.93 ? 2.2 : b > 0.75 ? 1.3 : 0.8;
        Rgb c = mix(hex(0xffffff), hex(rng.next() % 2 ? 0xa0c0ff : 0xffe0b0), rng.uniform(0, 0.6));
        if (hyperspace) {
            double len = rng.uniform(10, 40);
            wrapped(w, h, x, y, len, [&](double px, double py) {
                cairo_pattern_t* p = cairo_pattern_create_linear(px, py - len, px, py);
                cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0);
                cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, b);
                cairo_set_source(cr, p);
                cairo_rectangle(cr, px - r / 2, py - len, r, len);
                cairo_fill(cr);
                cairo_pattern_destroy(p);
            });
        } else {
            wrapped(w, h, x, y, r * 3, [&](double px, double py) {
                if (r > 2)
                    glow(cr, px, py, r * 3, withAlpha(c, b * 0.5), 0.1);
                circlePath(cr, px, py, r * 0.6);
                setColor(cr, withAlpha(c, b));
                cairo_fill(cr);
            });
        }
    }
}

void drawGalaxy(cairo_t* cr, double w, double h)
{
    // The spiral fills the picture's height; the picture is wider than any screen, with faint stars to the sides,
    // so the scene shows no edge beside it.
    setColor(cr, hex(0x03040c));
    cairo_paint(cr);
    Random rng(77);
    for (int i = 0; i < 2600; ++i) {
        double arm = (i % 2) * kPi, t = rng.uniform(0, 1), a = arm + t * 3.6 * kPi / 2 + rng.uniform(-0.35, 0.35);
        double d = t * h * 0.45 + rng.uniform(-8, 8);
        double x = w / 2 + d * std::cos(a), y = h / 2 + d * std::sin(a) * 0.8;
        Rgb c = mix(hex(0xfff0d0), hex(0x80a0ff), t);
        circlePath(cr, x, y, rng.uniform(0.5, 1.5));
        setColor(cr, withAlpha(c, rng.uniform(0.4, 1.0)));
        cairo_fill(cr);
    }
    for (int i = 0; i < int(w * h / 1200); ++i) {
        circlePath(cr, rng.uniform(0, w), rng.uniform(0, h), rng.uniform(0.4, 1.0));
        setColor(cr, withAlpha(mix(hex(0xffffff), hex(0x90b0ff), rng.uniform(0, 1)), rng.uniform(0.2, 0.6)));
        cairo_fill(cr);
    }
    glow(cr, w / 2, h / 2, h * 0.18, hex(0xffe0b0, 0.9), 0.1);
}

void drawTwirl(cairo_t* cr, double w, double h)
{
    drawVortex(cr, w, h, hex(0xffc040));
}

void drawWorldMap(cairo_t* cr, double w, double h)
{
    setColor(cr, hex(0x1a4a80));
    cairo_paint(cr);
    // Continents as rough outlines of longitude, latitude pairs; equirectangular, north up.
    static const std::vector<std::vector<double>> lands = {
        {-168, 66, -140, 70, -95, 72, -80, 63, -60, 55, -66, 45, -80, 30, -82, 25, -97, 20, -87, 15, -80, 8, -105, 20, -117, 32, -125, 42, -125, 50, -140, 60, -165, 60},
        {-80, 10, -60, 10, -50, 0, -35, -7, -40, -22, -58, -38, -68, -55, -72, -40, -72, -18, -80, -5},
        {-10, 36, -10, 44, -2, 50, 5, 58, 15, 68, 30, 70, 60, 70, 100, 77, 140, 72, 180, 68, 160, 60, 140, 52, 122, 40, 122, 30, 108, 20, 100, 10, 95, 16, 80, 8, 72, 20, 58, 25, 50, 30, 35, 32, 28, 40, 10, 38},
        {-17, 15, -10, 35, 10, 37, 32, 31, 43, 12, 51, 11, 40, -15, 32, -28, 20, -35, 12, -15, 9, 4, -8, 5},
        {113, -22, 122, -14, 136, -12, 145, -15, 153, -27, 145, -38, 132, -32, 115, -34},
        {-45, 60, -20, 70, -20, 80, -60, 82, -72, 76},
    };
    for (const auto& land : lands) {
        cairo_new_path(cr);
        for (size_t i = 0; i + 1 < land.size(); i += 2)
            cairo_line_to(cr, (land[i] + 180) / 360 * w, (90 - land[i + 1]) / 180 * h);
        cairo_close_path(cr);
        fillShaded(cr, hex(0x50a050), w / 2, h / 2, w, 1.5);
    }
    setColor(cr, hex(0xffffff, 0.15));
    cairo_set_line_width(cr, 1);
    for (int lon = 0; lon <= 12; ++lon) {
        cairo_move_to(cr, lon * w / 12, 0);
        cairo_line_to(cr, lon * w / 12, h);
    }
    for (int lat = 0; lat <= 6; ++lat) {
        cairo_move_to(cr, 0, lat * h / 6);
        cairo_line_to(cr, w, lat * h / 6);
    }
    cairo_stroke(cr);
}

void drawPlanet(cairo_t* cr, double w, double h, Planet planet)
{
    static const uint32_t bases[] = {0x2070e0, 0x806050, 0x8090b0, 0x3080d0};
    double r = std::min(w, h) / 2 - 2;
    Rgb base = hex(bases[int(planet)]);
    glow(cr, w / 2, h / 2, r + 2, withAlpha(shade(base, 1.4), 0.5), 0.9);
    circlePath(cr, w / 2, h / 2, r);
    fillShaded(cr, base, w / 2, h / 2, r, 0);
    cairo_save(cr);
    circlePath(cr, w / 2, h / 2, r);
    cairo_clip(cr);
    Random rng(uint32_t(int(planet) + 40));
    for (int i = 0; i < 9; ++i) {
        double x = w / 2 + rng.uniform(-r, r), y = h / 2 + rng.uniform(-r, r), s = rng.uniform(0.15, 0.35) * r;
        switch (planet) {
        case Planet::Water: ellipsePath(cr, x, y, s, s * 0.4); setColor(cr, hex(0xffffff, 0.35)); break;
        case Planet::Cave: circlePath(cr, x, y, s * 0.5); setColor(cr, hex(0x403028, 0.6)); break;
        case Planet::Storm: ellipsePath(cr, x, y, s * 1.6, s * 0.3); setColor(cr, hex(0xe0e8ff, 0.5)); break;
        case Planet::Earth: ellipsePath(cr, x, y, s, s * 0.7); setColor(cr, hex(0x40a040, 0.9)); break;
        }
        cairo_fill(cr);
    }
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2 - r * 0.4, h / 2 - r * 0.4, r * 0.2, w / 2, h / 2, r * 1.1);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.15);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.6);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void drawSun(cairo_t* cr, double w, double h)
{
    double r = std::min(w, h) / 2;
    glow(cr, w / 2, h / 2, r, hex(0xffa020, 0.7), 0.35);
    ball(cr, w / 2, h / 2, r * 0.4, hex(0xffd040), 0);
}

void drawHenterpriseCloseUp(cairo_t* cr, double w, double h)
{
    // Wider and taller than any screen, so the story's pan across it never shows an edge; the battleship keeps
    // the shape it has everywhere else (about twice as wide as tall) in the middle.
    drawStarfield(cr, w, h, 2, false);
    const double shipH = h * 0.9, shipW = std::min(w * 0.8, shipH * 1.8);
    cairo_save(cr);
    cairo_translate(cr, (w - shipW) / 2, (h - shipH) / 2);
    drawHenterprise(cr, shipW, shipH, true);
    cairo_restore(cr);
}

void drawCrystal(cairo_t* cr, double w, double h, int index)
{
    // A spike lying along +x from its base at the left edge; the whole one ends in a point, the broken ones
    // (index above 0) in a jagged break. Pale, so that the game's tint gives it its colour.
    const Rgb c = hex(0xe8f4ff, 0.95);
    const double mid = h / 2;
    const double base = h * 0.42;
    // Half thickness at x, tapering from the base towards a tip one frame-width beyond the widest frame.
    const double full = w + (index == 0 ? 0.0 : w * 0.25);
    auto half = [&](double x) { return base * (1.0 - 0.85 * x / full); };
    glow(cr, w * 0.3, mid, base * 1.2, withAlpha(c, 0.25));
    cairo_new_path(cr);
    cairo_move_to(cr, 2, mid - base);
    cairo_line_to(cr, w * 0.35, mid - half(w * 0.35) - 4);
    cairo_line_to(cr, w * 0.7, mid - half(w * 0.7));
    if (index == 0) {
        cairo_line_to(cr, w - 2, mid);
    } else {
        Random rng(uint32_t(index * 7 + 3));
        const double top = half(w);
        for (int i = 0; i <= 4; ++i) {
            const double y = mid - top + 2 * top * i / 4;
            cairo_line_to(cr, w - 2 - (i % 2) * rng.uniform(6, 14), y);
        }
    }
    cairo_line_to(cr, w * 0.7, mid + half(w * 0.7));
    cairo_line_to(cr, w * 0.35, mid + half(w * 0.35) + 3);
    cairo_line_to(cr, 2, mid + base);
    cairo_close_path(cr);
    fillShaded(cr, c, w * 0.3, mid - base * 0.4, w * 0.6, 2.0);
    // The facets: a bright ridge along the upper third and a darker lower face.
    polygonPath(cr, {4, mid - base * 0.4, w * 0.7, mid - half(w * 0.7) * 0.4, w * 0.7, mid - half(w * 0.7) * 0.1, 4,
                     mid - base * 0.1});
    setColor(cr, hex(0xffffff, 0.45));
    cairo_fill(cr);
    polygonPath(cr, {4, mid + base * 0.3, w * 0.7, mid + half(w * 0.7) * 0.3, w * 0.7, mid + half(w * 0.7) * 0.8, 4,
                     mid + base * 0.8});
    setColor(cr, hex(0x6080a0, 0.3));
    cairo_fill(cr);
}

void drawIceRock(cairo_t* cr, double w, double h, int index)
{
    Random rng(uint32_t(index * 5 + 2));
    double r = std::min(w, h) / 2 - 3;
    cairo_new_path(cr);
    for (int i = 0; i < 9; ++i) {
        double a = i * 2 * kPi / 9, d = r * rng.uniform(0.7, 1.0) * (0.6 + index * 0.1);
        cairo_line_to(cr, w / 2 + d * std::cos(a), h / 2 + d * std::sin(a));
    }
    cairo_close_path(cr);
    fillShaded(cr, hex(0xb8e4ff), w / 2, h / 2, r, 2);
}

void drawRock(cairo_t* cr, double w, double h, Rgb c)
{
    Random rng(17);
    cairo_new_path(cr);
    for (int i = 0; i < 14; ++i) {
        double a = i * 2 * kPi / 14, d = rng.uniform(0.8, 1.0);
        cairo_line_to(cr, w / 2 + d * (w / 2 - 3) * std::cos(a), h / 2 + d * (h / 2 - 3) * std::sin(a));
    }
    cairo_close_path(cr);
    fillShaded(cr, c, w / 2, h / 2, std::max(w, h) / 2, 2.5);
    for (int i = 0; i < 6; ++i) {
        circlePath(cr, w / 2 + rng.uniform(-w * 0.3, w * 0.3), h / 2 + rng.uniform(-h * 0.3, h * 0.3), rng.uniform(3, 8));
        setColor(cr, withAlpha(shade(c, 0.7), 0.7));
        cairo_fill(cr);
    }
}

void drawRockTrim(cairo_t* cr, double w, double h)
{
    cairo_move_to(cr, 0, h);
    Random rng(8);
    for (int i = 0; i <= 16; ++i)
        cairo_line_to(cr, i * w / 16, h * rng.uniform(0.2, 0.6));
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    fillShaded(cr, hex(0x40a070), w / 2, h, w / 2, 1.5);
}

void drawCaustics(cairo_t* cr, double w, double h)
{
    Random rng(31);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 40; ++i) {
        double x = rng.uniform(0, w), y = rng.uniform(0, h), r = rng.uniform(12, 30);
        double from = rng.uniform(0, kPi), to = rng.uniform(kPi, 2 * kPi);
        wrapped(w, h, x, y, r, [&](double px, double py) {
            cairo_new_path(cr);
            cairo_arc(cr, px, py, r, from, to);
            setColor(cr, hex(0xc0f0ff, 0.45));
            cairo_stroke(cr);
        });
    }
}

void drawStormClouds(cairo_t* cr, double w, double h)
{
    Random rng(12);
    for (int i = 0; i < 24; ++i) {
        double x = rng.uniform(0, w), y = rng.uniform(h * 0.3, h), r = rng.uniform(20, 40);
        wrapped(w, 100000, x, y, r, [&](double px, double py) { glow(cr, px, py, r, hex(0x505870, 0.8), 0.4); });
    }
}

}

namespace datagen {

// A seamless tile: a base colour under scattered soft patches, each kind of patch a count, a range of radii, a
// colour and a range of opacity.
struct Patches {
    int count;
    double smallest, largest;
    uint32_t rgb;
    double alphaLow, alphaHigh;
};

static void drawPatchedTile(cairo_t* cr, double w, double h, uint32_t base, uint32_t seed,
                            std::initializer_list<Patches> kinds)
{
    setColor(cr, hex(base));
    cairo_paint(cr);
    Random rng(seed);
    for (const Patches& kind : kinds)
        for (int i = 0; i < kind.count; ++i) {
            const double x = rng.uniform(0, w), y = rng.uniform(0, h);
            const double r = rng.uniform(kind.smallest, kind.largest);
            const Rgb tone = hex(kind.rgb, rng.uniform(kind.alphaLow, kind.alphaHigh));
            wrapped(w, h, x, y, r, [&](double px, double py) { glow(cr, px, py, r, tone, 0.0); });
        }
}

void drawStormSky(cairo_t* cr, double w, double h)
{
    // Heavy cloud over the whole view: paler billows and dark masses, to tile behind the storm.
    drawPatchedTile(cr, w, h, 0x1c2230, 4711,
                    {{40, 60, 170, 0x48546c, 0.25, 0.55},
                     {30, 40, 120, 0x0c1018, 0.3, 0.6},
                     {24, 30, 90, 0x8490a8, 0.15, 0.35}});
}

void drawWaterDepth(cairo_t* cr, double w, double h)
{
    // Open water: a deep blue with lighter and darker drifts and small glints, to tile behind the level.
    drawPatchedTile(cr, w, h, 0x0e4a7c, 1234,
                    {{36, 60, 160, 0x3a8cc0, 0.2, 0.45},
                     {24, 50, 140, 0x062a4c, 0.25, 0.5},
                     {40, 8, 24, 0xa0e0ff, 0.1, 0.3}});
}

void drawCloudMass(cairo_t* cr, double w, double h)
{
    // One cloud that fades out well inside its frame, so a turned or overlapping copy shows no edge.
    Random rng(99);
    for (int i = 0; i < 30; ++i) {
        const double a = rng.uniform(0, 2 * kPi), d = std::sqrt(rng.uniform(0, 1));
        const double r = rng.uniform(0.12, 0.22) * h;
        const double x = w / 2 + std::cos(a) * d * (w / 2 - r - 2), y = h / 2 + std::sin(a) * d * (h / 2 - r - 2);
        glow(cr, x, y, r, mix(hex(0x586078, 0.7), hex(0x9aa4bc, 0.7), rng.uniform(0, 1)), 0.3);
    }
}

void drawEarthDescent(cairo_t* cr, double w, double h)
{
    // From the top down: the black of space, the blue of the upper air, a band of cloud, and the land far below.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    const std::pair<double, uint32_t> stops[] = {{0.0, 0x02040c}, {0.18, 0x081840}, {0.4, 0x2a64b4}, {0.58, 0x78aee0},
                                                 {0.7, 0xb8d4ec}, {0.8, 0x5a8a5c},  {1.0, 0x2c4c2e}};
    for (const auto& [at, rgb] : stops) {
        const Rgb c = hex(rgb);
        cairo_pattern_add_color_stop_rgb(p, at, c.r, c.g, c.b);
    }
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    Random rng(2024);
    for (int i = 0; i < 60; ++i) {  // stars in the dark top
        const double y = rng.uniform(0, h * 0.2);
        circlePath(cr, rng.uniform(0, w), y, rng.uniform(0.4, 1.0));
        setColor(cr, hex(0xffffff, rng.uniform(0.3, 0.9) * (1 - y / (h * 0.2))));
        cairo_fill(cr);
    }
    for (int i = 0; i < 50; ++i) {  // the cloud band, wrapping sideways so a stretched picture has no seam
        const double x = rng.uniform(0, w), y = rng.uniform(h * 0.6, h * 0.74), r = rng.uniform(14, 40);
        const Rgb tone = hex(0xffffff, rng.uniform(0.3, 0.7));
        for (int dx = -1; dx <= 1; ++dx)
            glow(cr, x + dx * w, y, r, tone, 0.2);
    }
    for (int i = 0; i < 40; ++i) {  // fields, lakes and forests below
        const double x = rng.uniform(0, w), y = rng.uniform(h * 0.8, h), r = rng.uniform(8, 30);
        const Rgb tone = withAlpha(hex(rng.next() % 3 == 0 ? 0x3a6ab0
                                       : rng.next() % 2    ? 0x86a04c
                                                           : 0x24482a),
                                   rng.uniform(0.3, 0.6));
        for (int dx = -1; dx <= 1; ++dx)
            glow(cr, x + dx * w, y, r, tone, 0.3);
    }
}

}  // namespace datagen
