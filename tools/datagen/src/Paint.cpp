/*
 * Colour arithmetic, path builders and fill styles on a cairo context, plus a small random
 * generator. The path builders only append to the current path; a fill or stroke must follow to
 * make it visible. The two outlined fills use the path twice and then clear it, and ball, glow,
 * eye and label are complete drawings made from these steps.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>

namespace datagen {

Rgb hex(uint32_t rgb, double alpha)
{
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

Rgb shade(Rgb c, double factor)
{
    if (factor <= 1.0)
        return {c.r * factor, c.g * factor, c.b * factor, c.a};
    // Lightening moves each channel part of the way to 1: factor 1.35 turns 0.2 into 0.2 + 0.8 *
    // 0.35 = 0.48. From factor 2 on the result is white.
    double t = std::min(1.0, factor - 1.0);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Rgb withAlpha(Rgb c, double alpha)
{
    c.a = alpha;
    return c;
}

// Alpha is interpolated as well, and t is not clamped, so values outside 0 to 1 extrapolate.
Rgb mix(Rgb a, Rgb b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void setColor(cairo_t* cr, Rgb c)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void circlePath(cairo_t* cr, double x, double y, double r)
{
    // Without a new sub-path cairo would draw a line from the current point to the start of the
    // arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double x, double y, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    // The path survives the restore while the scaling does not, so a later stroke has an even
    // width. Both radii must be non-zero, as cairo rejects a scale of 0.
    cairo_restore(cr);
}

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Keeps opposite corners from overlapping: 10 by 4 with radius 3 is drawn with radius 2.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double x, double y, double outer, double inner, int points, double turn)
{
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Outer and inner corners alternate, and y grows downward, so -kPi / 2 puts the first tip
        // at the top. Five points give ten corners, 36 degrees apart.
        double a = turn - kPi / 2 + i * kPi / points;
        double r = i % 2 ? inner : outer;
        cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void polygonPath(cairo_t* cr, std::initializer_list<double> xy)
{
    cairo_new_sub_path(cr);
    // Values are read in pairs; an odd one at the end is ignored.
    for (auto it = xy.begin(); it != xy.end() && it + 1 != xy.end(); it += 2)
        cairo_line_to(cr, *it, *(it + 1));
    cairo_close_path(cr);
}

void fillShaded(cairo_t* cr, Rgb base, double x, double y, double r, double outline)
{
    // The small inner circle sits up and to the left of the centre, which places the light there;
    // the outer one exceeds r, so the darkest tone lies just beyond the rim.
    cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.35, y - r * 0.4, r * 0.05, x, y, r * 1.1);
    Rgb light = shade(base, 1.35), dark = shade(base, 0.62);
    cairo_pattern_add_color_stop_rgba(p, 0, light.r, light.g, light.b, base.a);
    cairo_pattern_add_color_stop_rgba(p, 0.55, base.r, base.g, base.b, base.a);
    cairo_pattern_add_color_stop_rgba(p, 1, dark.r, dark.g, dark.b, base.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    if (outline > 0) {
        setColor(cr, withAlpha(shade(base, 0.3), base.a));
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    // Without an outline the preserved path would still be there and join the next shape.
    cairo_new_path(cr);
}

void fillOutlined(cairo_t* cr, Rgb fill, double outline)
{
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    if (outline > 0) {
        setColor(cr, withAlpha(shade(fill, 0.3), fill.a));
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
}

void ball(cairo_t* cr, double x, double y, double r, Rgb base, double outline)
{
    // A stroke straddles its path, so the radius shrinks by half the outline: r 10 with outline 2
    // strokes from 8 to 10.
    circlePath(cr, x, y, r - outline / 2);
    fillShaded(cr, base, x, y, r, outline);
    ellipsePath(cr, x - r * 0.32, y - r * 0.42, r * 0.28, r * 0.16);
    setColor(cr, {1, 1, 1, 0.55 * base.a});
    cairo_fill(cr);
}

void glow(cairo_t* cr, double x, double y, double r, Rgb c, double core)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, std::min(1.0, c.r + 0.5), std::min(1.0, c.g + 0.5), std::min(1.0, c.b + 0.5), c.a);
    // The floor of 0.05 keeps this stop apart from the one at the centre. With core 0 the stops
    // lie at 0, 0.05, 0.43 and 1; with core 0.5 at 0, 0.5, 0.7 and 1.
    cairo_pattern_add_color_stop_rgba(p, std::max(0.05, core), c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, std::max(0.05, core) + (1 - std::max(0.05, core)) * 0.4, c.r, c.g, c.b, c.a * 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    circlePath(cr, x, y, r);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void eye(cairo_t* cr, double x, double y, double r, double dx, double dy)
{
    circlePath(cr, x, y, r);
    fillOutlined(cr, hex(0xffffff), std::max(1.0, r * 0.18));
    double len = std::hypot(dx, dy);
    // Only the direction counts, not its length: (3, 4) with r 10 moves the pupil by (2.1, 2.8). A
    // zero vector leaves it centred and avoids dividing by zero.
    double px = len > 0 ? dx / len * r * 0.35 : 0, py = len > 0 ? dy / len * r * 0.35 : 0;
    circlePath(cr, x + px, y + py, r * 0.5);
    setColor(cr, hex(0x111111));
    cairo_fill(cr);
    circlePath(cr, x + px - r * 0.18, y + py - r * 0.2, r * 0.16);
    setColor(cr, hex(0xffffff));
    cairo_fill(cr);
}

void label(cairo_t* cr, const char* text, double x, double y, double size, Rgb c)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    // Centres the inked box, not the advance: with width 20 and bearing 1 at x 100, the text
    // starts at 89 and its ink spans 90 to 110.
    cairo_move_to(cr, x - e.width / 2 - e.x_bearing, y - e.height / 2 - e.y_bearing);
    setColor(cr, c);
    cairo_show_text(cr, text);
    cairo_new_path(cr);
}

// A xorshift step. The same seed repeats the same sequence, so an added or dropped call shifts
// every later number.
uint32_t Random::next()
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

double Random::uniform(double lo, double hi)
{
    // The upper bound is excluded, as the remainder reaches 1000002 at most.
    return lo + (hi - lo) * (next() % 1000003) / 1000003.0;
}

}
