#pragma once
#include <cstdint>
#include <string>

class Skin;
class Texture;

// What every client-side effect shares: draws from the process's own generator (never the shared network
// source, so peers show different but equivalent effects), the fan that bursts spread their pieces over,
// the sheets and frames they are drawn with, and the graphics-detail setting.

// u = next() / 65536, in [0, 1).
float randomFraction();
// +1 for an odd draw, -1 for an even one.
float randomSign();

// One piece of a burst over a fan: four draws in order (angle, distance, rate, scale).
struct BurstDraw {
    float angle = 0;
    float distance = 0;
    double rate = 0;
    float scale = 0;
};
// angle = dir + spread/2 x v with v = 2u - 1 in -1..1; distance from distA to distB, shortened by
// cos(v x pi/2) towards the edges of a partial fan when `shortenEdges` (a full circle keeps it).
BurstDraw drawFan(float dir, float spread, float distA, float distB, bool shortenEdges);
// drawFan, then the rate (rateA..rateB) and the scale (scaleA..scaleB) of the piece.
BurstDraw drawBurst(float dir, float spread, float distA, float distB, double rateA, double rateB, float scaleA,
                    float scaleB, bool shortenEdges);

// One thrown piece: u1 sets both speed (speedB..speedA) and scale (scaleA..scaleB), so the fastest pieces
// are the smallest; u2 the angle in the window dir - spread/2 .. dir + spread/2.
struct ThrowDraw {
    float angle = 0;
    float speed = 0;
    float scale = 0;
};
ThrowDraw drawThrow(float dir, float spread, float speedA, float speedB, float scaleA, float scaleB);

// A sheet (a texture with its frames) or a single frame ("name:index"); fatal when it is not declared.
Texture* findSheet(const std::u16string& name);
Skin* findFrame(const std::u16string& name);
// The frame at fraction f of the sheet: trunc(count x f), limited to the frames that exist.
Skin* sheetFrameAt(const Texture* sheet, float f);
int32_t sheetFrameCount(const Texture* sheet);

// A frame phase moved on and wrapped into 0..1 (a negative remainder gets + 1).
float wrapPhase(float phase);

// The configuration's graphics-detail setting; 0 before the global object exists.
int32_t graphicsDetail();

// The colour with its alpha byte replaced.
uint32_t withAlpha(uint32_t colour, int32_t alpha);
