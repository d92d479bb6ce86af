/*
 * Throws wreckage from one point, drawing a sheet and then an angle, speed and scale for each
 * piece. Kinds 7 to 9 are resolved anew on each call, so one emitter can throw a mix of sheets.
 */
#include "effects/DebrisEmitter.h"

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/RandomSeed.h"
#include "effects/DebrisPiece.h"
#include "base/EffectSupport.h"

VYR_REGISTER_ABSTRACT(DebrisEmitter, ParticleEmitter);

namespace {

constexpr const char16_t* kSheets[] = {u"debrisNut",    u"debrisScrew",    u"debrisPanel", u"debrisGlass",
                                       u"debrisGlass2", u"debrisEggshell", u"debrisStone"};

// Turns a kind into an index of kSheets: kind 8 gives 3 plus 0 or 1, and kind 9 stops at 5, so it
// never yields stone.
int32_t resolveKind(int32_t kind)
{
    switch (kind) {
    case 7:
        return static_cast<int32_t>(localRandom() % 3);
    case 8:
        return 3 + static_cast<int32_t>(localRandom() % 2);
    case 9:
        return static_cast<int32_t>(localRandom() % 6);
    default: return kind;
    }
}

} // namespace

Texture* DebrisEmitter::sheetForKind(int32_t kind)
{
    // Must come before the lookup, since resolveKind passes other kinds through unchanged and
    // kSheets has only seven entries.
    VYR_CHECK(kind >= 0 && kind <= 9);
    return findSheet(kSheets[resolveKind(kind)]);
}

DebrisEmitter::DebrisEmitter(int32_t kind, int32_t count, float x, float y, float z, float dir, float spread,
                             float speedA, float speedB, float scaleA, float scaleB, bool shrink, double rate,
                             double advance)
{
    emit(count, [&] {
        Texture* sheet = sheetForKind(kind);
        const ThrowDraw d = drawThrow(dir, spread, speedA, speedB, scaleA, scaleB);
        return new DebrisPiece(sheet, x, y, z, d.angle, d.speed, d.scale, shrink, rate, advance);
    });
}
