/*
 * Paints small effect pictures, such as rings, glows, beams, bullets and scraps, into a cairo
 * context that the caller supplies. Each function works on its own within a frame of w by h units
 * and shares nothing with the others but the context; drawSpark alone builds on another,
 * drawStreak. Shapes are layered from back to front, usually a coloured glow or gradient first and
 * a white core last, so the order of calls decides what stays visible. Sizes are mostly fractions
 * of half the shorter side, which keeps the proportions at other resolutions. Irregular shapes
 * take their random numbers from fixed seeds or seeds made from the arguments, never from a clock.
 */
#include <algorithm>
#include <cmath>

#include "Art.h"

namespace datagen {

void drawRing(cairo_t* cr, double w, double h, Rgb c, double thickness)
{
    // The thickness is a fraction of the diameter, with a floor of 1.5 units so that thin rings
    // stay visible on small frames.
    double r = std::min(w, h) / 2, t = std::max(1.5, r * 2 * thickness);
    cairo_set_line_width(cr, t);
    setColor(cr, c);
    // A stroke spreads half its width to each side of the path, so the radius is pulled in by t /
    // 2 plus one unit of margin. In a 64 by 64 frame with thickness 0.1, t is 6.4 and the path
    // radius 27.8, so the ring covers 24.6 to 31.
    circlePath(cr, w / 2, h / 2, r - t / 2 - 1);
    cairo_stroke(cr);
}

void drawRingBand(cairo_t* cr, double w, double h)
{
    // A band that a mesh bends into a ring: across the height it glows from clear edges to a white core, along the
    // width it brightens and dims twice, and both ends match so the copies around the ring join without a seam.
    // Each column of the picture is filled once, edge to edge with the next: overlapping columns would add up to
    // streaks that the wide open ring stretches across the view.
    const int columns = static_cast<int>(std::lround(w));
    for (int i = 0; i < columns; ++i) {
        // The cosine runs through two full periods over the width and keeps the pulse between 0.5
        // and 1. Sampling at column centres makes the first and last columns equally bright, as
        // they lie equally far from the seam.
        const double pulse = 0.75 + 0.25 * std::cos(4 * kPi * (i + 0.5) / columns);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.3, 1, 1, 1, 0.35 * pulse);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, pulse);
        cairo_pattern_add_color_stop_rgba(p, 0.7, 1, 1, 1, 0.35 * pulse);
        cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, 0);
        cairo_set_source(cr, p);
        cairo_rectangle(cr, i, 0, 1, h);
        cairo_fill(cr);
        // This gives up only the reference from the create call. The context holds its own
        // reference for as long as the pattern is its source, so destroying it here is correct,
        // and leaving it out would leak one pattern per column.
        cairo_pattern_destroy(p);
    }
}

// The rim is a fraction of the height and has to stay below 0.5, or the two coloured stops would
// meet or trade places around the white core. With 0.2, full colour sits at 0.2 and 0.8 of the
// height. The alpha of c scales the colour and the core alike.
void drawBurstBand(cairo_t* cr, double w, double h, Rgb c, double rim)
{
    // A band that a mesh bends into an expanding ring, its height running from the inner edge to the outer: clear
    // at both edges, `rim` of the height fading in to the colour, a white core along the middle; the same all along
    // its width, so the copies round the ring join into one ring.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0.0, c.r, c.g, c.b, 0);
    cairo_pattern_add_color_stop_rgba(p, rim, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, c.a);
    cairo_pattern_add_color_stop_rgba(p, 1 - rim, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 1.0, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// The ring comes from the gradient alone, without a path. For r = 50 it is clear out to 27.5,
// reaches full colour at 40 and white at 43, and is clear again at 50.
void drawSoftRing(cairo_t* cr, double w, double h, Rgb c)
{
    double r = std::min(w, h) / 2;
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, r);
    cairo_pattern_add_color_stop_rgba(p, 0.55, c.r, c.g, c.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.8, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 0.86, 1, 1, 1, c.a);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    // Painting the whole surface is possible because cairo extends a gradient's end stops
    // outwards: the middle and the corners beyond r both take a stop with zero alpha. A last stop
    // that is not clear would fill the corners.
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

void drawBlob(cairo_t* cr, double w, double h, Rgb c)
{
    glow(cr, w / 2, h / 2, std::min(w, h) / 2, c, 0.15);
}

void drawFlare(cairo_t* cr, double w, double h, Rgb c, int rays)
{
    double r = std::min(w, h) / 2;
    glow(cr, w / 2, h / 2, r * 0.7, withAlpha(c, c.a * 0.8), 0.1);
    for (int i = 0; i < rays; ++i) {
        // The rays are spread evenly over a full turn. Four rays start at angle 0 and lie along
        // the axes; other counts are turned by 45 degrees.
        double a = i * kPi / rays * 2 + kPi / 4 * (rays == 4 ? 0 : 1);
        // Even rays are long and odd ones short. With four rays the long pair is horizontal and
        // the short pair vertical.
        double len = r * (i % 2 ? 0.6 : 0.98);
        // Translation and rotation add up in the context, so each ray needs its own save and
        // restore; otherwise the next ray would start from the turned and shifted axes of this
        // one.
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        cairo_rotate(cr, a);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, len, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, c.a);
        cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
        // Cairo ties a pattern to the user space in force when it becomes the source, so this has
        // to come after the rotation for the fade to run along the ray.
        cairo_set_source(cr, p);
        polygonPath(cr, {0, -r * 0.08, len, 0, 0, r * 0.08});
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_restore(cr);
    }
    // Drawn last so that the white centre covers the place where the wide ends of the rays
    // overlap.
    glow(cr, w / 2, h / 2, r * 0.25, hex(0xffffff, c.a), 0.3);
}

void drawCorona(cairo_t* cr, double w, double h, int rays, Rgb c)
{
    double r = std::min(w, h) / 2;
    // The seed is the ray count, so the layout depends on that number alone. Each ray takes an
    // angle and then a length from the same sequence; an extra draw in the loop would change the
    // rays after it.
    Random rng{uint32_t(rays)};
    for (int i = 0; i < rays; ++i) {
        // The jitter of 0.1 radians each way is small against the spacing at usual counts: 12 rays
        // stand about 0.52 apart. Beyond 31 rays the spacing falls below 0.2 and neighbours can
        // change places.
        double a = i * 2 * kPi / rays + rng.uniform(-0.1, 0.1), len = r * rng.uniform(0.6, 0.98);
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        cairo_rotate(cr, a);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, len, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.9);
        cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, p);
        polygonPath(cr, {0, -r * 0.12, len, 0, 0, r * 0.12});
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_restore(cr);
    }
    glow(cr, w / 2, h / 2, r * 0.5, c, 0.2);
}

// The streak points towards +x: clear at the left, coloured for most of its length and white only
// at the right tip. The ellipse gives the outline, and the gradient makes its left half fade away
// like a tail.
void drawStreak(cairo_t* cr, double w, double h, Rgb c)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.8, c.r, c.g, c.b, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 1);
    cairo_set_source(cr, p);
    ellipsePath(cr, w / 2, h / 2, w / 2 - 1, h / 4);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void drawSpark(cairo_t* cr, double w, double h)
{
    drawStreak(cr, w, h, hex(0xffffff));
    // The glow's centre lies half a height before the right edge, so it just touches that edge. In
    // a 64 by 16 frame it is centred at x = 56 with radius 8.
    glow(cr, w - h / 2, h / 2, h / 2, hex(0xffffff), 0.35);
}

void drawTrail(cairo_t* cr, double w, double h, Rgb c)
{
    // Each of the three bands runs from clear at the tail to its full strength at the head, and narrows to a point
    // at the tail; the outer one carries the colour, the inner ones whiten towards the core.
    const struct {
        // The half width is a fraction of the frame height. The alpha here replaces the one in the
        // colour, so the alpha of c has no effect on the trail.
        double halfWidth, alpha;
        Rgb colour;
    } bands[] = {{0.4, 0.55, c}, {0.24, 0.85, mix(c, hex(0xffffff), 0.5)}, {0.1, 1.0, hex(0xffffff)}};
    for (const auto& band : bands) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, band.colour.r, band.colour.g, band.colour.b, 0);
        cairo_pattern_add_color_stop_rgba(p, 1, band.colour.r, band.colour.g, band.colour.b, band.alpha);
        cairo_set_source(cr, p);
        const double half = band.halfWidth * h;
        cairo_move_to(cr, 0, h / 2);
        // The full half width is only a control point, which the curve bends towards; at the head
        // the edge closes in to 0.6 of it. With h = 20 the outer band has half = 8 and meets the
        // right edge between 5.2 and 14.8.
        cairo_curve_to(cr, w * 0.5, h / 2 - half * 0.4, w - half, h / 2 - half, w, h / 2 - half * 0.6);
        cairo_line_to(cr, w, h / 2 + half * 0.6);
        cairo_curve_to(cr, w - half, h / 2 + half, w * 0.5, h / 2 + half * 0.4, 0, h / 2);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

// A faint layer over the whole frame with an opaque core over the middle half of its height. With
// h = 8 the core covers 2 to 6.
void drawTracer(cairo_t* cr, double w, double h, Rgb c)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.35);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    cairo_rectangle(cr, 0, h / 4, w, h / 2);
    cairo_fill(cr);
}

void drawVortex(cairo_t* cr, double w, double h, Rgb c)
{
    double r = std::min(w, h) / 2;
    glow(cr, w / 2, h / 2, r, withAlpha(c, 0.5), 0.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int arm = 0; arm < 5; ++arm) {
        // With an empty path the first cairo_line_to acts as a move, so an arm starts at its own
        // inner point and is not joined to the previous arm.
        cairo_new_path(cr);
        for (int i = 0; i <= 40; ++i) {
            // Along an arm, t goes from 0 to 1 while the angle advances by 4 radians, about 229
            // degrees, and the radius grows from 0.12 r to 0.92 r. The arms start 72 degrees
            // apart.
            double t = i / 40.0, a = arm * 2 * kPi / 5 + t * 4.0, rr = r * (0.12 + 0.8 * t);
            cairo_line_to(cr, w / 2 + rr * std::cos(a), h / 2 + rr * std::sin(a));
        }
        setColor(cr, withAlpha(shade(c, 1.3), 0.85));
        cairo_set_line_width(cr, std::max(1.5, r * 0.08));
        cairo_stroke(cr);
    }
    glow(cr, w / 2, h / 2, r * 0.3, hex(0xffffff), 0.2);
}

void drawExplosion(cairo_t* cr, double w, double h, int frame, int frames, bool smoke)
{
    // Time is taken at the middle of a frame, so it never reaches 0 or 1 and the last frame still
    // shows something. With 8 frames it runs from 0.0625 to 0.9375.
    double t = (frame + 0.5) / frames, r = std::min(w, h) / 2;
    // The seed is the same for each frame of a sequence, so the nine puffs keep their directions
    // and relative sizes while t moves them outwards and swells them. A number drawn only in some
    // frames would make the puffs jump about.
    Random rng(uint32_t(smoke ? 7 : 3));
    double fade = 1 - t;
    for (int i = 0; i < 9; ++i) {
        double a = rng.uniform(0, 2 * kPi), d = rng.uniform(0.1, 0.45) * r * (0.4 + t), pr = r * rng.uniform(0.25, 0.45) * (0.5 + t * 0.6);
        double x = w / 2 + d * std::cos(a), y = h / 2 + d * std::sin(a);
        if (smoke)
            glow(cr, x, y, pr, withAlpha(mix(hex(0x707070), hex(0x303030), t), 0.85 * fade), 0.3);
        else {
            // The two phases are each rescaled to 0 to 1 before mixing: t = 0.15 is halfway
            // through the first, t = 0.65 halfway through the second.
            Rgb c = t < 0.3 ? mix(hex(0xffffc0), hex(0xffc030), t / 0.3) : mix(hex(0xffa020), hex(0x802000), (t - 0.3) / 0.7);
            glow(cr, x, y, pr, withAlpha(c, fade), 0.35);
        }
    }
    // The flash loses its alpha evenly and reaches zero just at t = 0.4, so it ends without a
    // visible jump. With 8 frames it appears in frames 0 to 2.
    if (!smoke && t < 0.4)
        glow(cr, w / 2, h / 2, r * 0.5, withAlpha(hex(0xffffff), 1 - t / 0.4), 0.3);
}

// The beam runs along x and is built from glowing bands around the centre line. The variant only
// seeds the random numbers of the last case, where Lightning alone draws any, so the other styles
// look the same for each variant.
void drawBeam(cairo_t* cr, double w, double h, Rgb c, BeamStyle style, int variant)
{
    double cy = h / 2;
    // Paints a strip that is strongest on the centre line and clear at cy - half and cy + half. It
    // is uniform along x, so both ends match when the beam is repeated.
    auto band = [&](double half, Rgb col, double alpha) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - half, 0, cy + half);
        cairo_pattern_add_color_stop_rgba(p, 0, col.r, col.g, col.b, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.5, col.r, col.g, col.b, alpha);
        cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, 0);
        cairo_set_source(cr, p);
        cairo_rectangle(cr, 0, cy - half, w, half * 2);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    };
    switch (style) {
    case BeamStyle::Soft:
        band(h / 2, c, c.a);
        band(h / 6, hex(0xffffff), 0.9);
        break;
    case BeamStyle::Striped: {
        band(h / 2, c, c.a);
        constexpr int kStripes = 2;
        // The white core is cut into four equal sections, bright and dim in turn. The even number
        // keeps the rhythm across repeats: a copy ends dim and the next starts bright.
        for (int i = 0; i < 2 * kStripes; ++i) {
            cairo_save(cr);
            cairo_rectangle(cr, w * i / (2 * kStripes), 0, w / (2 * kStripes), h);
            // A clip can only shrink until the state is restored, so without the save and restore
            // around it the second section would already be clipped away to nothing.
            cairo_clip(cr);
            band(h / 6, hex(0xffffff), i % 2 == 0 ? 0.95 : 0.6);
            cairo_restore(cr);
        }
        break;
    }
    case BeamStyle::Hard:
        band(h / 2, c, 0.8);
        band(h / 4, shade(c, 1.5), 1);
        band(h / 8, hex(0xffffff), 1);
        break;
    case BeamStyle::Taper:
        band(h / 2, c, 0.7);
        band(h / 5, hex(0xffffff), 1);
        break;
    case BeamStyle::Noise: {
        band(h / 2, c, 0.6);
        Random rng(11);
        for (int i = 0; i < 60; ++i) {
            double x = rng.uniform(0, w), y = cy + rng.uniform(-h / 4, h / 4);
            glow(cr, x, y, rng.uniform(2, h / 4), withAlpha(shade(c, 1.4), 0.6));
            // A fainter blot one width away lets a blot near one end show at the other end too.
            // With w = 128 and h = 32, x = 4 is below the limit of 8 and gets its partner at 132,
            // while x = 125 gets one at -3. The partner draws its own radius.
            glow(cr, x + (x < h / 4 ? w : -w), y, rng.uniform(2, h / 4), withAlpha(shade(c, 1.4), 0.3));
        }
        band(h / 8, hex(0xffffff), 0.9);
        break;
    }
    case BeamStyle::Lightning:
    case BeamStyle::Helix: {
        band(h / 2, c, 0.35);
        Random rng(uint32_t(variant + 5));
        // Both ends meet the centre line so the strip tiles along its length.
        for (int strand = 0; strand < 2; ++strand) {
            cairo_new_path(cr);
            cairo_move_to(cr, 0, cy);
            int steps = 12;
            for (int i = 1; i < steps; ++i) {
                double x = w * i / steps;
                // The helix makes two turns over the width, with the second strand half a turn
                // behind, so the strands mirror each other. At i = 1 the phase is 60 degrees and
                // the offset 0.35 h * 0.866, about 0.3 h. Lightning instead draws a new height for
                // each inner point, and both strands share one sequence, so they differ.
                double y = style == BeamStyle::Helix ? cy + std::sin(x / w * 4 * kPi + strand * kPi) * h * 0.35
                                                     : cy + rng.uniform(-h * 0.4, h * 0.4);
                cairo_line_to(cr, x, y);
            }
            cairo_line_to(cr, w, cy);
            setColor(cr, withAlpha(c, 0.8));
            cairo_set_line_width(cr, 4);
            // The path is kept so that the thinner white line follows exactly the same points; the
            // plain stroke below then clears it for the next strand.
            cairo_stroke_preserve(cr);
            setColor(cr, hex(0xffffff));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
        break;
    }
    }
}

void drawBullet(cairo_t* cr, double w, double h, Rgb c, BulletShape shape)
{
    double r = std::min(w, h) / 2;
    switch (shape) {
    case BulletShape::Orb:
        glow(cr, w / 2, h / 2, r, c, 0.25);
        glow(cr, w / 2, h / 2, r * 0.45, hex(0xffffff), 0.4);
        break;
    case BulletShape::Bolt:
        glow(cr, w / 2, h / 2, r, withAlpha(c, 0.7), 0.1);
        ellipsePath(cr, w / 2, h / 2, r * 0.3, r * 0.8);
        setColor(cr, shade(c, 1.6));
        cairo_fill(cr);
        break;
    case BulletShape::Slug:
        // The slug scales with width and height separately, so it fills a frame that is not
        // square. The bright inner ellipse sits higher, from 0.07 h to 0.83 h, which leaves more
        // of the dim rim at the bottom.
        ellipsePath(cr, w / 2, h / 2, w * 0.45, h * 0.48);
        setColor(cr, withAlpha(c, 0.5));
        cairo_fill(cr);
        ellipsePath(cr, w / 2, h * 0.45, w * 0.25, h * 0.38);
        setColor(cr, shade(c, 1.6));
        cairo_fill(cr);
        break;
    case BulletShape::Diamond:
        glow(cr, w / 2, h / 2, r, withAlpha(c, 0.6), 0.1);
        polygonPath(cr, {w / 2, h * 0.1, w * 0.75, h / 2, w / 2, h * 0.9, w * 0.25, h / 2});
        fillOutlined(cr, shade(c, 1.4), 1);
        break;
    }
}

// Draws one of two separate pictures: only the soft glow if back is set, otherwise only the solid
// body with its white core.
void drawBolt(cairo_t* cr, double w, double h, Rgb c, bool back)
{
    if (back) {
        glow(cr, w / 2, h / 2, std::min(w, h) / 2, withAlpha(c, 0.7), 0.05);
        return;
    }
    ellipsePath(cr, w / 2, h / 2, w * 0.22, h * 0.42);
    setColor(cr, shade(c, 1.2));
    cairo_fill(cr);
    ellipsePath(cr, w / 2, h * 0.45, w * 0.1, h * 0.3);
    setColor(cr, hex(0xffffff));
    cairo_fill(cr);
}

// A flame along x: its base at the centre of the frame (the exhaust point, under the ship's tail) and its tip
// towards -x, behind the ship.
void drawExhaust(cairo_t* cr, double w, double h, int frame)
{
    // The length cycles through 0.75, 0.83 and 0.91 of the half width and stays below 1, so the
    // tip remains inside the frame. For w = 100 the tip lies at x = 12.5, 8.5 or 4.5.
    double base = w / 2, len = base * (0.75 + 0.08 * (frame % 3));
    cairo_pattern_t* p = cairo_pattern_create_linear(base, 0, base - len, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.25, 1, 0.85, 0.3, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 0.4, 0.1, 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.8, 0.1, 0.0, 0);
    cairo_set_source(cr, p);
    // The wobble is added to the upper and the lower control point alike, so it sways the flame
    // sideways instead of widening it. Together with the three lengths the flicker repeats after
    // six frames.
    double wobble = (frame % 2) ? 0.05 : -0.05;
    cairo_move_to(cr, base, h * 0.2);
    cairo_curve_to(cr, base - len * 0.4, h * (0.1 + wobble), base - len * 0.8, h * 0.45, base - len, h / 2);
    cairo_curve_to(cr, base - len * 0.8, h * 0.55, base - len * 0.4, h * (0.9 + wobble), base, h * 0.8);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void drawMuzzle(cairo_t* cr, double w, double h)
{
    starPath(cr, w / 2, h / 2, std::min(w, h) / 2 - 1, std::min(w, h) / 6, 7);
    setColor(cr, hex(0xffd040, 0.9));
    cairo_fill(cr);
    // The glow reaches beyond the inner corners of the star and softens them: for a frame of 48
    // its radius is 12 against 8 for the corners.
    glow(cr, w / 2, h / 2, std::min(w, h) / 4, hex(0xffffff), 0.4);
}

void drawDebris(cairo_t* cr, double w, double h, int variant, Debris kind)
{
    // The seed combines variant and kind, so the same pair gives the same scrap again. Only shapes
    // made by shard use the numbers; Screw, Nut and Eggshell look the same for each variant.
    Random rng(uint32_t(variant * 31 + int(kind) * 7 + 1));
    double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 2;
    auto shard = [&](int corners, double irregular) {
        cairo_new_path(cr);
        for (int i = 0; i < corners; ++i) {
            // Two neighbouring corners can approach each other by at most 0.6 radians, which keeps
            // them in order and the outline free of crossings up to 10 corners. An irregular value
            // of 0.35 puts the corners between 0.65 r and r from the centre.
            double a = i * 2 * kPi / corners + rng.uniform(-0.3, 0.3), d = r * rng.uniform(1 - irregular, 1);
            cairo_line_to(cr, cx + d * std::cos(a), cy + d * std::sin(a));
        }
        cairo_close_path(cr);
    };
    switch (kind) {
    case Debris::Stone:
        shard(7, 0.35);
        fillShaded(cr, hex(0x8a7a68), cx, cy, r);
        break;
    case Debris::Panel:
        shard(4, 0.4);
        fillShaded(cr, hex(0x9aa4b0), cx, cy, r);
        circlePath(cr, cx - r * 0.3, cy - r * 0.2, 1.5);
        setColor(cr, hex(0x404850));
        cairo_fill(cr);
        break;
    case Debris::Screw:
        cairo_rectangle(cr, cx - r * 0.2, cy - r * 0.2, r * 0.4, r);
        fillOutlined(cr, hex(0xb0b8c0), 1);
        // The head is drawn after the shaft because it covers the shaft's upper end: it spans cy -
        // 0.6 r to cy, while the shaft starts at cy - 0.2 r.
        ellipsePath(cr, cx, cy - r * 0.3, r * 0.6, r * 0.3);
        fillOutlined(cr, hex(0xc8d0d8), 1);
        break;
    case Debris::Nut:
        // The ratio 0.87 is close to the cosine of 30 degrees, so the inner points of the
        // six-pointed star fall almost on the straight lines between the outer ones and the
        // outline becomes a hexagon.
        starPath(cr, cx, cy, r, r * 0.87, 6);
        fillShaded(cr, hex(0xa0a8b0), cx, cy, r, 1);
        circlePath(cr, cx, cy, r * 0.4);
        setColor(cr, hex(0x303840));
        cairo_fill(cr);
        break;
    case Debris::Glass:
        shard(3, 0.2);
        setColor(cr, hex(0xc0f0ff, 0.55));
        cairo_fill_preserve(cr);
        setColor(cr, hex(0xffffff, 0.9));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        break;
    case Debris::Eggshell:
        // With y pointing down, these angles run over the top from left to right and form the
        // dome; the lines after it come back as the broken edge. The path has to be empty here,
        // since cairo_arc would join a current point to the start of the arc.
        cairo_arc(cr, cx, cy + r * 0.3, r * 0.9, kPi * 1.05, kPi * 1.95);
        cairo_line_to(cr, cx + r * 0.4, cy + r * 0.1);
        cairo_line_to(cr, cx, cy + r * 0.35);
        cairo_line_to(cr, cx - r * 0.4, cy + r * 0.1);
        cairo_close_path(cr);
        fillShaded(cr, hex(0xfff4e0), cx, cy, r, 1.5);
        break;
    case Debris::Crystal:
        shard(5, 0.5);
        fillShaded(cr, hex(0x60e0ff), cx, cy, r, 1.5);
        break;
    }
}

void drawBubble(cairo_t* cr, double w, double h, Rgb c)
{
    double r = std::min(w, h) / 2 - 1;
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.1);
    cairo_pattern_add_color_stop_rgba(p, 0.8, c.r, c.g, c.b, 0.25);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0.8);
    cairo_set_source(cr, p);
    // The outermost stop is not clear and would extend into the corners, so the gradient is filled
    // through a circle instead of painted over the whole frame.
    circlePath(cr, w / 2, h / 2, r);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    ellipsePath(cr, w / 2 - r * 0.35, h / 2 - r * 0.4, r * 0.25, r * 0.15);
    setColor(cr, hex(0xffffff, 0.85));
    cairo_fill(cr);
}

void drawGlop(cairo_t* cr, double w, double h, Rgb c)
{
    double r = std::min(w, h) / 2 - 2;
    cairo_new_path(cr);
    for (int i = 0; i < 16; ++i) {
        // Alternating between r and 0.8 r over 16 points gives eight blunt bumps.
        double a = i * 2 * kPi / 16, d = r * (i % 2 ? 0.8 : 1.0);
        cairo_line_to(cr, w / 2 + d * std::cos(a), h / 2 + d * std::sin(a));
    }
    cairo_close_path(cr);
    fillShaded(cr, c, w / 2, h / 2, r, 1.5);
    ball(cr, w / 2 + r * 0.3, h / 2 + r * 0.2, r * 0.25, shade(c, 1.3), 1);
}

void drawSnowflake(cairo_t* cr, double w, double h)
{
    double r = std::min(w, h) / 2;
    glow(cr, w / 2, h / 2, r, hex(0xa0d0ff, 0.6), 0.0);
    setColor(cr, hex(0xffffff));
    cairo_set_line_width(cr, 1.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 6; ++i) {
        double a = i * kPi / 3, x = std::cos(a), y = std::sin(a);
        cairo_move_to(cr, w / 2, h / 2);
        cairo_line_to(cr, w / 2 + x * r * 0.7, h / 2 + y * r * 0.7);
        // The two side branches leave the arm at 0.45 r and point outwards, 0.7 radians (about 40
        // degrees) to each side of it.
        double bx = w / 2 + x * r * 0.45, by = h / 2 + y * r * 0.45;
        cairo_move_to(cr, bx, by);
        cairo_line_to(cr, bx + std::cos(a + 0.7) * r * 0.2, by + std::sin(a + 0.7) * r * 0.2);
        cairo_move_to(cr, bx, by);
        cairo_line_to(cr, bx + std::cos(a - 0.7) * r * 0.2, by + std::sin(a - 0.7) * r * 0.2);
    }
    // The six arms form a single path and are stroked once, so the places where they meet at the
    // centre are not painted repeatedly.
    cairo_stroke(cr);
}

void drawLed(cairo_t* cr, double w, double h, int stage)
{
    static const uint32_t colors[] = {0x40ff40, 0xc0ff40, 0xffa020, 0xff2020};
    double r = std::min(w, h) / 2;
    // Stages beyond the table wrap around, so stage 5 uses the second colour. The stage must not
    // be negative, because the remainder would keep its sign and the index would fall before the
    // table.
    glow(cr, w / 2, h / 2, r, withAlpha(hex(colors[stage % 4]), 0.6));
    ball(cr, w / 2, h / 2, r * 0.5, hex(colors[stage % 4]), 1);
}

}
