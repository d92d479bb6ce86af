/*
 * Throws crystal pieces from one point, all with the same frame, colour and rate. The frame is
 * looked up once, while angle, speed and scale are drawn anew inside the callback, so the pieces
 * scatter instead of flying together.
 */
#include "effects/CrystalDebrisEmitter.h"

#include "effects/CrystalPiece.h"
#include "base/EffectSupport.h"

VYR_REGISTER_ABSTRACT(CrystalDebrisEmitter, ParticleEmitter);

CrystalDebrisEmitter::CrystalDebrisEmitter(int32_t count, float x, float y, float z, float dir, float spread,
                                           float speedA, float speedB, float scaleA, float scaleB, uint32_t colour,
                                           double rate, double advance)
{
    Skin* skin = findFrame(u"debrisCrystal:0");
    emit(count, [&] {
        const ThrowDraw d = drawThrow(dir, spread, speedA, speedB, scaleA, scaleB);
        return new CrystalPiece(skin, x, y, z, d.angle, d.speed, d.scale, colour, rate, advance);
    });
}
