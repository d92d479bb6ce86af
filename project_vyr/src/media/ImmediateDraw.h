#pragma once
#include <utility>
#include <vector>

#include "core/Color.h"
#include "core/V3.h"

// Shapes drawn at once through a temporary vertex buffer, with the identity world transform, no texture and a
// texture stage that takes the vertices' colours alone (blended along a line or across a triangle), in whatever
// view and projection the current camera set.
void drawFilledRect(float left, float top, float right, float bottom, UColor color);
void drawRectOutline(float left, float top, float right, float bottom, UColor color);
void drawPoint(float x, float y, UColor color);
// A filled triangle, its corners' colours blended across it.
void drawTriangle(const float (&x)[3], const float (&y)[3], const UColor (&colors)[3]);
// A line fading from the start colour to the end colour; an end colour of 0 means the start colour.
void drawLine(float x1, float y1, float x2, float y2, UColor startColor, UColor endColor);
// Joins the points (x and y; z is ignored) with lines in one colour.
void drawLineStrip(const std::vector<V3>& points, UColor color);
// Lines between the points taken in pairs (0 to 1, 2 to 3, ...; x and y, z is ignored), each point in its own
// colour and the colours blended along each line; an odd last point is left out.
void drawLineList(const std::vector<std::pair<V3, UColor>>& points);
