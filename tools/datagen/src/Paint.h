#pragma once
#include <cairo.h>

#include <cstdint>
#include <initializer_list>

namespace datagen {

// Drawing helpers shared by the art: colours, shapes, the shaded-and-outlined sprite style and glows.
struct Rgb {
    double r, g, b, a = 1.0;
};
constexpr double kPi = 3.14159265358979323846;

Rgb hex(uint32_t rgb, double alpha = 1.0);
// Factor below 1 darkens toward black, above 1 lightens toward white.
Rgb shade(Rgb c, double factor);
Rgb withAlpha(Rgb c, double alpha);
Rgb mix(Rgb a, Rgb b, double t);
void setColor(cairo_t* cr, Rgb c);

void circlePath(cairo_t* cr, double x, double y, double r);
void ellipsePath(cairo_t* cr, double x, double y, double rx, double ry);
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void starPath(cairo_t* cr, double x, double y, double outer, double inner, int points, double turn = 0);
void polygonPath(cairo_t* cr, std::initializer_list<double> xy);

// Fills the current path with a light-from-top-left radial shading of the base colour centred on (x, y) with
// radius r, then strokes it with a dark outline of the given width; the path is consumed.
void fillShaded(cairo_t* cr, Rgb base, double x, double y, double r, double outline = 2.0);
// Flat fill plus outline.
void fillOutlined(cairo_t* cr, Rgb fill, double outline = 2.0);
// A shaded ball with an outline and a glossy highlight.
void ball(cairo_t* cr, double x, double y, double r, Rgb base, double outline = 2.0);
// A soft radial glow: the colour at the centre fading to transparent at radius r; core sets the solid fraction.
void glow(cairo_t* cr, double x, double y, double r, Rgb c, double core = 0.0);
// A cartoon eye looking in direction (dx, dy) with pupil offset of up to a third of the radius.
void eye(cairo_t* cr, double x, double y, double r, double dx = 0, double dy = 0);
// Text in a bold sans face, centred on (x, y).
void label(cairo_t* cr, const char* text, double x, double y, double size, Rgb c);

// Deterministic pseudo-random numbers for scattering details.
class Random {
public:
    explicit Random(uint32_t seed) : state(seed * 2654435761u + 1u) {}
    uint32_t next();
    double uniform(double lo = 0.0, double hi = 1.0);

private:
    uint32_t state;
};

}
