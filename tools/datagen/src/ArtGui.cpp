#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Art.h"

namespace datagen {

void drawPointer(cairo_t* cr, double w, double h)
{
    constexpr double tip = kPointerTip;
    polygonPath(cr, {tip, tip, tip, h * 0.8, w * 0.3, h * 0.62, w * 0.45, h * 0.92, w * 0.58, h * 0.86, w * 0.44,
                     h * 0.57, w * 0.72, h * 0.55});
    fillShaded(cr, hex(0xffffff), w * 0.3, h * 0.3, w * 0.6, 2);
}

static void bigText(cairo_t* cr, const char* text, double x, double y, double size, Rgb top, Rgb bottom)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    cairo_move_to(cr, x - e.width / 2 - e.x_bearing, y - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, text);
    setColor(cr, hex(0x201020));
    cairo_set_line_width(cr, size * 0.14);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y - e.height / 2, 0, y + e.height / 2);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, 1);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void drawMakerLogo(cairo_t* cr, double w, double h)
{
    ball(cr, h / 2, h / 2, h * 0.38, hex(0x40a0ff), 3);
    starPath(cr, h / 2, h / 2, h * 0.22, h * 0.09, 5);
    setColor(cr, hex(0xffffff));
    cairo_fill(cr);
    bigText(cr, "QUORVANE", h * 0.9 + (w - h * 0.9) / 2, h / 2, h * 0.15, hex(0xffffff), hex(0x90c8ff));
}

void drawGameLogo(cairo_t* cr, double w, double h)
{
    // The glow is an ellipse that fades out inside the picture: a circle as wide as the words would be cut off
    // at the top and bottom edges and show the picture's rectangle.
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, 1, h / w);
    glow(cr, 0, 0, w * 0.48, hex(0xff8020, 0.35), 0.0);
    cairo_restore(cr);
    bigText(cr, "ZARVOK", w / 2, h / 2, h * 0.5, hex(0xfff060), hex(0xff5010));
}

void drawFlag(cairo_t* cr, double w, double h, int index)
{
    double x = 2, y = 3, fw = w - 4, fh = h - 6;
    auto stripes = [&](bool vertical, std::initializer_list<uint32_t> colors) {
        int n = int(colors.size()), i = 0;
        for (uint32_t c : colors) {
            setColor(cr, hex(c));
            if (vertical)
                cairo_rectangle(cr, x + fw * i / n, y, fw / n + 0.5, fh);
            else
                cairo_rectangle(cr, x, y + fh * i / n, fw, fh / n + 0.5);
            cairo_fill(cr);
            ++i;
        }
    };
    cairo_save(cr);
    cairo_rectangle(cr, x, y, fw, fh);
    cairo_clip(cr);
    switch (index) {
    case 0:  // English
        stripes(false, {0x012169});
        cairo_set_line_width(cr, fh * 0.2);
        setColor(cr, hex(0xffffff));
        cairo_move_to(cr, x, y); cairo_line_to(cr, x + fw, y + fh);
        cairo_move_to(cr, x + fw, y); cairo_line_to(cr, x, y + fh);
        cairo_stroke(cr);
        cairo_set_line_width(cr, fh * 0.08);
        setColor(cr, hex(0xc8102e));
        cairo_move_to(cr, x, y); cairo_line_to(cr, x + fw, y + fh);
        cairo_move_to(cr, x + fw, y); cairo_line_to(cr, x, y + fh);
        cairo_stroke(cr);
        setColor(cr, hex(0xffffff));
        cairo_rectangle(cr, x + fw * 0.42, y, fw * 0.16, fh); cairo_rectangle(cr, x, y + fh * 0.36, fw, fh * 0.28);
        cairo_fill(cr);
        setColor(cr, hex(0xc8102e));
        cairo_rectangle(cr, x + fw * 0.45, y, fw * 0.1, fh); cairo_rectangle(cr, x, y + fh * 0.41, fw, fh * 0.18);
        cairo_fill(cr);
        break;
    case 1: stripes(true, {0x0055a4, 0xffffff, 0xef4135}); break;
    case 2: stripes(false, {0x000000, 0xdd0000, 0xffce00}); break;
    case 3: stripes(true, {0x009246, 0xffffff, 0xce2b37}); break;
    case 4: stripes(false, {0xaa151b, 0xf1bf00, 0xf1bf00, 0xaa151b}); break;
    case 5: stripes(false, {0xffffff, 0x0039a6, 0xd52b1e}); break;
    case 6:  // Hebrew
        stripes(false, {0xffffff, 0x0038b8, 0xffffff, 0xffffff, 0xffffff, 0x0038b8, 0xffffff});
        cairo_set_line_width(cr, 1.5);
        setColor(cr, hex(0x0038b8));
        polygonPath(cr, {w / 2, h / 2 - fh * 0.2, w / 2 + fh * 0.17, h / 2 + fh * 0.1, w / 2 - fh * 0.17, h / 2 + fh * 0.1});
        polygonPath(cr, {w / 2, h / 2 + fh * 0.2, w / 2 + fh * 0.17, h / 2 - fh * 0.1, w / 2 - fh * 0.17, h / 2 - fh * 0.1});
        cairo_stroke(cr);
        break;
    case 7:  // Greek
        stripes(false, {0x0d5eaf, 0xffffff, 0x0d5eaf, 0xffffff, 0x0d5eaf, 0xffffff, 0x0d5eaf, 0xffffff, 0x0d5eaf});
        setColor(cr, hex(0x0d5eaf));
        cairo_rectangle(cr, x, y, fh * 5 / 9, fh * 5 / 9);
        cairo_fill(cr);
        setColor(cr, hex(0xffffff));
        cairo_rectangle(cr, x + fh * 2 / 9, y, fh / 9, fh * 5 / 9); cairo_rectangle(cr, x, y + fh * 2 / 9, fh * 5 / 9, fh / 9);
        cairo_fill(cr);
        break;
    case 8: stripes(false, {0xffffff, 0xdc143c}); break;
    case 9: stripes(true, {0x002b7f, 0xfcd116, 0xce1126}); break;
    case 10:  // Portuguese
        setColor(cr, hex(0x006600)); cairo_rectangle(cr, x, y, fw * 0.4, fh); cairo_fill(cr);
        setColor(cr, hex(0xff0000)); cairo_rectangle(cr, x + fw * 0.4, y, fw * 0.6, fh); cairo_fill(cr);
        circlePath(cr, x + fw * 0.4, y + fh / 2, fh * 0.25);
        fillOutlined(cr, hex(0xffcc00), 1);
        break;
    case 11:  // Japanese
        stripes(false, {0xffffff});
        circlePath(cr, w / 2, h / 2, fh * 0.3); setColor(cr, hex(0xbc002d)); cairo_fill(cr);
        break;
    case 12:  // Korean
        stripes(false, {0xffffff});
        cairo_arc(cr, w / 2, h / 2, fh * 0.25, kPi, 2 * kPi); setColor(cr, hex(0xcd2e3a)); cairo_fill(cr);
        cairo_arc(cr, w / 2, h / 2, fh * 0.25, 0, kPi); setColor(cr, hex(0x0047a0)); cairo_fill(cr);
        break;
    case 13:  // Czech
        stripes(false, {0xffffff, 0xd7141a});
        polygonPath(cr, {x, y, x + fw * 0.5, y + fh / 2, x, y + fh}); setColor(cr, hex(0x11457e)); cairo_fill(cr);
        break;
    default: stripes(false, {0xae1c28, 0xffffff, 0x21468b}); break;
    }
    // A soft fold highlight makes the flags look like cloth.
    cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + fw, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.25);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 0, 0, 0, 0.1);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.15);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    cairo_rectangle(cr, x, y, fw, fh);
    setColor(cr, hex(0x202020));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void drawDebugShape(cairo_t* cr, double w, double h, bool circle)
{
    // The circle is drawn tinted with the state of the hit circle it shows, so its stroke is white.
    setColor(cr, hex(circle ? 0xffffff : 0x40ffff));
    cairo_set_line_width(cr, 2);
    if (circle)
        circlePath(cr, w / 2, h / 2, std::min(w, h) / 2 - 2);
    else {
        double dash[] = {4, 3};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_rectangle(cr, 2, 2, w - 4, h - 4);
    }
    cairo_stroke(cr);
}

static void iconBase(cairo_t* cr, double w, double h, Rgb c)
{
    roundRectPath(cr, 1.5, 1.5, w - 3, h - 3, 5);
    fillShaded(cr, c, w / 2, h / 2, w * 0.7, 1.5);
}

void drawEditorIcon(cairo_t* cr, double w, double h, int index)
{
    static const uint32_t tints[] = {0x4070c0, 0x40a060, 0xc07040, 0x8050b0};
    iconBase(cr, w, h, hex(tints[index % 4]));
    setColor(cr, hex(0xffffff));
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    double cx = w / 2, cy = h / 2, r = w * 0.28;
    switch (index % 8) {
    case 0: circlePath(cr, cx, cy, r); cairo_stroke(cr); break;
    case 1: cairo_rectangle(cr, cx - r, cy - r, r * 2, r * 2); cairo_stroke(cr); break;
    case 2: cairo_move_to(cr, cx - r, cy + r); cairo_curve_to(cr, cx - r, cy - r, cx + r, cy + r, cx + r, cy - r); cairo_stroke(cr); break;
    case 3: starPath(cr, cx, cy, r, r * 0.45, 5); cairo_fill(cr); break;
    case 4: polygonPath(cr, {cx - r, cy - r, cx + r, cy, cx - r, cy + r}); cairo_fill(cr); break;
    case 5: cairo_move_to(cr, cx - r, cy); cairo_line_to(cr, cx + r, cy); cairo_move_to(cr, cx, cy - r); cairo_line_to(cr, cx, cy + r); cairo_stroke(cr); break;
    case 6: cairo_move_to(cr, cx - r, cy - r); cairo_line_to(cr, cx + r, cy + r); cairo_move_to(cr, cx + r, cy - r); cairo_line_to(cr, cx - r, cy + r); cairo_stroke(cr); break;
    default: circlePath(cr, cx, cy, r * 0.4); cairo_fill(cr); circlePath(cr, cx, cy, r); cairo_stroke(cr); break;
    }
    char number[8];
    std::snprintf(number, sizeof number, "%d", index);
    label(cr, number, w - 8, h - 7, 8, hex(0xffff80));
}

void drawEditorSymbol(cairo_t* cr, double w, double h, int index)
{
    // Symbols 1 and 5 are drawn tinted (a decoration's anchor, a path's vertices): white, so the tint is their colour.
    static const uint32_t colors[] = {0xff4040, 0xffffff, 0x4080ff, 0xffff40, 0xff40ff, 0xffffff, 0xffa040, 0xffffff};
    Rgb c = hex(colors[index % 8]);
    double cx = w / 2, cy = h / 2, r = w * 0.35;
    switch (index % 4) {
    case 0: circlePath(cr, cx, cy, r); break;
    case 1: polygonPath(cr, {cx, cy - r, cx + r, cy + r, cx - r, cy + r}); break;
    case 2: cairo_rectangle(cr, cx - r, cy - r, r * 2, r * 2); break;
    default: polygonPath(cr, {cx, cy - r, cx + r, cy, cx, cy + r, cx - r, cy}); break;
    }
    fillShaded(cr, c, cx, cy, r, 1.5);
}

void drawCross(cairo_t* cr, double w, double h, Rgb c)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        setColor(cr, pass ? c : hex(0x200000));
        cairo_set_line_width(cr, pass ? 3 : 5);
        cairo_move_to(cr, 5, 5); cairo_line_to(cr, w - 5, h - 5);
        cairo_move_to(cr, w - 5, 5); cairo_line_to(cr, 5, h - 5);
        cairo_stroke(cr);
    }
}

void drawCrosshair(cairo_t* cr, double w, double h)
{
    double r = std::min(w, h) / 2 - 4;
    for (int pass = 0; pass < 2; ++pass) {
        setColor(cr, pass ? hex(0x60ff60) : hex(0x002000, 0.7));
        cairo_set_line_width(cr, pass ? 2 : 4);
        circlePath(cr, w / 2, h / 2, r * 0.7);
        cairo_stroke(cr);
        for (int i = 0; i < 4; ++i) {
            double a = i * kPi / 2;
            cairo_move_to(cr, w / 2 + std::cos(a) * r * 0.4, h / 2 + std::sin(a) * r * 0.4);
            cairo_line_to(cr, w / 2 + std::cos(a) * r, h / 2 + std::sin(a) * r);
        }
        cairo_stroke(cr);
    }
}

void drawPushpin(cairo_t* cr, double w, double h, int index)
{
    setColor(cr, hex(0x808890));
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, w / 2, h * 0.5);
    cairo_line_to(cr, w / 2, h - 2);
    cairo_stroke(cr);
    ball(cr, w / 2, h * 0.32, w * 0.38, hex(index == 0 ? 0xe02020 : 0x2060e0), 1.5);
}

void drawDashedLine(cairo_t* cr, double w, double h)
{
    for (int i = 0; i < 4; ++i) {
        roundRectPath(cr, i * w / 4 + 2, 1, w / 4 - 6, h - 2, 2);
        setColor(cr, hex(0xffffff, 0.9));
        cairo_fill(cr);
    }
}

void drawMapMarker(cairo_t* cr, double w, double h)
{
    cairo_move_to(cr, w / 2, h - 2);
    cairo_curve_to(cr, w * 0.1, h * 0.5, w * 0.1, 2, w / 2, 2);
    cairo_curve_to(cr, w * 0.9, 2, w * 0.9, h * 0.5, w / 2, h - 2);
    fillShaded(cr, hex(0xffc020), w / 2, h * 0.35, w * 0.45, 1.5);
    circlePath(cr, w / 2, h * 0.35, w * 0.13);
    setColor(cr, hex(0x603000));
    cairo_fill(cr);
}

void drawDock(cairo_t* cr, double w, double h, int index)
{
    double r = std::min(w, h) / 2 - 3;
    if (index == 0)
        glow(cr, w / 2, h / 2, r + 3, hex(0x40ff80, 0.5));
    circlePath(cr, w / 2, h / 2, r * 0.85);
    setColor(cr, index ? hex(0xffff40) : hex(0x40ff80));
    cairo_set_line_width(cr, 3);
    double dash[] = {6, 4};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    circlePath(cr, w / 2, h / 2, r * 0.35);
    fillShaded(cr, index ? hex(0xffff40) : hex(0x40c060), w / 2, h / 2, r * 0.35, 1.5);
}

// The transparent rows above and below an edit box's frame.
constexpr double kEditBoxInset = 8;

void drawGuiFrame(cairo_t* cr, double w, double h, GuiStyle style, int state)
{
    // States: 0 disabled (or plain frame), 1 normal (or highlight), 2 focused (or titled panel).
    Rgb base = hex(0x3a5a8a);
    if (state == 0)
        base = hex(0x505860);
    else if (state == 2)
        base = hex(0x4a80c8);
    double radius = 6, line = 2;
    switch (style) {
    case GuiStyle::Invisible:
        return;
    case GuiStyle::Minimal:
        // The level editor's rows stand over the level: an opaque dark fill keeps the labels of the level's
        // objects from showing through them. Their lines are 10 high and their text 7: the frame is one pixel
        // on the outermost rows and columns, so that the text stands on the dark fill between them.
        cairo_rectangle(cr, 0, 0, w, h);
        setColor(cr, hex(0x101820));
        cairo_fill(cr);
        roundRectPath(cr, 0.5, 0.5, w - 1, h - 1, 1.5);
        setColor(cr, withAlpha(shade(base, 1.5), 0.9));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        return;
    case GuiStyle::ThinFrame:
        roundRectPath(cr, 1, 1, w - 2, h - 2, 3);
        setColor(cr, withAlpha(shade(base, 1.5), 0.9));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        return;
    case GuiStyle::Panel: {
        roundRectPath(cr, 1, 1, w - 2, h - 2, 8);
        // Frame 1 is the unlockables' card, which carries light green and white text; the dialogs' panels are
        // opaque, so the menu behind does not show through.
        fillOutlined(cr, state == 1 ? hex(0x3a2c48, 0.95) : hex(0x203048), 2);
        if (state == 2) {
            cairo_save(cr);
            roundRectPath(cr, 1, 1, w - 2, h - 2, 8);
            cairo_clip(cr);
            cairo_rectangle(cr, 0, 0, w, 16);
            setColor(cr, hex(0x4a80c8));
            cairo_fill(cr);
            cairo_restore(cr);
        }
        return;
    }
    case GuiStyle::EditBox:
        // Value items stand one row (50 units) apart: drawn shorter than their texture, they leave a gap between
        // rows and keep clear of a screen's title above the first row.
        roundRectPath(cr, 1, kEditBoxInset, w - 2, h - 2 * kEditBoxInset, 3);
        fillOutlined(cr, hex(0x101828, 0.9), 1.5);
        roundRectPath(cr, 1, kEditBoxInset, w - 2, h - 2 * kEditBoxInset, 3);
        setColor(cr, state == 1 || state == 2 ? hex(0xffd040) : hex(0x8090a0));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        return;
    case GuiStyle::Swatch:
        roundRectPath(cr, 2, 2, w - 4, h - 4, 3);
        fillOutlined(cr, hex(0xffffff), 1.5);
        if (state == 1) {
            roundRectPath(cr, 0.5, 0.5, w - 1, h - 1, 4);
            setColor(cr, hex(0xffd040));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
        return;
    case GuiStyle::Groove:
        roundRectPath(cr, 2, 2, w - 4, h - 4, 4);
        setColor(cr, hex(0x000000, 0.5));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        roundRectPath(cr, 3, 3, w - 6, h - 6, 3);
        setColor(cr, withAlpha(shade(base, 1.4), 0.8));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        return;
    case GuiStyle::ThickFrame:
        line = 4;
        break;
    case GuiStyle::BevelInner:
        radius = 2;
        base = shade(base, 0.6);
        break;
    case GuiStyle::Tab:
    case GuiStyle::TabSelected:
        if (style == GuiStyle::TabSelected)
            base = shade(base, 1.2);
        cairo_move_to(cr, 1, h);
        cairo_line_to(cr, 1, 6);
        cairo_arc(cr, 7, 7, 6, kPi, 1.5 * kPi);
        cairo_arc(cr, w - 7, 7, 6, 1.5 * kPi, 2 * kPi);
        cairo_line_to(cr, w - 1, h);
        cairo_close_path(cr);
        fillShaded(cr, base, w / 2, 0, h, 2);
        return;
    case GuiStyle::Button:
        if (state == 1 && w == 64)  // the game's button: frame 1 is its highlight
            base = hex(0xe0a020);
        radius = 10;
        break;
    default:
        break;
    }
    roundRectPath(cr, line / 2, line / 2, w - line, h - line, radius);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    Rgb top = shade(base, 1.3), bottom = shade(base, 0.75);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, 0.95);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, shade(base, 0.35));
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
    roundRectPath(cr, line + 2, line + 1, w - 2 * line - 4, h * 0.4, radius * 0.6);
    setColor(cr, hex(0xffffff, 0.18));
    cairo_fill(cr);
}

// A speech bubble is a nine-slice panel anchored at its lower-left corner, with borders of 25 units at the sides
// and 15 at the top and bottom. Its tail lies in the lower-left corner piece, which keeps its size however far the
// panel stretches, and its tip is where the speaker stands from that corner: a ship or a story's puppet below and
// left of it (frames 0 and 2, the ones the speakers flip to open to the left), a spot 15 units right of the corner
// just below it (frames 1 and 3, the bubbles that point at a spot).
namespace {

constexpr double kBubbleBorderBottom = 15;
constexpr double kBubbleRadius = 10;
// The tail leaves the body's lower edge between these two columns of the corner piece.
constexpr double kTailFrom = 12;
constexpr double kTailTo = 22;

struct TailTip {
    double x, y;
};

TailTip speechBubbleTip(double h, bool pointer) { return pointer ? TailTip{15, h - 1.5} : TailTip{2.5, h - 2.5}; }

// The body's outline, with the tail's notch in its lower edge when `tip` is given.
void speechBubblePath(cairo_t* cr, double w, double bottom, const TailTip* tip)
{
    const double left = 2, top = 2, right = w - 2, r = kBubbleRadius;
    cairo_new_sub_path(cr);
    cairo_arc(cr, left + r, top + r, r, kPi, 1.5 * kPi);
    cairo_arc(cr, right - r, top + r, r, 1.5 * kPi, 2 * kPi);
    cairo_arc(cr, right - r, bottom - r, r, 0, 0.5 * kPi);
    if (tip) {
        cairo_line_to(cr, kTailTo, bottom);
        cairo_line_to(cr, tip->x, tip->y);
        cairo_line_to(cr, kTailFrom, bottom);
    }
    cairo_arc(cr, left + r, bottom - r, r, 0.5 * kPi, kPi);
    cairo_close_path(cr);
}

}  // namespace

void drawSpeechBubble(cairo_t* cr, double w, double h, int index)
{
    const bool pointer = index & 1, thought = index & 2;
    const double bottom = h - kBubbleBorderBottom - 1;
    const TailTip tip = speechBubbleTip(h, pointer);
    speechBubblePath(cr, w, bottom, thought ? nullptr : &tip);
    if (thought) {  // two small circles instead of a pointed tail: one just below the body, one at the tip
        const double baseX = (kTailFrom + kTailTo) / 2;
        const double dx = tip.x - baseX, dy = tip.y - bottom, length = std::hypot(dx, dy);
        const double near = 3.5, far = 2;
        for (auto [r, along] : {std::pair{near, near + 2}, std::pair{far, length - far - 0.5}})
            circlePath(cr, baseX + dx * along / length, bottom + dy * along / length, r);
    }
    // Dark, so that the bubble's light green (or magenta) text reads on it.
    setColor(cr, hex(0x1a2638, 0.95));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0xc8d8f0));
    cairo_set_line_width(cr, 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void drawScoreboard(cairo_t* cr, double w, double h)
{
    // The HUD anchors the board by its bottom left corner below its last row, as far left of the screen's right
    // edge as the board is wide: it reaches up past the screen's top for any number of rows. Dark enough for the
    // light green title and values.
    roundRectPath(cr, 2, 2, w - 4, h - 4, 10);
    fillOutlined(cr, hex(0x080c16, 0.92), 2);
}

// The icons of the bottom panel's four numbers (lives, missiles, weapon power, food), each just before its number.
// The HUD writes the numbers 40 units apart from 92 units right of the left panel's edge, and from 52 units right
// of the right panel's left edge (the right panel is anchored at its bottom-right corner, 66 units past the screen).
static void drawHudPanelIcons(cairo_t* cr, double w, double h, bool left)
{
    const double firstNumber = left ? 92 : w - 204;
    const double size = 15, y = h - 14 - size / 2;
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, firstNumber + 40 * i - size - 2, y);
        switch (i) {
        case 0:  // the ship nose up, as the player sees it
            cairo_translate(cr, size / 2, size / 2);
            cairo_rotate(cr, -kPi / 2);
            cairo_translate(cr, -size / 2, -size / 2);
            drawShip(cr, size, size, 0, ShipLayer::Plain);
            break;
        case 1:  // the missile keeps its slender shape
            cairo_translate(cr, size / 4, 0);
            drawMissile(cr, size / 2, size, 0, hex(0xe04030));
            break;
        case 2:
            drawAtom(cr, size, size, 0);
            break;
        default:
            drawFood(cr, size, size, 0);
            break;
        }
        cairo_restore(cr);
    }
}

// The bonus notice's plate, which its label and value lie on: the label starts 2 units from the plate's screen-edge
// end (narrow notices start it further in) and the value ends 206 units from it. The notice tints the plate with
// its colour: the rims show the colour whole, the body a dark share of it, so the half-transparent white words
// stand out on it over any background.
static void drawNoticePlate(cairo_t* cr, double w, double h)
{
    const double rim = 2, end = h / 2 - 1;
    cairo_save(cr);
    roundRectPath(cr, -end, 1, w - 1 + end, h - 2, end);
    cairo_clip_preserve(cr);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(body, 0, 0.28, 0.28, 0.28, 0.95);
    cairo_pattern_add_color_stop_rgba(body, 1, 0.14, 0.14, 0.14, 0.95);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    setColor(cr, hex(0xffffff));
    cairo_rectangle(cr, 0, 1, w, rim);
    cairo_rectangle(cr, 0, h - 1 - rim, w, rim);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawHud(cairo_t* cr, double w, double h, int index)
{
    switch (index) {
    case 0:  // the score's plate, hanging from the screen's top edge (anchored at its top-left corner)
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, w, 0);
        cairo_line_to(cr, w, h * 0.4);
        cairo_curve_to(cr, w, h * 0.8, w * 0.9, h, w * 0.7, h);
        cairo_line_to(cr, 0, h);
        cairo_close_path(cr);
        fillShaded(cr, hex(0x304868, 0.9), w / 2, h / 2, w, 2);
        break;
    case 1:
    case 2: {
        bool left = index == 1;
        cairo_move_to(cr, left ? 0 : w, 0);
        cairo_line_to(cr, left ? w - 12 : 12, 0);
        cairo_line_to(cr, left ? w : 0, h);
        cairo_line_to(cr, left ? 0 : w, h);
        cairo_close_path(cr);
        fillShaded(cr, hex(0x304868, 0.9), w / 2, h / 2, w, 2);
        drawHudPanelIcons(cr, w, h, left);
        break;
    }
    default:
        drawNoticePlate(cr, w, h);
        break;
    }
}

// A bar lies along the frame's longer side: a gauge that fills upwards is drawn standing, lit from its left.
void drawBar(cairo_t* cr, double w, double h, int index, Rgb fill)
{
    const double thickness = std::min(w, h);
    if (index == 0) {
        roundRectPath(cr, 1, 1, w - 2, h - 2, thickness / 2 - 1);
        fillOutlined(cr, hex(0x101820, 0.85), 2);
        return;
    }
    roundRectPath(cr, 3, 3, w - 6, h - 6, thickness / 2 - 3);
    cairo_pattern_t* p =
        h > w ? cairo_pattern_create_linear(3, 0, w - 3, 0) : cairo_pattern_create_linear(0, 3, 0, h - 3);
    Rgb top = shade(fill, 1.4), bottom = shade(fill, 0.7);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void drawHeat(cairo_t* cr, double w, double h, int index)
{
    drawBar(cr, w, h, 1, mix(hex(0x40ff40), hex(0xff2010), index / 4.0));
}

void drawMedal(cairo_t* cr, double w, double h, int index)
{
    double cx = w / 2;
    if (index >= 12) {  // trophies by difficulty: bronze, silver, gold
        static const uint32_t metals[] = {0xcd7f32, 0xc0c0c8, 0xffd030};
        Rgb m = hex(metals[index - 12]);
        cairo_move_to(cr, cx - w * 0.28, h * 0.12);
        cairo_line_to(cr, cx + w * 0.28, h * 0.12);
        cairo_curve_to(cr, cx + w * 0.28, h * 0.55, cx + w * 0.1, h * 0.6, cx + w * 0.06, h * 0.65);
        cairo_line_to(cr, cx + w * 0.06, h * 0.78);
        cairo_line_to(cr, cx + w * 0.22, h * 0.88);
        cairo_line_to(cr, cx - w * 0.22, h * 0.88);
        cairo_line_to(cr, cx - w * 0.06, h * 0.78);
        cairo_line_to(cr, cx - w * 0.06, h * 0.65);
        cairo_curve_to(cr, cx - w * 0.1, h * 0.6, cx - w * 0.28, h * 0.55, cx - w * 0.28, h * 0.12);
        cairo_close_path(cr);
        fillShaded(cr, m, cx, h * 0.35, w * 0.4, 2);
        setColor(cr, shade(m, 0.5));
        cairo_set_line_width(cr, 3);
        cairo_arc(cr, cx - w * 0.28, h * 0.3, w * 0.12, kPi / 2, 1.5 * kPi);
        cairo_stroke(cr);
        cairo_arc(cr, cx + w * 0.28, h * 0.3, w * 0.12, -kPi / 2, kPi / 2);
        cairo_stroke(cr);
        return;
    }
    static const uint32_t ribbons[] = {0xd02020, 0x2050d0, 0x20a040, 0xd0a020};
    Rgb ribbon = hex(ribbons[index % 4]);
    polygonPath(cr, {cx - w * 0.22, 0, cx - w * 0.02, 0, cx + w * 0.05, h * 0.45, cx - w * 0.12, h * 0.45});
    fillOutlined(cr, ribbon, 1.5);
    polygonPath(cr, {cx + w * 0.22, 0, cx + w * 0.02, 0, cx - w * 0.05, h * 0.45, cx + w * 0.12, h * 0.45});
    fillOutlined(cr, shade(ribbon, 0.8), 1.5);
    static const uint32_t metals[] = {0xcd7f32, 0xc0c0c8, 0xffd030};
    ball(cr, cx, h * 0.63, w * 0.3, hex(metals[(index / 4) % 3]), 2);
    starPath(cr, cx, h * 0.63, w * 0.17, w * 0.07, 5 + index % 4);
    setColor(cr, hex(0xffffff, 0.85));
    cairo_fill(cr);
}

void drawTouchButton(cairo_t* cr, double w, double h, int index)
{
    circlePath(cr, w / 2, h / 2, w / 2 - 3);
    fillShaded(cr, hex(0x4060a0, 0.7), w / 2, h / 2, w / 2, 2);
    setColor(cr, hex(0xffffff, 0.9));
    double cx = w / 2, cy = h / 2, r = w * 0.2;
    switch (index) {
    case 0: drawCrosshair(cr, w, h); break;
    case 1: cairo_rectangle(cr, cx - r, cy - r, r * 0.7, r * 2); cairo_rectangle(cr, cx + r * 0.3, cy - r, r * 0.7, r * 2); cairo_fill(cr); break;
    case 2: polygonPath(cr, {cx - r, cy + r, cx, cy - r, cx + r, cy + r}); cairo_fill(cr); break;
    case 3:  // the missile button: a missile, as the HUD's counter shows it
        cairo_save(cr);
        cairo_translate(cr, cx - r * 0.7, cy - r * 1.4);
        drawMissile(cr, r * 1.4, r * 2.9, 0, hex(0xe04030));
        cairo_restore(cr);
        break;
    default: circlePath(cr, cx, cy, r); cairo_fill(cr); glow(cr, cx, cy, r * 1.8, hex(0xff8040, 0.6)); break;
    }
}

void drawWarningStrip(cairo_t* cr, double w, double h)
{
    // White and black stripes: every banner tints the white with its own colour (green safe zones, orange-red
    // danger zones, the blue ring of the story's galaxy scene).
    setColor(cr, hex(0xffffff));
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    setColor(cr, hex(0x181818));
    for (double x = -h; x < w; x += h)
        polygonPath(cr, {x, h, x + h / 2, h, x + h, 0, x + h / 2, 0});
    cairo_fill(cr);
}

}
