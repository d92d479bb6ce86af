/*
 * Paints item pictures with Cairo, from keys, coins and food to eggs, bombs, artifacts and an
 * apron. The drawing functions place their shapes from the frame size w by h, and an index, frame
 * or damage number picks the variant. Shapes go down back to front, so the order of calls decides
 * what covers what. The Cairo context is the shared state: some functions wrap their changes in
 * cairo_save and cairo_restore, while others leave line caps, widths or colours set for whatever
 * is drawn next. drawArtifact builds its pictures from the static cog, spring and thunderCoil, and
 * thunderCoil itself calls spring and spark.
 */
#include <algorithm>
#include <cmath>
#include <iterator>

#include "Art.h"

namespace datagen {

void drawKey(cairo_t* cr, double w, double h, bool icon)
{
    double s = std::min(w, h);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // The key is laid out upright, ring above and teeth below. With y pointing down, this negative
    // angle turns it anticlockwise, so the ring ends up at the upper left and the teeth at the
    // lower right.
    cairo_rotate(cr, -kPi / 4);
    Rgb gold = hex(0xffc830);
    // The shaft starts at -0.1 s, below the lower edge of the ring's hole at -0.22 s + 0.08 s =
    // -0.14 s, so it never shows through the hole. The ring is painted afterwards and covers the
    // joint.
    cairo_rectangle(cr, -s * 0.05, -s * 0.1, s * 0.1, s * 0.5);
    cairo_rectangle(cr, s * 0.05, s * 0.22, s * 0.12, s * 0.07);
    cairo_rectangle(cr, s * 0.05, s * 0.32, s * 0.09, s * 0.07);
    fillShaded(cr, gold, 0, s * 0.2, s * 0.3, icon ? 1 : 1.5);
    circlePath(cr, 0, -s * 0.22, s * 0.2);
    circlePath(cr, 0, -s * 0.22, s * 0.08);
    // Both circles come from the same helper and wind the same way, so the default winding rule
    // would fill the hole. Even-odd counts two crossings there and leaves it clear.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillShaded(cr, gold, 0, -s * 0.22, s * 0.2, icon ? 1 : 1.5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_restore(cr);
}

void drawCoin(cairo_t* cr, double w, double h, int frame, int frames)
{
    // The absolute cosine repeats after half a turn, so the cycle closes when frame reaches
    // frames. With 8 frames, frame 0 gives 1, frame 2 about 0.71, and frame 4 gives 0, which the
    // next line raises to 0.12 so that the edge-on coin keeps some width.
    double r = std::min(w, h) / 2 - 2, squash = std::fabs(std::cos(frame * kPi / frames));
    squash = std::max(0.12, squash);
    ellipsePath(cr, w / 2, h / 2, r * squash, r);
    fillShaded(cr, hex(0xffc020), w / 2, h / 2, r, 1.5);
    // The star is not squashed with the coin: its outer radius stays at 0.4 r. Below this limit
    // the coin's half width, r * squash, would be less than that and the star's points could stick
    // out past the rim.
    if (squash > 0.4) {
        ellipsePath(cr, w / 2, h / 2, r * squash * 0.65, r * 0.65);
        setColor(cr, hex(0xa06000, 0.8));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        starPath(cr, w / 2, h / 2, r * 0.4, r * 0.17, 5);
        cairo_save(cr);
        setColor(cr, hex(0xfff0a0));
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void drawAtom(cairo_t* cr, double w, double h, int frame)
{
    double r = std::min(w, h) / 2 - 2;
    glow(cr, w / 2, h / 2, r, hex(0x40c0ff, 0.4));
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        // The orbits stand 60 degrees apart and turn 30 degrees a frame. The rings alone look the
        // same again after 2 frames, but the white ball at one end of each ring needs 12 frames to
        // come back to its place.
        cairo_rotate(cr, i * kPi / 3 + frame * kPi / 6);
        ellipsePath(cr, 0, 0, r * 0.9, r * 0.32);
        setColor(cr, hex(0xa0e0ff));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        ball(cr, r * 0.9, 0, r * 0.1, hex(0xffffff), 0.5);
        cairo_restore(cr);
    }
    ball(cr, w / 2, h / 2, r * 0.25, hex(0xff4060), 1);
}

void drawGiftbox(cairo_t* cr, double w, double h, int index)
{
    // The box seen from above, its ribbons crossing in the middle, where the game lays the separate bow.
    static const uint32_t boxes[] = {0xe03040, 0x3070e0, 0x30b050, 0xa040d0};
    double m = 6;
    roundRectPath(cr, m, m, w - 2 * m, h - 2 * m, 3);
    // The remainder wraps large indices, so 5 takes colour 1. A negative index would give a
    // negative remainder and read outside the table.
    fillShaded(cr, hex(boxes[index % 4]), w * 0.4, h * 0.4, w * 0.6, 2);
    cairo_rectangle(cr, w / 2 - 4, m, 8, h - 2 * m);
    fillOutlined(cr, hex(0xffe040), 1);
    cairo_rectangle(cr, m, h / 2 - 4, w - 2 * m, 8);
    fillOutlined(cr, hex(0xffe040), 1);
}

void drawGiftbow(cairo_t* cr, double w, double h)
{
    double cx = w / 2, cy = h / 2, s = std::min(w, h);
    // Each loop's centre is 0.2 s from the middle and its half width is also 0.2 s, so the two
    // just touch at the centre. The ball drawn last hides that point.
    ellipsePath(cr, cx - s * 0.2, cy, s * 0.2, s * 0.13);
    fillShaded(cr, hex(0xffe040), cx - s * 0.2, cy, s * 0.2, 1.2);
    ellipsePath(cr, cx + s * 0.2, cy, s * 0.2, s * 0.13);
    fillShaded(cr, hex(0xffe040), cx + s * 0.2, cy, s * 0.2, 1.2);
    ball(cr, cx, cy, s * 0.09, hex(0xffc020), 1);
}

void drawFood(cairo_t* cr, double w, double h, int index)
{
    double cx = w / 2, cy = h / 2, s = std::min(w, h);
    // An index outside 0 to 8, negative ones included, falls through to the apple.
    switch (index) {
    case 0:  // drumstick
        // The bone is stroked before the meat, whose ellipse covers its inner end. The round cap
        // set here stays on the context after the function returns.
        cairo_set_line_width(cr, s * 0.12);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, hex(0xfff8e8));
        cairo_move_to(cr, cx + s * 0.1, cy + s * 0.1);
        cairo_line_to(cr, cx + s * 0.35, cy + s * 0.35);
        cairo_stroke(cr);
        ellipsePath(cr, cx - s * 0.08, cy - s * 0.08, s * 0.28, s * 0.22);
        fillShaded(cr, hex(0xc87830), cx - s * 0.1, cy - s * 0.1, s * 0.3, 1.5);
        break;
    case 1:  // roast chicken
        ellipsePath(cr, cx, cy + s * 0.05, s * 0.4, s * 0.28);
        fillShaded(cr, hex(0xd08838), cx, cy, s * 0.4, 1.5);
        ball(cr, cx - s * 0.3, cy - s * 0.12, s * 0.1, hex(0xfff0e0), 1);
        ball(cr, cx + s * 0.3, cy - s * 0.12, s * 0.1, hex(0xfff0e0), 1);
        break;
    case 2:  // burger
        // With y pointing down, the angles from pi to 2 pi run over the top, giving the upper half
        // of a circle. Closing the path draws the bun's flat underside.
        cairo_arc(cr, cx, cy, s * 0.38, kPi, 2 * kPi);
        cairo_close_path(cr);
        fillShaded(cr, hex(0xe0a040), cx, cy - s * 0.1, s * 0.4, 1.5);
        // The lettuce reaches 0.4 s to either side and the patty 0.38 s, so a green edge shows.
        // The patty starts at 0.1 s, above the lettuce's lower edge at 0.12 s, and must be painted
        // later to overlap it.
        cairo_rectangle(cr, cx - s * 0.4, cy + s * 0.02, s * 0.8, s * 0.1);
        fillOutlined(cr, hex(0x60c030), 1);
        cairo_rectangle(cr, cx - s * 0.38, cy + s * 0.1, s * 0.76, s * 0.1);
        fillOutlined(cr, hex(0x703818), 1);
        roundRectPath(cr, cx - s * 0.38, cy + s * 0.2, s * 0.76, s * 0.14, 4);
        fillShaded(cr, hex(0xe0a040), cx, cy + s * 0.25, s * 0.4, 1.5);
        break;
    case 3:  // pizza slice
        polygonPath(cr, {cx, cy + s * 0.42, cx - s * 0.35, cy - s * 0.3, cx + s * 0.35, cy - s * 0.3});
        fillShaded(cr, hex(0xffd040), cx, cy, s * 0.4, 1.5);
        // The middle piece sits 0.15 s lower than its neighbours: the offsets from the centre are
        // (-0.15, -0.1), (0, 0.05) and (0.15, -0.1) times s. This follows the slice as it narrows
        // downwards.
        for (int i = 0; i < 3; ++i)
            ball(cr, cx + (i - 1) * s * 0.15, cy - s * 0.1 + (i % 2) * s * 0.15, s * 0.06, hex(0xc02020), 0.8);
        break;
    case 4:  // hot dog
        ellipsePath(cr, cx, cy, s * 0.42, s * 0.18);
        fillShaded(cr, hex(0xe0b060), cx, cy, s * 0.4, 1.5);
        // The sausage's half length of 0.45 s exceeds the bun's 0.42 s, so its ends stick out.
        ellipsePath(cr, cx, cy - s * 0.02, s * 0.45, s * 0.08);
        fillShaded(cr, hex(0xc04830), cx, cy, s * 0.4, 1.2);
        break;
    case 5:  // ice cream cone
        polygonPath(cr, {cx - s * 0.2, cy, cx + s * 0.2, cy, cx, cy + s * 0.45});
        fillShaded(cr, hex(0xd09850), cx, cy + s * 0.2, s * 0.3, 1.5);
        ball(cr, cx, cy - s * 0.12, s * 0.22, hex(0xffa0c0), 1.5);
        break;
    case 6:  // donut
        circlePath(cr, cx, cy, s * 0.4);
        circlePath(cr, cx, cy, s * 0.13);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        fillShaded(cr, hex(0xff70b0), cx, cy, s * 0.4, 1.5);
        // Nothing here saves the context, so the fill rule has to be put back by hand or it would
        // carry over into later shapes.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        break;
    case 7:  // cake slice
        polygonPath(cr, {cx - s * 0.38, cy + s * 0.3, cx + s * 0.38, cy + s * 0.3, cx + s * 0.38, cy - s * 0.1, cx - s * 0.38, cy + s * 0.05});
        fillShaded(cr, hex(0xfff0d0), cx, cy, s * 0.4, 1.5);
        ball(cr, cx + s * 0.1, cy - s * 0.2, s * 0.09, hex(0xe02030), 1);
        break;
    case 8:  // cherry pair
        cairo_set_line_width(cr, 1.5);
        setColor(cr, hex(0x306010));
        // The two stems are separate subpaths that meet at (0.05 s, -0.38 s) from the centre and
        // are stroked together. Their lower ends lie inside the cherries, which are painted
        // afterwards and hide them.
        cairo_move_to(cr, cx - s * 0.15, cy + s * 0.1);
        cairo_curve_to(cr, cx - s * 0.1, cy - s * 0.2, cx, cy - s * 0.35, cx + s * 0.05, cy - s * 0.38);
        cairo_move_to(cr, cx + s * 0.18, cy + s * 0.1);
        cairo_curve_to(cr, cx + s * 0.15, cy - s * 0.2, cx + s * 0.1, cy - s * 0.3, cx + s * 0.05, cy - s * 0.38);
        cairo_stroke(cr);
        ball(cr, cx - s * 0.15, cy + s * 0.2, s * 0.17, hex(0xd01020), 1.2);
        ball(cr, cx + s * 0.18, cy + s * 0.2, s * 0.17, hex(0xd01020), 1.2);
        break;
    default:  // apple
        ball(cr, cx, cy + s * 0.05, s * 0.38, hex(0x60c020), 1.5);
        // The stem runs from -0.45 s to -0.25 s, while the apple's top is at 0.05 s - 0.38 s =
        // -0.33 s, so the stem reaches into the fruit. Its width is fixed and does not scale with
        // the picture.
        cairo_rectangle(cr, cx - 1, cy - s * 0.45, 2.5, s * 0.2);
        setColor(cr, hex(0x603010));
        cairo_fill(cr);
        break;
    }
}

// Adds a closed egg outline made of two mirrored Bezier curves, from the top down the right side
// and back up the left. ry is the true half height, but rx only places the control points: halfway
// along a curve the reach is 0.375 * (0.95 + 1.05) = 0.75 rx, so the egg is narrower than rx
// suggests. The caller fills the path.
static void eggPath(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - ry);
    cairo_curve_to(cr, cx + rx * 0.95, cy - ry, cx + rx * 1.05, cy + ry * 0.55, cx, cy + ry);
    cairo_curve_to(cr, cx - rx * 1.05, cy + ry * 0.55, cx - rx * 0.95, cy - ry, cx, cy - ry);
    cairo_close_path(cr);
}

void drawEgg(cairo_t* cr, double w, double h, int index)
{
    // Pairs by size: (0, 1) small white and brown, (2, 3) large white and brown.
    double scale = index < 2 ? 0.7 : 0.95;
    // The same scale applies to both radii, so small and large eggs keep one shape. Index 3, for
    // example, gets 0.95 and, being odd, the brown colour.
    eggPath(cr, w / 2, h / 2, w * 0.32 * scale, h * 0.45 * scale);
    fillShaded(cr, index % 2 ? hex(0xe8c090) : hex(0xfffaf0), w / 2, h / 2, h * 0.45 * scale, 1.5);
}

void drawEggSplat(cairo_t* cr, double w, double h, int frame)
{
    // The splat widens with each frame: 0.5 at frame 0 and 1.01 at frame 3. There the farthest
    // possible point lies 0.45 * 1.01 * 1.1, just under 0.5 of the width from the centre. A frame
    // 4 could reach past the sides.
    double spread = 0.5 + frame * 0.17, cx = w / 2, cy = h * 0.6;
    Random rng(uint32_t(frame + 3));
    cairo_new_path(cr);
    // Odd points are pulled in to 0.6, which makes seven lobes. The count must stay even, or two
    // long points would meet where the outline closes. After cairo_new_path the first
    // cairo_line_to only sets the starting point.
    for (int i = 0; i < 14; ++i) {
        double a = i * 2 * kPi / 14, d = (i % 2 ? 0.6 : 1.0) * rng.uniform(0.8, 1.1);
        cairo_line_to(cr, cx + std::cos(a) * w * 0.45 * spread * d, cy + std::sin(a) * h * 0.3 * spread * d);
    }
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xfffaf0), 1.5);
    ball(cr, cx, cy, h * 0.18, hex(0xffb010), 1.5);
}

void drawEggShell(cairo_t* cr, double w, double h, int damage)
{
    eggPath(cr, w / 2, h / 2, w * 0.42, h * 0.47);
    fillShaded(cr, hex(0xfff4e0), w / 2, h / 2, h * 0.5, 2);
    setColor(cr, hex(0x604020));
    cairo_set_line_width(cr, 1.5);
    // The seed is the same for every damage value, so a higher damage draws the earlier cracks
    // again and adds two more per step. Seeding by damage would make the cracks jump about between
    // stages.
    Random rng(9);
    for (int crack = 0; crack < damage * 2; ++crack) {
        double x = w * rng.uniform(0.3, 0.7), y = h * rng.uniform(0.2, 0.7);
        cairo_move_to(cr, x, y);
        // The steps in y are positive, so a crack always runs downwards, by 8 to 28 units over its
        // four segments. These steps do not scale with the frame.
        for (int i = 0; i < 4; ++i) {
            x += rng.uniform(-6, 6);
            y += rng.uniform(2, 7);
            cairo_line_to(cr, x, y);
        }
    }
    cairo_stroke(cr);
}

void drawPopcorn(cairo_t* cr, double w, double h, int index)
{
    Random rng(uint32_t(index + 20));
    double r = std::min(w, h) / 2;
    // A blob's centre strays at most 0.4 r along each axis and its radius is 0.4 r, so it stays
    // within 0.8 r of the middle. The last one is yellow and lies on top.
    for (int i = 0; i < 5; ++i)
        ball(cr, w / 2 + rng.uniform(-r * 0.4, r * 0.4), h / 2 + rng.uniform(-r * 0.4, r * 0.4), r * 0.4,
             i == 4 ? hex(0xffd060) : hex(0xfffbe8), 1);
}

void drawCornKernel(cairo_t* cr, double w, double h, int index)
{
    double s = std::min(w, h);
    cairo_move_to(cr, w / 2, h * 0.1);
    cairo_curve_to(cr, w / 2 + s * 0.45, h * 0.2, w / 2 + s * 0.3, h * 0.85, w / 2, h * 0.9);
    // The control points mirror those of the first curve in reverse order, which keeps the kernel
    // symmetrical about w / 2.
    cairo_curve_to(cr, w / 2 - s * 0.3, h * 0.85, w / 2 - s * 0.45, h * 0.2, w / 2, h * 0.1);
    cairo_close_path(cr);
    fillShaded(cr, index ? hex(0xffffff) : hex(0xffd020), w / 2, h / 2, s * 0.45, 1.2);
}

void drawCornCob(cairo_t* cr, double w, double h)
{
    ellipsePath(cr, w / 2, h / 2, w * 0.3, h * 0.45);
    fillShaded(cr, hex(0xffd020), w / 2, h / 2, h * 0.45, 1.5);
    setColor(cr, hex(0xc09000, 0.7));
    cairo_set_line_width(cr, 0.8);
    for (int i = 1; i < 6; ++i) {
        cairo_move_to(cr, w * 0.25, h * (0.1 + i * 0.13));
        cairo_line_to(cr, w * 0.75, h * (0.1 + i * 0.13));
    }
    cairo_stroke(cr);
    // The husk leaves come after the cob and its rows so that they cover the lower part. They meet
    // at the bottom, at (0.5 w, 0.98 h).
    polygonPath(cr, {w * 0.1, h * 0.95, w * 0.3, h * 0.4, w * 0.5, h * 0.98});
    fillShaded(cr, hex(0x60b030), w * 0.3, h * 0.8, w * 0.3, 1.2);
    polygonPath(cr, {w * 0.9, h * 0.95, w * 0.7, h * 0.4, w * 0.5, h * 0.98});
    fillShaded(cr, hex(0x50a028), w * 0.7, h * 0.8, w * 0.3, 1.2);
}

void drawDropping(cairo_t* cr, double w, double h)
{
    double s = std::min(w, h);
    ellipsePath(cr, w / 2, h * 0.7, s * 0.4, s * 0.18);
    fillShaded(cr, hex(0x8a6a40), w / 2, h * 0.7, s * 0.4, 1.2);
    // The tiers are painted from the bottom up, each overlapping the one below. In a square frame
    // the lowest spans 0.52 to 0.88 of the height, this one 0.36 to 0.64 and the top one 0.23 to
    // 0.43.
    ellipsePath(cr, w / 2, h * 0.5, s * 0.28, s * 0.14);
    fillShaded(cr, hex(0x9a7a50), w / 2, h * 0.5, s * 0.3, 1.2);
    ellipsePath(cr, w / 2, h * 0.33, s * 0.15, s * 0.1);
    fillShaded(cr, hex(0xf0f0e0), w / 2, h * 0.33, s * 0.2, 1.2);
}

void drawPollen(cairo_t* cr, double w, double h)
{
    // For a smaller side of 24 the two radii are 11 and 8. At 6 both are 2 and the spikes vanish,
    // so frames need to be larger than that.
    starPath(cr, w / 2, h / 2, std::min(w, h) / 2 - 1, std::min(w, h) / 3, 10);
    fillShaded(cr, hex(0xffe040), w / 2, h / 2, w / 2, 1);
}

void drawFeather(cairo_t* cr, double w, double h, int frame)
{
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // One frame is 45 degrees, so eight frames make a full turn and frame 8 would equal frame 0.
    cairo_rotate(cr, frame * 2 * kPi / 8);
    double s = std::min(w, h) * 0.45;
    cairo_move_to(cr, 0, -s);
    cairo_curve_to(cr, s * 0.5, -s * 0.5, s * 0.4, s * 0.5, 0, s * 0.8);
    cairo_curve_to(cr, -s * 0.4, s * 0.5, -s * 0.5, -s * 0.5, 0, -s);
    fillShaded(cr, hex(0xffffff), 0, 0, s, 1.2);
    setColor(cr, hex(0xb0a090));
    cairo_set_line_width(cr, 1);
    // The shaft runs on to s while the vane ends at 0.8 s, leaving a bare quill at the bottom.
    cairo_move_to(cr, 0, -s * 0.8);
    cairo_line_to(cr, 0, s);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawFootball(cairo_t* cr, double w, double h)
{
    double r = std::min(w, h) / 2 - 1;
    ball(cr, w / 2, h / 2, r, hex(0xffffff), 1.5);
    starPath(cr, w / 2, h / 2, r * 0.35, r * 0.3, 5);
    setColor(cr, hex(0x202020));
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        double a = -kPi / 2 + i * 2 * kPi / 5;
        cairo_save(cr);
        // A rim patch is centred at 0.95 r with an outer radius of 0.3 r, so it would spill past
        // the ball without this clip. A clip can only be narrowed, hence the save and restore
        // round each patch. The dark colour set before the loop carries into each save.
        cairo_arc(cr, w / 2, h / 2, r - 1, 0, 2 * kPi);
        cairo_clip(cr);
        starPath(cr, w / 2 + std::cos(a) * r * 0.95, h / 2 + std::sin(a) * r * 0.95, r * 0.3, r * 0.25, 5, a);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void drawSafe(cairo_t* cr, double w, double h, int damage)
{
    roundRectPath(cr, 4, 4, w - 8, h - 8, 4);
    fillShaded(cr, hex(0x708090), w / 2, h / 2, w * 0.6, 2);
    circlePath(cr, w / 2, h / 2, w * 0.17);
    fillShaded(cr, hex(0xc0c8d0), w / 2, h / 2, w * 0.17, 1.5);
    cairo_set_line_width(cr, 2);
    setColor(cr, hex(0x303840));
    cairo_move_to(cr, w / 2, h / 2);
    // The pointer is 0.13 w long and so stays within the dial's radius of 0.17 w.
    cairo_line_to(cr, w / 2 + w * 0.12, h / 2 - w * 0.05);
    cairo_stroke(cr);
    setColor(cr, hex(0x202020));
    cairo_set_line_width(cr, 1.5);
    // As with the egg shell, the fixed seed keeps the earlier scratches in place while each damage
    // step adds three.
    Random rng(5);
    for (int i = 0; i < damage * 3; ++i) {
        double x = rng.uniform(6, w - 6), y = rng.uniform(6, h - 6);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.uniform(-8, 8), y + rng.uniform(-8, 8));
    }
    cairo_stroke(cr);
}

void drawBomb(cairo_t* cr, double w, double h)
{
    double r = std::min(w, h) * 0.36;
    ball(cr, w / 2, h * 0.58, r, hex(0x303040), 1.5);
    // The cap starts 3 units above the ball and is 5 high, so it sinks 2 units into it. In a 50 by
    // 50 frame the ball's top is at 11 and the cap spans 8 to 13; the fuse then starts from the
    // cap's top at 8.
    cairo_rectangle(cr, w / 2 - 3, h * 0.58 - r - 3, 6, 5);
    fillOutlined(cr, hex(0x808890), 1);
    setColor(cr, hex(0x806040));
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, w / 2, h * 0.58 - r - 3);
    cairo_curve_to(cr, w / 2 + 3, 2, w * 0.8, 4, w * 0.78, 3);
    cairo_stroke(cr);
    glow(cr, w * 0.8, 4, 4, hex(0xffc040));
}

// A toothed wheel with a hole through its hub.
static void cog(cairo_t* cr, double x, double y, double r, Rgb c)
{
    constexpr int kTeeth = 10;
    cairo_new_path(cr);
    // A tooth takes four points, 9 degrees apart: two at r for its tip and two at 0.78 r for the
    // gap, which makes 36 degrees per tooth.
    for (int i = 0; i < kTeeth * 4; ++i) {
        const double a = kPi * 2 * i / (kTeeth * 4);
        const double radius = (i % 4 < 2) ? r : r * 0.78;
        cairo_line_to(cr, x + radius * std::cos(a), y + radius * std::sin(a));
    }
    cairo_close_path(cr);
    // After closing, the current point is the wheel's first vertex. Without a new subpath the arc
    // would be joined to it by a line.
    cairo_new_sub_path(cr);
    // The hub runs against the direction of the rim, so under the winding rule the two cancel out
    // and the middle stays open.
    cairo_arc_negative(cr, x, y, r * 0.3, 0, -kPi * 2);
    fillShaded(cr, c, x, y, r, 1.5);
}

// A coil spring standing upright in (x, y, w, h): its turns drawn back half dark, front half bright.
static void spring(cairo_t* cr, double x, double y, double w, double h, int turns, Rgb c, double wire)
{
    const double step = h / turns;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, wire);
    // All the back halves are stroked before any front half, so a bright wire is never crossed by
    // a dark one. Both passes use the same end points for a turn: with h = 50 and 5 turns, turn 1
    // has its left end at 10 and its right end at 15 below the top.
    for (int pass = 0; pass < 2; ++pass) {
        setColor(cr, pass == 0 ? shade(c, 0.55) : c);
        for (int i = 0; i < turns; ++i) {
            const double top = y + i * step;
            if (pass == 0) {
                cairo_move_to(cr, x + w, top + step * 0.5);
                cairo_line_to(cr, x, top);
            } else {
                cairo_move_to(cr, x, top);
                cairo_curve_to(cr, x + w * 0.3, top + step * 0.6, x + w * 0.7, top + step * 0.6, x + w,
                               top + step * 0.5);
            }
        }
        cairo_stroke(cr);
    }
}

// A jagged spark from (x0, y0) to (x1, y1).
static void spark(cairo_t* cr, double x0, double y0, double x1, double y1, double width)
{
    static constexpr double kKinks[] = {0.0, 0.3, -0.25, 0.35, -0.2, 0.0};
    // The two ends must differ, because len is a divisor below.
    const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    cairo_new_path(cr);
    for (size_t i = 0; i < std::size(kKinks); ++i) {
        const double t = double(i) / (std::size(kKinks) - 1);
        // The offset is at right angles to the line and grows with its length: for a length of
        // 100, the second point lies a fifth of the way along and 7.5 units aside. The outer kinks
        // are zero, so the spark starts and ends exactly where asked.
        const double off = kKinks[i] * len * 0.25;
        cairo_line_to(cr, x0 + dx * t - dy / len * off, y0 + dy * t + dx / len * off);
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_line_width(cr, width * 2.5);
    setColor(cr, hex(0xffe040, 0.5));
    // The path is kept so that the thin bright core can be stroked over the wide, half-transparent
    // halo.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width);
    setColor(cr, hex(0xffffc0));
    cairo_stroke(cr);
}

// The copper coil: wire wound round a dark core, a spark leaping from its top.
static void thunderCoil(cairo_t* cr, double x, double y, double w, double h)
{
    roundRectPath(cr, x + w * 0.3, y + h * 0.2, w * 0.4, h * 0.75, w * 0.08);
    fillShaded(cr, hex(0x404850), x + w / 2, y + h * 0.5, w * 0.4, 1);
    // The wire reaches 0.12 w beyond the core on both sides. The minimum thickness matters for the
    // small coil inside the device: in a picture 64 wide that coil is 19.2 wide, and 0.07 of it
    // would be only 1.34.
    spring(cr, x + w * 0.18, y + h * 0.28, w * 0.64, h * 0.62, 5, hex(0xe08040), std::max(1.5, w * 0.07));
    spark(cr, x + w * 0.5, y + h * 0.22, x + w * 0.9, y, std::max(1.0, w * 0.05));
}

// The four artifacts: the Coral Cog, the Crystal Spring, the Thunder Coil, and the device the three make, each
// on a soft glow of its own colour.
void drawArtifact(cairo_t* cr, double w, double h, int index)
{
    static const uint32_t glows[] = {0xff8060, 0x80e0ff, 0xffb040, 0xffe080};
    glow(cr, w / 2, h / 2, w / 2, withAlpha(hex(glows[index % 4]), 0.4));
    switch (index % 4) {
    case 0: cog(cr, w / 2, h / 2, w * 0.42, hex(0xff7f50)); break;
    case 1:
        spring(cr, w * 0.25, h * 0.12, w * 0.5, h * 0.76, 5, hex(0xc8f4ff, 0.95), w * 0.08);
        starPath(cr, w * 0.68, h * 0.22, w * 0.1, w * 0.03, 4);
        setColor(cr, hex(0xffffff));
        cairo_fill(cr);
        break;
    case 2: thunderCoil(cr, w * 0.1, h * 0.06, w * 0.8, h * 0.88); break;
    default:
        // The golden housing holds the cog, the spring and the coil side by side.
        roundRectPath(cr, w * 0.04, h * 0.3, w * 0.92, h * 0.5, w * 0.08);
        fillShaded(cr, hex(0xe0b030), w / 2, h * 0.45, w * 0.5, 1.5);
        // The parts keep clear of each other across the housing: the cog takes 0.05 to 0.35 of the
        // width, the spring's box 0.41 to 0.59 and the coil's box 0.64 to 0.94. The coil's box
        // starts above the housing, so its spark leaps out of the top.
        cog(cr, w * 0.2, h * 0.55, w * 0.15, hex(0xff7f50));
        spring(cr, w * 0.41, h * 0.36, w * 0.18, h * 0.38, 4, hex(0xc8f4ff, 0.95), w * 0.04);
        thunderCoil(cr, w * 0.64, h * 0.14, w * 0.3, h * 0.6);
        break;
    }
}

void drawFryingPan(cairo_t* cr, double w, double h)
{
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, hex(0x402818));
    // The handle starts under the pan, which is painted later and hides the joint.
    cairo_move_to(cr, w * 0.6, h * 0.6);
    cairo_line_to(cr, w - 5, h - 5);
    cairo_stroke(cr);
    circlePath(cr, w * 0.4, h * 0.4, w * 0.35);
    fillShaded(cr, hex(0x505860), w * 0.4, h * 0.4, w * 0.35, 2);
    circlePath(cr, w * 0.4, h * 0.4, w * 0.27);
    setColor(cr, hex(0x202428));
    cairo_fill(cr);
}

void drawApron(cairo_t* cr, double w, double h, int frame)
{
    // The apron hangs in the lowest quarter of its tall frame: the boss draws the frame's middle well above its own,
    // and the apron lies on its belly, under the face. Its skirt sways from frame to frame.
    const double bibTop = h * 0.78, waist = h * 0.84, hem = h * 0.96;
    // The sine gives 0, 1, 0, -1, so the sway repeats every four frames, and frames 0 and 2 look
    // alike.
    const double sway = std::sin(frame * kPi / 2) * w * 0.05;
    cairo_move_to(cr, w * 0.32, bibTop);
    cairo_line_to(cr, w * 0.68, bibTop);
    cairo_line_to(cr, w * 0.7, waist);
    cairo_line_to(cr, w * 0.9 + sway, hem);
    // The hem is traced from right to left in five scallops of 0.16 w, ending at 0.1 w + sway, the
    // mirror of the corner it began from. The sway shifts both hem corners while bib and waist
    // stay put.
    for (int i = 4; i >= 0; --i) {  // a scalloped hem
        const double x = w * 0.1 + sway + w * 0.8 * i / 5;
        cairo_curve_to(cr, x + w * 0.12, hem + h * 0.015, x + w * 0.04, hem + h * 0.015, x, hem);
    }
    cairo_line_to(cr, w * 0.3, waist);
    cairo_close_path(cr);
    fillShaded(cr, hex(0xffffff), w / 2, (bibTop + hem) / 2, w * 0.5, 1.5);
    // The ties round the waist and a pocket on the skirt.
    cairo_rectangle(cr, w * 0.04, waist - h * 0.006, w * 0.92, h * 0.012);
    fillOutlined(cr, hex(0xe0e0e0), 1);
    // The pocket's middle is halfway between waist and hem, so it moves by half the sway and stays
    // in place on the slanting cloth.
    roundRectPath(cr, w * 0.38 + sway / 2, waist + h * 0.04, w * 0.24, h * 0.04, 2);
    fillOutlined(cr, hex(0xe04040), 1);
}

void drawFork(cairo_t* cr, double w, double h, int frame)
{
    // Any frame other than 0 gets the golden colour; the shape is the same.
    Rgb steel = frame ? hex(0xffe080) : hex(0xd0d8e0);
    cairo_rectangle(cr, w / 2 - 2, h * 0.45, 4, h * 0.5);
    fillShaded(cr, steel, w / 2, h * 0.7, w, 1);
    cairo_rectangle(cr, w * 0.2, h * 0.35, w * 0.6, 5);
    fillShaded(cr, steel, w / 2, h * 0.4, w, 1);
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, w * (0.22 + i * 0.24), 3, 3, h * 0.34);
        fillShaded(cr, steel, w / 2, h * 0.2, w, 1);
    }
}

}
