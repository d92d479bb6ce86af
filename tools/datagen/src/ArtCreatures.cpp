/*
 * Paints the game's chickens, chicks, bosses and cave or sea creatures with cairo, as shaded
 * shapes stacked from back to front, so the order of the calls decides what hides what. Sizes are
 * mostly fractions of the frame, with a few fixed units for outlines and small details. Small
 * helpers for beaks, combs and hurt eyes are shared, and the chicken head is reused by the puppet,
 * the freighter's pilot, the robed boss and the fortune teller. The cairo context is the state the
 * shapes share: colour, line width and cap carry over from one shape to the next, while transforms
 * and clips are kept between a save and a restore.
 */
#include <algorithm>
#include <cmath>

#include "Art.h"

namespace datagen {

namespace {
const Rgb kFeather = {1.0, 0.98, 0.94};
const Rgb kComb = {0.9, 0.12, 0.12};
const Rgb kBeak = {1.0, 0.72, 0.1};
const Rgb kChickYellow = {1.0, 0.86, 0.2};

// A triangle pointing down, since y grows downward. The tip moves three times as far as the base
// when the head turns: with s 10 and turn 1 the base runs from x - 2 to x + 8 and the tip lies at
// x + 9.
void beak(cairo_t* cr, double x, double y, double s, double turn)
{
    polygonPath(cr, {x - s * 0.5 + turn * s * 0.3, y, x + s * 0.5 + turn * s * 0.3, y, x + turn * s * 0.9, y + s * 0.8});
    fillShaded(cr, kBeak, x, y, s, 1.2);
}

// Three circles are gathered into one path and shaded together, the middle one raised by 0.15 s.
void comb(cairo_t* cr, double x, double y, double s)
{
    for (int i = -1; i <= 1; ++i)
        circlePath(cr, x + i * s * 0.35, y - (i == 0 ? s * 0.15 : 0), s * 0.3);
    fillShaded(cr, kComb, x, y, s * 0.6, 1.2);
}
}

// The eyes are placed by the same fractions for every look, so an EyesOnly frame lines up with the
// eyes of a full chick of the same size. In a frame 100 units square the centre is (50, 55) and
// the radius 38.
void drawChick(cairo_t* cr, double w, double h, ChickLook look)
{
    double cx = w / 2, cy = h * 0.55, r = std::min(w, h) * 0.38;
    if (look != ChickLook::EyesOnly) {
        Rgb body = look == ChickLook::Frozen ? hex(0xb0e8ff) : kChickYellow;
        ball(cr, cx, cy, r, body, 2);
        ellipsePath(cr, cx - r * 0.95, cy + r * 0.1, r * 0.3, r * 0.2);
        fillShaded(cr, shade(body, 0.9), cx - r, cy, r * 0.3, 1.5);
        ellipsePath(cr, cx + r * 0.95, cy + r * 0.1, r * 0.3, r * 0.2);
        fillShaded(cr, shade(body, 0.9), cx + r, cy, r * 0.3, 1.5);
        beak(cr, cx, cy + r * 0.05, r * 0.35, 0);
        // The ice goes on before the eyes, so it tints the body and the beak but leaves the eyes
        // clear. Its half side of 1.15 r still fits a square frame: at 100 units it reaches from
        // 11.3 down to 98.7.
        if (look == ChickLook::Frozen) {
            roundRectPath(cr, cx - r * 1.15, cy - r * 1.15, r * 2.3, r * 2.3, 5);
            setColor(cr, hex(0xd0f4ff, 0.35));
            cairo_fill_preserve(cr);
            setColor(cr, hex(0xffffff, 0.8));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
    }
    eye(cr, cx - r * 0.35, cy - r * 0.3, r * 0.24, 0, 0.3);
    eye(cr, cx + r * 0.35, cy - r * 0.3, r * 0.24, 0, 0.3);
    // The mask comes after the eyes because its translucent glass has to tint them; the snorkel
    // stands beside it on the right.
    if (look == ChickLook::Scuba) {
        roundRectPath(cr, cx - r * 0.75, cy - r * 0.6, r * 1.5, r * 0.6, r * 0.25);
        setColor(cr, hex(0x80d0ff, 0.45));
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x204060));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_rectangle(cr, cx + r * 0.8, cy - r * 0.9, r * 0.15, r * 0.9);
        fillOutlined(cr, hex(0xff8020), 1);
    }
}

void drawChickenHead(cairo_t* cr, double w, double h, int angle, Headgear gear)
{
    // Frames by viewing angle: 0 looking far left ... 2 front ... 4 far right.
    double turn = (angle - 2) / 2.0;
    // The turn runs from -1 at angle 0 to 1 at angle 4, and parts shift by different shares of it
    // to suggest depth: the eyes by 0.35 r, the beak by 0.5 r and the comb slightly the other way.
    // At angle 4 in a frame 100 units square, the head's centre is x 55, its radius 34 and the
    // beak's x 72.
    double cx = w / 2 + turn * w * 0.05, cy = h * 0.55, r = std::min(w, h) * 0.34;
    if (gear != Headgear::Elmo)
        comb(cr, cx - turn * r * 0.2, cy - r * 0.95, r * 0.55);
    Rgb head = gear == Headgear::Elmo ? hex(0xe02020) : kFeather;
    // Drawn after the comb, so that the head hides the comb's lower part.
    ball(cr, cx, cy, r, head, 2);
    double ex = r * 0.38;
    eye(cr, cx - ex + turn * r * 0.35, cy - r * 0.15, r * 0.28, turn, 0);
    eye(cr, cx + ex + turn * r * 0.35, cy - r * 0.15, r * 0.28, turn, 0);
    beak(cr, cx + turn * r * 0.5, cy + r * 0.18, r * 0.42, turn);
    ellipsePath(cr, cx + turn * r * 0.5, cy + r * 0.75, r * 0.12, r * 0.18);
    fillOutlined(cr, kComb, 1);
    switch (gear) {
    case Headgear::Pilot:
        // Angles grow clockwise on screen, so this arc passes over the top of the head from left
        // to right, and closing it gives the cap a straight lower edge.
        cairo_arc(cr, cx, cy - r * 0.1, r * 1.05, kPi * 1.05, kPi * 1.95);
        cairo_close_path(cr);
        fillShaded(cr, hex(0x806040), cx, cy - r * 0.5, r, 1.5);
        for (int i = -1; i <= 1; i += 2) {
            circlePath(cr, cx + i * r * 0.42 + turn * r * 0.3, cy - r * 0.62, r * 0.26);
            fillOutlined(cr, hex(0x80e0ff, 0.8), 1.5);
        }
        break;
    case Headgear::Dive:
        circlePath(cr, cx, cy, r * 1.3);
        setColor(cr, hex(0xc0f0ff, 0.3));
        cairo_fill_preserve(cr);
        setColor(cr, hex(0xb08030));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        break;
    case Headgear::Elmo:
        // The nose covers the top of the beak drawn above, whose tip still shows below it.
        ellipsePath(cr, cx + turn * r * 0.4, cy + r * 0.2, r * 0.25, r * 0.2);
        fillShaded(cr, hex(0xff8010), cx, cy, r * 0.3, 1);
        break;
    case Headgear::None:
        break;
    }
}

void drawChickenWings(cairo_t* cr, double w, double h, int frame)
{
    // Both wings, their roots just inside the sides of the body (which the game draws over them, at the same place
    // and size) and their tips well outside it, raised or lowered by the flap phase; the right wing mirrors the left.
    const double lift = (frame - 1.5) / 1.5, length = w * 0.26;
    for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        // The mirroring comes before the rotation, so both wings rise or fall together. Frames 0
        // to 3 give lifts of -1, -1/3, 1/3 and 1, and a positive angle turns the tip downward, so
        // frame 0 holds the wings highest. In a frame 100 wide the right root is at x 72 and its
        // level tip at 98, past the body's edge at 86.
        cairo_translate(cr, w / 2 + side * w * 0.22, h * 0.5);
        cairo_scale(cr, side, 1);
        cairo_rotate(cr, lift * 0.6);
        cairo_move_to(cr, 0, -h * 0.1);
        cairo_curve_to(cr, length * 0.5, -h * 0.35, length, -h * 0.2, length, h * 0.05);
        cairo_curve_to(cr, length * 0.81, 0, length * 0.875, h * 0.15, length * 0.69, h * 0.12);
        cairo_curve_to(cr, length * 0.56, h * 0.25, length * 0.375, h * 0.15, 0, h * 0.12);
        cairo_close_path(cr);
        fillShaded(cr, kFeather, length * 0.5, 0, length * 0.6, 2);
        cairo_restore(cr);
    }
}

void drawChickenBody(cairo_t* cr, double w, double h, BodyStyle style)
{
    double cx = w / 2, cy = h / 2, rx = w * 0.36, ry = h * 0.42;
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, hex(0xf09010));
    // The legs start inside the torso's outline, so the body painted next hides their upper ends.
    for (int i = -1; i <= 1; i += 2) {
        cairo_move_to(cr, cx + i * rx * 0.4, cy + ry * 0.8);
        cairo_line_to(cr, cx + i * rx * 0.45, h - 3);
    }
    cairo_stroke(cr);
    Rgb body = style == BodyStyle::Metal ? hex(0xa0a8b8) : kFeather;
    ellipsePath(cr, cx, cy, rx, ry);
    fillShaded(cr, body, cx, cy, ry, 2);
    // The clip is one unit smaller than the torso, which keeps the patterns off its outline and
    // lets the cases below use plain rectangles wider than the body. The restore at the end is
    // what lifts it.
    cairo_save(cr);
    ellipsePath(cr, cx, cy, rx - 1, ry - 1);
    cairo_clip(cr);
    switch (style) {
    case BodyStyle::Zigzag:
        setColor(cr, hex(0x30a0ff));
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, cx - rx, cy);
        // Nine points a quarter of rx apart span the full width 2 rx, alternating five units below
        // and above the middle.
        for (int i = 0; i <= 8; ++i)
            cairo_line_to(cr, cx - rx + i * rx / 4, cy + (i % 2 ? -5 : 5));
        cairo_stroke(cr);
        break;
    case BodyStyle::Underwear:
        cairo_rectangle(cr, cx - rx, cy + ry * 0.35, rx * 2, ry);
        fillOutlined(cr, hex(0xff70a0), 1.5);
        for (int i = 0; i < 4; ++i) {
            circlePath(cr, cx - rx * 0.6 + i * rx * 0.4, cy + ry * 0.6, 2.5);
            setColor(cr, hex(0xffffff));
            cairo_fill(cr);
        }
        break;
    case BodyStyle::Pilot:
        cairo_rectangle(cr, cx - rx, cy - ry * 0.2, rx * 2, ry * 1.3);
        fillOutlined(cr, hex(0x607840), 1.5);
        cairo_rectangle(cr, cx - 2, cy - ry * 0.2, 4, ry);
        setColor(cr, hex(0x404040));
        cairo_fill(cr);
        break;
    case BodyStyle::Metal:
        setColor(cr, hex(0x505868));
        for (int i = 0; i < 6; ++i) {
            // The remainder picks one of three columns and the integer division one of two rows:
            // rivet 4 sits in the middle column of the lower row, at cy + 0.4 ry.
            circlePath(cr, cx + (i % 3 - 1) * rx * 0.6, cy + (i / 3 - 0.5) * ry * 0.8, 1.8);
            cairo_fill(cr);
        }
        break;
    }
    cairo_restore(cr);
}

void drawChickenPuppet(cairo_t* cr, double w, double h, int frame)
{
    // Frame 0 hangs still looking ahead; the later frames, shown as the puppet hops, swing the head on its strings
    // and turn it to one side, then the other.
    static constexpr int kLook[] = {2, 1, 3};
    // Angles in radians, matched by index to the head angles above; 0.18 is about ten degrees. The
    // remainder by 3 makes higher frames repeat the cycle.
    static constexpr double kSwing[] = {0, -0.18, 0.18};
    const int look = kLook[frame % 3];
    const double swing = kSwing[frame % 3];
    const double knotY = h * 0.35;
    setColor(cr, hex(0xffffff, 0.6));
    cairo_set_line_width(cr, 1);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, w / 2 + i * 10, 0);
        cairo_line_to(cr, w / 2 + i * 6 + swing * 20, knotY);
    }
    cairo_stroke(cr);
    cairo_save(cr);
    // Moving the knot to the origin, turning and moving back makes the head swing about the knot
    // instead of the frame's corner. The last two calls act on the head's own coordinates first: y
    // becomes 0.85 y + 0.15 h, so its top drops to 0.15 h to leave room for the strings while its
    // bottom stays at h.
    cairo_translate(cr, w / 2, knotY);
    cairo_rotate(cr, swing);
    cairo_translate(cr, -w / 2, -knotY);
    cairo_translate(cr, 0, h * 0.15);
    cairo_scale(cr, 1, 0.85);
    drawChickenHead(cr, w, h, look, Headgear::None);
    cairo_restore(cr);
}

void drawAstronaut(cairo_t* cr, double w, double h, int part)
{
    // 0-2 body frames, 3-6 limbs, 7 backpack lamp, 8 arm.
    Rgb suit = hex(0xf4f4f4);
    // The three body frames differ in the gaze: part - 1 gives -1, 0 or 1, which moves the eyes
    // three units aside and turns them the same way. They are painted after the visor, so that
    // they show on it.
    if (part <= 2) {
        ellipsePath(cr, w / 2, h * 0.6, w * 0.3, h * 0.32);
        fillShaded(cr, suit, w / 2, h * 0.6, w * 0.35, 2);
        ball(cr, w / 2, h * 0.3, w * 0.24, suit, 2);
        circlePath(cr, w / 2, h * 0.3, w * 0.17);
        fillShaded(cr, hex(0xffd060), w / 2, h * 0.3, w * 0.17, 1);
        eye(cr, w / 2 - w * 0.06 + (part - 1) * 3, h * 0.3, w * 0.05, part - 1.0, 0);
        eye(cr, w / 2 + w * 0.06 + (part - 1) * 3, h * 0.3, w * 0.05, part - 1.0, 0);
        roundRectPath(cr, w * 0.4, h * 0.55, w * 0.2, h * 0.12, 2);
        fillOutlined(cr, hex(0x3070e0), 1);
    } else if (part == 7) {
        glow(cr, w / 2, h / 2, w / 2, hex(0xff4040, 0.8), 0.2);
    } else {
        // Every part other than 0 to 2 and 7 comes here, so limbs 3 to 6 and arm 8 share one
        // picture: a rounded sleeve with a darker, grey round end at the bottom.
        roundRectPath(cr, w * 0.3, 2, w * 0.4, h - 4, w * 0.18);
        fillShaded(cr, suit, w / 2, h / 2, h * 0.5, 1.5);
        circlePath(cr, w / 2, h - w * 0.22, w * 0.2);
        fillShaded(cr, hex(0x8090a0), w / 2, h - w * 0.2, w * 0.2, 1.2);
    }
}

void drawUfoPilot(cairo_t* cr, double w, double h, int frame)
{
    // The heads that show through a saucer's dome, high in the frame: an alien (frames 0 and 1), a chick (2 and 3)
    // and a chicken (4 and 5), each unharmed and then dazed; frame 6 is the chicken's comb, drawn over the dome.
    const double x = w / 2;
    const double y = h * 0.3;
    const double r = std::min(w, h) * 0.22;
    // The comb has to return before the head table is read, because frame 6 would give index 3 in
    // a table of three colours. Its middle circle stands 1.05 r above the head's centre and the
    // outer two 0.9 r.
    if (frame == 6) {
        for (int i = -1; i <= 1; ++i) {
            circlePath(cr, x + i * r * 0.4, y - r * (1.05 - 0.15 * std::abs(i)), r * 0.3);
            fillShaded(cr, hex(0xe02020), x, y - r, r * 0.6, 1.2);
        }
        return;
    }
    static const uint32_t heads[] = {0x80e060, 0xffe040, 0xf8f8f0};
    // Halving the frame picks the head and its remainder the mood: frame 3 is kind 1 and dazed, a
    // yellow head with crossed-out eyes.
    const int kind = frame / 2;
    const bool dazed = frame % 2 == 1;
    ball(cr, x, y, r, hex(heads[kind]), 1.5);
    if (kind == 0) {
        for (int i = -1; i <= 1; i += 2) {
            cairo_set_line_width(cr, 1.2);
            setColor(cr, hex(0x306020));
            cairo_move_to(cr, x + i * r * 0.4, y - r * 0.8);
            cairo_line_to(cr, x + i * r * 0.6, y - r * 1.4);
            cairo_stroke(cr);
            ball(cr, x + i * r * 0.6, y - r * 1.4, 2, hex(0xff60ff), 0.8);
        }
    }
    for (int i = -1; i <= 1; i += 2) {
        if (dazed) {
            setColor(cr, hex(0x202020));
            cairo_set_line_width(cr, 1.5);
            // The two passes draw the two diagonals of a cross five units wide.
            for (int d = -1; d <= 1; d += 2) {
                cairo_move_to(cr, x + i * r * 0.4 - 2.5, y - r * 0.1 - 2.5 * d);
                cairo_line_to(cr, x + i * r * 0.4 + 2.5, y - r * 0.1 + 2.5 * d);
            }
            cairo_stroke(cr);
        } else {
            eye(cr, x + i * r * 0.4, y - r * 0.1, r * 0.28, 0, 0);
        }
    }
    beak(cr, x, y + r * 0.3, r * 0.35, 0);
}

namespace {
// A squinting eye: an arc of lid over a narrowed eye, shut altogether at `shut` 1.
void painedEye(cairo_t* cr, double x, double y, double r, double shut, bool left)
{
    // The white narrows faster than the pupil shrinks: at 0.5 the white is 0.65 r high and the
    // pupil's radius is about 0.34 r. At 1 or more neither is drawn, and the folded line at the
    // end takes their place.
    if (shut < 1) {
        ellipsePath(cr, x, y, r, r * (1 - 0.7 * shut));
        fillOutlined(cr, hex(0xffffff), std::max(1.0, r * 0.18));
        circlePath(cr, x, y, r * 0.45 * (1 - 0.5 * shut));
        setColor(cr, hex(0x111111));
        cairo_fill(cr);
    }
    // The colour, width and round cap set here serve the brow and also the folded line of a shut
    // eye below.
    setColor(cr, hex(0x202020));
    cairo_set_line_width(cr, std::max(1.5, r * 0.25));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The brow slants down toward the beak: angry when calm, crumpled when hurt.
    const double tilt = (left ? 1 : -1) * r * (0.5 - 0.4 * shut);
    // For the left eye the tilt raises the outer end and lowers the end near the beak; the sign
    // flips for the right eye. It shrinks from 0.5 r when open to 0.1 r when shut.
    cairo_move_to(cr, x - r * 1.1, y - r * 1.1 - tilt);
    cairo_line_to(cr, x + r * 1.1, y - r * 1.1 + tilt);
    cairo_stroke(cr);
    if (shut >= 1) {
        cairo_move_to(cr, x - r, y - r * 0.3);
        cairo_line_to(cr, x + r * 0.2, y);
        cairo_line_to(cr, x - r, y + r * 0.3);
        cairo_stroke(cr);
    }
}

// An open beak: the upper half over a dark mouth that opens by `open` (0 shut, 1 wide).
void openBeak(cairo_t* cr, double x, double y, double s, double open)
{
    // The same values as kBeak, so a change of beak colour has to be made in both places.
    const Rgb beakColour = {1.0, 0.72, 0.1};
    // The mouth goes first and the two halves of the beak cover its edges. With `open` 0 the lower
    // half reaches from y to y + 0.55 s and hides the mouth; with 1 it starts at y + 0.45 s, and
    // the dark gap above it shows.
    polygonPath(cr, {x - s * 0.55, y, x + s * 0.55, y, x, y + s * (0.45 + 0.5 * open)});
    fillOutlined(cr, hex(0x501010), 1.5);
    polygonPath(cr, {x - s * 0.55, y, x + s * 0.55, y, x, y - s * 0.5});
    fillShaded(cr, beakColour, x, y - s * 0.2, s, 1.5);
    polygonPath(cr,
                {x - s * 0.4, y + s * 0.45 * open, x + s * 0.4, y + s * 0.45 * open, x, y + s * (0.55 + 0.5 * open)});
    fillShaded(cr, beakColour, x, y + s * 0.5 * open, s * 0.6, 1.5);
}
}  // namespace

void drawCommandoBody(cairo_t* cr, double w, double h)
{
    // A white chicken's round torso in an olive combat vest with pouches, crossed by a bandolier of shells.
    const double cx = w / 2, cy = h * 0.52, rx = w * 0.44, ry = h * 0.44;
    ellipsePath(cr, cx, cy, rx, ry);
    fillShaded(cr, kFeather, cx, cy, ry, 2.5);
    // The vest, its blotches and the pouches may overrun the torso, as the clip trims them two
    // units inside its edge.
    cairo_save(cr);
    ellipsePath(cr, cx, cy, rx - 2, ry - 2);
    cairo_clip(cr);
    cairo_rectangle(cr, cx - rx, cy - ry * 0.55, rx * 2, ry * 1.6);
    fillShaded(cr, hex(0x5a6e34), cx, cy, ry, 2);
    Random spots(31);
    for (int i = 0; i < 14; ++i) {
        ellipsePath(cr, cx + spots.uniform(-rx, rx), cy + spots.uniform(-ry * 0.4, ry), spots.uniform(5, 11),
                    spots.uniform(3, 7));
        setColor(cr, i % 2 ? hex(0x3c4a22) : hex(0x8a8450));
        cairo_fill(cr);
    }
    for (int i = -1; i <= 1; i += 2) {
        roundRectPath(cr, cx + i * rx * 0.5 - 12, cy + ry * 0.25, 24, 20, 4);
        fillShaded(cr, hex(0x4a5a2a), cx + i * rx * 0.5, cy + ry * 0.35, 14, 1.5);
    }
    // The clip is dropped before the bandolier, whose upper end lies just outside the torso's
    // ellipse.
    cairo_restore(cr);
    cairo_set_line_width(cr, 10);
    setColor(cr, hex(0x4a3018));
    cairo_move_to(cr, cx - rx * 0.75, cy - ry * 0.7);
    cairo_line_to(cr, cx + rx * 0.8, cy + ry * 0.6);
    cairo_stroke(cr);
    for (int i = 0; i < 7; ++i) {
        // Shells sit at fractions 0.12 to 0.84 of the strap. The factors 1.55 and 1.3 are the
        // strap's full run, 0.75 + 0.8 of rx and 0.7 + 0.6 of ry, so moving the strap's ends means
        // changing them too.
        const double t = 0.12 + i * 0.12;
        const double x = cx - rx * 0.75 + t * rx * 1.55, y = cy - ry * 0.7 + t * ry * 1.3;
        roundRectPath(cr, x - 3, y - 7, 6, 14, 2);
        fillShaded(cr, hex(0xe0b030), x, y, 7, 1);
    }
}

void drawCommandoHead(cairo_t* cr, double w, double h, int frame, int frames)
{
    // A white chicken's head with a red headband whose ends fly out to the side, grimacing more frame by frame:
    // frame 0 glares, the last squeezes both eyes shut and yells.
    const double hurt = frames > 1 ? double(frame) / (frames - 1) : 0;
    const double cx = w / 2, cy = h * 0.56, r = std::min(w, h) * 0.34;
    comb(cr, cx, cy - r * 0.95, r * 0.55);
    // The loose ends of the headband are painted before the head, which covers the place where
    // they join it; the band itself is clipped to the head further down.
    for (int i = 0; i < 2; ++i) {
        polygonPath(cr, {cx + r * 0.8, cy - r * 0.45, cx + r * 1.45, cy - r * (0.2 + i * 0.5), cx + r * 1.35,
                         cy - r * (0.05 + i * 0.5), cx + r * 0.8, cy - r * 0.2});
        fillShaded(cr, hex(0xd02020), cx + r, cy - r * 0.3, r * 0.5, 1.2);
    }
    ball(cr, cx, cy, r, kFeather, 2);
    cairo_save(cr);
    circlePath(cr, cx, cy, r - 1);
    cairo_clip(cr);
    cairo_rectangle(cr, cx - r, cy - r * 0.62, r * 2, r * 0.3);
    fillShaded(cr, hex(0xd02020), cx, cy - r * 0.5, r, 1.2);
    cairo_restore(cr);
    // The left eye leads and the right one follows. Halfway through, at hurt 0.5, the left is 0.75
    // shut and the right 0.25; the left is fully shut from two thirds on, the right at the last
    // frame. The limits keep both values between 0 and 1.
    painedEye(cr, cx - r * 0.38, cy - r * 0.05, r * 0.24, std::min(1.0, hurt * 1.5), true);
    painedEye(cr, cx + r * 0.38, cy - r * 0.05, r * 0.24, std::max(0.0, hurt * 1.5 - 0.5), false);
    openBeak(cr, cx, cy + r * 0.3, r * 0.45, hurt);
    ellipsePath(cr, cx, cy + r * 0.95, r * 0.12, r * 0.18);
    fillOutlined(cr, kComb, 1);
}

void drawBossLimb(cairo_t* cr, double w, double h, int frame, Rgb c)
{
    // Frames 0 and 1 are legs hanging from the top edge (a scaly shank and a three-toed foot), frame 2 an arm
    // reaching right from the middle of its left edge to a feathered hand; frames 3 and 4 (the soldier's only) a
    // grenade and a knife pointing right.
    const Rgb leg = hex(0xf09010);
    // The narrower, lighter stroke over the darker one leaves a rim of 0.04 w on each side, which
    // serves as the outline. The toes then fan out from the end of the shank in the lighter
    // colour.
    if (frame <= 1) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, w * 0.28);
        setColor(cr, shade(leg, 0.7));
        cairo_move_to(cr, w / 2, 2);
        cairo_line_to(cr, w / 2, h * 0.8);
        cairo_stroke(cr);
        cairo_set_line_width(cr, w * 0.2);
        setColor(cr, leg);
        cairo_move_to(cr, w / 2, 2);
        cairo_line_to(cr, w / 2, h * 0.8);
        cairo_stroke(cr);
        cairo_set_line_width(cr, w * 0.14);
        for (int toe = -1; toe <= 1; ++toe) {
            cairo_move_to(cr, w / 2, h * 0.8);
            cairo_line_to(cr, w / 2 + toe * w * 0.38, h - 3);
        }
        cairo_stroke(cr);
        return;
    }
    // The sleeve takes the caller's colour `c`, which the other frames ignore; the hand is painted
    // over its end.
    if (frame == 2) {
        roundRectPath(cr, 1, h * 0.3, w * 0.8, h * 0.4, h * 0.2);
        fillShaded(cr, c, w * 0.4, h / 2, w * 0.4, 1.5);
        cairo_move_to(cr, w * 0.7, h * 0.2);
        cairo_curve_to(cr, w * 0.9, h * 0.05, w, h * 0.45, w - 1, h / 2);
        cairo_curve_to(cr, w, h * 0.6, w * 0.9, h * 0.95, w * 0.7, h * 0.8);
        cairo_close_path(cr);
        fillShaded(cr, kFeather, w * 0.85, h / 2, h * 0.4, 1.5);
        return;
    }
    if (frame == 3) {
        ball(cr, w / 2, h * 0.58, std::min(w, h) * 0.38, hex(0x4a5a2a), 1.5);
        cairo_rectangle(cr, w * 0.4, 1, w * 0.2, h * 0.25);
        fillOutlined(cr, hex(0x909090), 1);
        return;
    }
    // Frames above 3 end up here. The handle is painted last, over the blunt end of the blade.
    polygonPath(cr, {w * 0.38, h * 0.25, w - 1, h * 0.5, w * 0.38, h * 0.8});
    fillShaded(cr, hex(0xd8dce4), w * 0.6, h / 2, w * 0.4, 1);
    roundRectPath(cr, 1, h * 0.2, w * 0.4, h * 0.6, 2);
    fillShaded(cr, hex(0x3a2410), w * 0.2, h / 2, w * 0.2, 1);
}

void drawLimb(cairo_t* cr, double w, double h, int index, Rgb c)
{
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // Indices 0, 1 and 2 tilt the limb by -0.6, 0 and 0.6 radians about the middle of the frame,
    // which the translation above made the origin.
    cairo_rotate(cr, index * 0.6 - 0.6);
    roundRectPath(cr, -w * 0.14, -h * 0.42, w * 0.28, h * 0.8, w * 0.12);
    fillShaded(cr, c, 0, 0, h * 0.45, 1.5);
    ball(cr, 0, h * 0.36, w * 0.16, shade(c, 0.8), 1.2);
    cairo_restore(cr);
}

void drawBigChickBody(cairo_t* cr, double w, double h, int frame)
{
    // Frame 0 a plump yellow body with a downy fringe, frame 1 its pale belly patch, which the game wobbles.
    if (frame == 1) {
        ellipsePath(cr, w / 2, h / 2, w * 0.46, h * 0.44);
        setColor(cr, hex(0xfff2b0, 0.9));
        cairo_fill(cr);
        setColor(cr, hex(0xe8c050, 0.8));
        cairo_set_line_width(cr, 2);
        // Angles 0 to pi trace the lower half of a circle, so the marks hang like scallops.
        // Stroking inside the loop ends the path before the next arc, which would otherwise be
        // joined to it by a line.
        for (int i = 0; i < 5; ++i) {
            cairo_arc(cr, w * (0.2 + i * 0.15), h * 0.72, w * 0.07, 0, kPi);
            cairo_stroke(cr);
        }
        return;
    }
    const double cx = w / 2, cy = h * 0.52, rx = w * 0.44, ry = h * 0.44;
    for (int i = 0; i < 9; ++i) {
        // The nine tufts run from 0.15 pi to 0.85 pi, along the underside, as y grows downward;
        // tuft 4 is at the very bottom. The body painted afterwards hides their inner halves.
        const double a = kPi * (0.15 + 0.7 * i / 8.0);
        circlePath(cr, cx + std::cos(a) * rx * 0.95, cy + std::sin(a) * ry * 0.95, w * 0.07);
        fillShaded(cr, shade(kChickYellow, 0.9), cx, cy, ry, 1.5);
    }
    ellipsePath(cr, cx, cy, rx, ry);
    fillShaded(cr, kChickYellow, cx, cy, ry, 2.5);
}

void drawBigChickHead(cairo_t* cr, double w, double h, int frame, int frames)
{
    // A big yellow head crying harder frame by frame: eyes screwed tighter, the beak wider and more tears.
    const double sob = frames > 1 ? double(frame) / (frames - 1) : 0;
    const double cx = w / 2, cy = h * 0.55, r = std::min(w, h) * 0.38;
    for (int i = -1; i <= 1; ++i) {
        ellipsePath(cr, cx + i * r * 0.2, cy - r * 1.0, r * 0.1, r * 0.25);
        fillShaded(cr, kChickYellow, cx, cy - r, r * 0.3, 1.2);
    }
    ball(cr, cx, cy, r, kChickYellow, 2.5);
    for (int side = -1; side <= 1; side += 2) {
        const double ex = cx + side * r * 0.4, ey = cy - r * 0.2;
        // The eyes start half shut at sob 0 and are fully shut at 1.
        painedEye(cr, ex, ey, r * 0.22, 0.5 + 0.5 * sob, side < 0);
        // The cast drops the fraction, so the fourth tear appears only at full sob: five frames
        // give 1, 1, 2, 3 and 4 tears per eye. Further tears sit lower and farther out from the
        // beak.
        const int drops = 1 + int(sob * 3);
        for (int d = 0; d < drops; ++d) {
            const double tx = ex + side * r * (0.15 + 0.12 * d), ty = ey + r * (0.3 + 0.28 * d + 0.1 * sob);
            cairo_move_to(cr, tx, ty - r * 0.12);
            cairo_curve_to(cr, tx + r * 0.1, ty, tx + r * 0.08, ty + r * 0.1, tx, ty + r * 0.1);
            cairo_curve_to(cr, tx - r * 0.08, ty + r * 0.1, tx - r * 0.1, ty, tx, ty - r * 0.12);
            setColor(cr, hex(0x70c8ff, 0.9));
            cairo_fill_preserve(cr);
            setColor(cr, hex(0x2070b0));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
    openBeak(cr, cx, cy + r * 0.3, r * 0.42, 0.2 + 0.8 * sob);
}

void drawHenSolo(cairo_t* cr, double w, double h)
{
    // A small freighter seen from the side, flying to the right, its hen pilot under the glass canopy; the engine's
    // mouth on the left is where the game lights the exhaust.
    const double cy = h * 0.56;
    // Both fins are painted before the hull, which covers their roots.
    polygonPath(cr, {w * 0.3, cy - h * 0.08, w * 0.2, cy - h * 0.3, w * 0.32, cy - h * 0.3, w * 0.5, cy - h * 0.08});
    fillShaded(cr, hex(0xa04030), w * 0.3, cy - h * 0.2, w * 0.2, 1.5);
    polygonPath(cr, {w * 0.4, cy + h * 0.06, w * 0.26, cy + h * 0.3, w * 0.46, cy + h * 0.3, w * 0.66, cy + h * 0.06});
    fillShaded(cr, hex(0x808890), w * 0.45, cy + h * 0.2, w * 0.25, 1.5);
    cairo_move_to(cr, w * 0.24, cy - h * 0.12);
    cairo_line_to(cr, w * 0.7, cy - h * 0.12);
    cairo_curve_to(cr, w * 0.86, cy - h * 0.12, w * 0.97, cy - h * 0.04, w * 0.97, cy);
    cairo_curve_to(cr, w * 0.97, cy + h * 0.04, w * 0.86, cy + h * 0.12, w * 0.7, cy + h * 0.12);
    cairo_line_to(cr, w * 0.24, cy + h * 0.12);
    cairo_close_path(cr);
    fillShaded(cr, hex(0xc8ccd4), w * 0.6, cy - h * 0.06, w * 0.45, 1.5);
    cairo_rectangle(cr, w * 0.2, cy - h * 0.09, w * 0.06, h * 0.18);
    fillOutlined(cr, hex(0x404850), 1);
    cairo_rectangle(cr, w * 0.36, cy - h * 0.02, w * 0.4, h * 0.04);
    fillOutlined(cr, hex(0xa04030), 0.5);
    // The pilot goes between the hull and the glass, so that the canopy tints it. Angle 4 looks to
    // the right, the way the ship flies. Scaled by 0.42, the head's centre lands at about 0.73 w
    // and 0.32 h, under the canopy centred at 0.7 w. The restore is needed before the canopy,
    // which is measured in the full frame.
    cairo_save(cr);
    cairo_translate(cr, w * 0.5, cy - h * 0.47);
    cairo_scale(cr, 0.42, 0.42);
    drawChickenHead(cr, w, h, 4, Headgear::None);
    cairo_restore(cr);
    cairo_arc(cr, w * 0.7, cy - h * 0.1, w * 0.16, kPi, 2 * kPi);
    cairo_close_path(cr);
    fillShaded(cr, hex(0x90d0ff, 0.4), w * 0.66, cy - h * 0.2, w * 0.16, 1.5);
}

void drawHenperorBody(cairo_t* cr, double w, double h)
{
    cairo_move_to(cr, w * 0.5, h * 0.05);
    cairo_curve_to(cr, w * 0.1, h * 0.2, w * 0.02, h * 0.9, w * 0.15, h * 0.95);
    cairo_line_to(cr, w * 0.85, h * 0.95);
    cairo_curve_to(cr, w * 0.98, h * 0.9, w * 0.9, h * 0.2, w * 0.5, h * 0.05);
    fillShaded(cr, hex(0x602080), w / 2, h / 2, w * 0.5, 2.5);
    // Passing a shorter height keeps the head in the upper part of the robe, its centre at 0.385
    // h. The star follows, so that it lies over the top of the head.
    drawChickenHead(cr, w, h * 0.7, 2, Headgear::None);
    starPath(cr, w / 2, h * 0.12, w * 0.12, w * 0.06, 5);
    fillShaded(cr, hex(0xffd020), w / 2, h * 0.12, w * 0.12, 1.5);
    ball(cr, w / 2, h * 0.72, w * 0.08, hex(0xff3040), 1.5);
}

void drawFortuneTeller(cairo_t* cr, double w, double h)
{
    cairo_rectangle(cr, w * 0.1, h * 0.7, w * 0.8, h * 0.25);
    fillShaded(cr, hex(0x803080), w / 2, h * 0.8, w * 0.5, 2);
    // With 0.8 of the height the head's centre is at 0.44 h. The half-disc hat painted next has
    // its flat edge at 0.32 h: in a frame 100 units square it spans y 2 to 32 and hides the comb.
    drawChickenHead(cr, w, h * 0.8, 2, Headgear::None);
    cairo_arc(cr, w / 2, h * 0.32, w * 0.3, kPi, 2 * kPi);
    cairo_close_path(cr);
    fillShaded(cr, hex(0x4030a0), w / 2, h * 0.25, w * 0.3, 1.5);
    // The glow comes before the crystal ball, which leaves it as a halo around the ball and over
    // the table's edge.
    glow(cr, w / 2, h * 0.68, w * 0.2, hex(0x80c0ff, 0.7), 0.3);
    ball(cr, w / 2, h * 0.68, w * 0.13, hex(0xa0d0ff, 0.85), 1.5);
}

// A jellyfish's bell lying along x, its rim on the left edge and its dome to the right, with two eyes.
static void drawJellyfishBell(cairo_t* cr, double w, double h, Rgb c, double outline)
{
    double r = h * 0.46;
    // The control points lie past the frame at 1.25 w, but the curve itself gets no farther than
    // about 0.94 w, so a bell 200 wide ends near x 188. The second curve returns along a hollow
    // rim that reaches about 0.11 w at its deepest.
    cairo_move_to(cr, 2, h / 2 - r);
    cairo_curve_to(cr, w * 1.25, h / 2 - r, w * 1.25, h / 2 + r, 2, h / 2 + r);
    cairo_curve_to(cr, w * 0.15, h / 2 + r * 0.5, w * 0.15, h / 2 - r * 0.5, 2, h / 2 - r);
    cairo_close_path(cr);
    fillShaded(cr, withAlpha(c, 0.9), w * 0.6, h * 0.35, w * 0.8, outline);
    eye(cr, w * 0.6, h / 2 - r * 0.3, r * 0.16, 0, 0.5);
    eye(cr, w * 0.6, h / 2 + r * 0.3, r * 0.16, 0, 0.5);
}

void drawJellyfishBoss(cairo_t* cr, double w, double h)
{
    // The boss's bell, bigger and violet, with a glowing weak spot near the tip of its dome (98 units ahead of the
    // middle, 8 above) and frills along its rim.
    Rgb c = hex(0xb060f0);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The frills are painted before the bell and start at 0.12 w, just inside its hollow rim, so
    // that the bell covers their roots.
    for (int i = 0; i < 7; ++i) {
        double y = h / 2 + (i - 3) * h * 0.12;
        cairo_move_to(cr, w * 0.12, y);
        cairo_curve_to(cr, w * 0.06, y - 6, w * 0.04, y + 6, 3, y);
    }
    setColor(cr, withAlpha(shade(c, 0.7), 0.9));
    cairo_stroke(cr);
    drawJellyfishBell(cr, w, h, c, 3);
    // This offset is in fixed units while the bell scales with the frame, so a new frame size
    // moves the spot relative to the tip of the dome.
    glow(cr, w / 2 + 98, h / 2 - 8, 18, hex(0xff4060, 0.95), 0.35);
}

void drawJellyfishPart(cairo_t* cr, double w, double h, int part)
{
    // Drawn lying along x, swimming towards +x: 0 the bell, its rim on the left edge and its dome to the right;
    // 1 the skirt of tentacles, hanging from its right edge and trailing to the left.
    Rgb c = hex(0xff80c0);
    if (part == 0) {
        drawJellyfishBell(cr, w, h, c, 2);
        return;
    }
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Five strands of six steps each go from w - 2 to x 2, swinging 2.5 units to either side. Any
    // part other than 0 draws them.
    for (int i = 0; i < 5; ++i) {
        double y = h / 2 + (i - 2) * h * 0.18;
        cairo_move_to(cr, w - 2, y);
        for (int j = 1; j <= 6; ++j)
            cairo_line_to(cr, w - 2 - j * (w - 4) / 6, y + (j % 2 ? 2.5 : -2.5));
    }
    setColor(cr, withAlpha(shade(c, 0.8), 0.8));
    cairo_stroke(cr);
}

void drawTentacle(cairo_t* cr, double w, double h, Rgb c)
{
    // Lying along x: its root at the left edge, tapering to the tip at the right, with suckers along it.
    cairo_move_to(cr, 0, h * 0.1);
    cairo_curve_to(cr, w * 0.4, h * 0.15, w * 0.8, h * 0.35, w, h * 0.5);
    cairo_curve_to(cr, w * 0.8, h * 0.65, w * 0.4, h * 0.85, 0, h * 0.9);
    cairo_close_path(cr);
    fillShaded(cr, c, w * 0.3, h * 0.4, w * 0.6, 1.5);
    // The suckers shrink toward the tip, from about 0.10 h in radius at the first to 0.03 h at the
    // fifth, and are filled together as one path.
    for (int i = 1; i < 6; ++i) {
        double x = w * i / 7.0;
        circlePath(cr, x, h * (0.62 + 0.03 * i), h * 0.12 * (1 - x / w));
    }
    setColor(cr, withAlpha(shade(c, 1.3), 0.8));
    cairo_fill(cr);
}

void drawCavePlant(cairo_t* cr, double w, double h, int part)
{
    // 0 stem, 1 fruit base, 2-3 leaves, 4 fruit (the enemy), 5 frond (the pick-up).
    switch (part) {
    case 0:
        // Lying along x, as the stem repeats it from its base: a band running past both edges, so that the
        // repeats join without an outline between them.
        cairo_rectangle(cr, -w, h * 0.35, 3 * w, h * 0.3);
        fillShaded(cr, hex(0x40a040), w / 2, h / 2, h * 0.5, 1.5);
        break;
    case 1:
        // Angles 0 to pi give the lower half of the disc, a cup with its flat side up.
        cairo_arc(cr, w / 2, h * 0.3, w * 0.42, 0, kPi);
        cairo_close_path(cr);
        fillShaded(cr, hex(0x30803a), w / 2, h * 0.4, w * 0.4, 1.5);
        break;
    case 2:
    case 3: {
        // The sign mirrors the leaf about the frame's middle, so parts 2 and 3 are a matching
        // pair.
        double dir = part == 2 ? 1 : -1;
        cairo_move_to(cr, w / 2, h - 2);
        cairo_curve_to(cr, w / 2 + dir * w * 0.5, h * 0.6, w / 2 + dir * w * 0.4, h * 0.1, w / 2, 2);
        cairo_curve_to(cr, w / 2 - dir * w * 0.2, h * 0.4, w / 2 - dir * w * 0.1, h * 0.8, w / 2, h - 2);
        fillShaded(cr, hex(0x60c040), w / 2, h / 2, h * 0.5, 1.5);
        break;
    }
    case 4:
        ball(cr, w / 2, h / 2, std::min(w, h) * 0.42, hex(0xb040e0), 2);
        // Six dots at steps of 60 degrees ring the eye, which is painted last in the middle.
        for (int i = 0; i < 6; ++i) {
            double a = i * kPi / 3;
            circlePath(cr, w / 2 + std::cos(a) * w * 0.25, h / 2 + std::sin(a) * h * 0.25, 2.5);
            setColor(cr, hex(0xffe060));
            cairo_fill(cr);
        }
        eye(cr, w / 2, h / 2, w * 0.14, 0, 0.4);
        break;
    default:
        // Five leaflets turn about one point at the bottom middle, from -0.7 to 0.7 radians.
        // Saving and restoring on each pass keeps the turns from adding up. Part 5 and any other
        // value without a case of its own come here.
        for (int i = 0; i < 5; ++i) {
            cairo_save(cr);
            cairo_translate(cr, w / 2, h - 3);
            cairo_rotate(cr, (i - 2) * 0.35);
            ellipsePath(cr, 0, -h * 0.38, w * 0.1, h * 0.38);
            fillShaded(cr, hex(0x80f060), 0, -h * 0.4, h * 0.4, 1);
            cairo_restore(cr);
        }
        break;
    }
}

void drawSeaweed(cairo_t* cr, double w, double h)
{
    cairo_move_to(cr, w * 0.4, h);
    // The outline climbs the left edge, crosses the tip and comes back down the right edge. Both
    // loops use the same heights and the same odd and even steps, so the ribbon sways with a
    // constant width of 0.25 w: from 0.25 to 0.5 w on odd steps and from 0.55 to 0.8 w on even
    // ones.
    for (int i = 1; i <= 8; ++i)
        cairo_line_to(cr, w * (i % 2 ? 0.25 : 0.55), h - i * h / 8.5);
    cairo_line_to(cr, w * 0.5, 2);
    for (int i = 8; i >= 1; --i)
        cairo_line_to(cr, w * (i % 2 ? 0.5 : 0.8), h - i * h / 8.5);
    cairo_line_to(cr, w * 0.65, h);
    cairo_close_path(cr);
    fillShaded(cr, hex(0x30a060), w / 2, h / 2, h * 0.5, 1.5);
}

}
