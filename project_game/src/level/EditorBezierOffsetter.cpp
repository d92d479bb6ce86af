/*
 * Blends two border paths into a route for each spawn sequence. fractionFor turns the sequence
 * into a fraction between the borders, and copyToBezierPath mixes paired vertices and tangents by
 * it. The random modes share one generator state: fractionFor seeds it afresh, and the per-vertex
 * mode goes on drawing from where that left off, so the two must run in this order. The editor's
 * preview draws its routes through the same copyToBezierPath.
 */
#include "level/EditorBezierOffsetter.h"

#include <algorithm>
#include <cmath>

#include "core/PropertyContainer.h"
#include "core/PropertyFloat.h"
#include "core/PropertyInt.h"
#include "effects/BezierPath.h"
#include "level/ContextEditor.h"
#include "level/EditorBezierVertex.h"
#include "level/LevelLimits.h"
#include "level/PropertyEnum.h"
#include "net/NetRole.h"

VYR_REGISTER(EditorBezierOffsetter, EditorBezierPath);

namespace {

constexpr UColor kRouteColour = 0x4080FF00;
constexpr int32_t kMostRoutesShown = 1024;

}  // namespace

EditorBezierOffsetter::EditorBezierOffsetter() : pBezier1(this), pBezier2(this) { setEditorIcon(5); }

void EditorBezierOffsetter::addPropertiesTo(PropertyContainer& container)
{
    EditorBezierPath::addPropertiesTo(container);
    container.append(pBezier1.property(u"pBezier1"));
    container.append(pBezier2.property(u"pBezier2"));
    container.append(new PropertyEnum(u"offsetterMode", 0, &offsetterMode, MODE_COUNT));
    container.append(new PropertyFloat(u"offsetterStep", 0, &offsetterStep));
    // The lower limit of 1 matters because fractionFor divides by this value.
    container.append(new PropertyInt(u"offsetterBatching", 0, &offsetterBatching, 1, levelLimits::kMaxSpawnArithmetic));
}

std::u16string EditorBezierOffsetter::checkPlayable() const
{
    const EditorBezierPath* first = pBezier1.get();
    const EditorBezierPath* second = pBezier2.get();
    // The second border may have more vertices than the first; the surplus is left unpaired.
    const bool usable = first && second && second->vertexCount() >= first->vertexCount();
    return usable ? u"" : u"a path offsetter without two matching borders";
}

int32_t EditorBezierOffsetter::routePoints() const
{
    const EditorBezierPath* first = pBezier1.get();
    const EditorBezierPath* second = pBezier2.get();
    return first && second ? std::min(first->vertexCount(), second->vertexCount()) : 0;
}

void EditorBezierOffsetter::setBorders(EditorBezierPath* first, EditorBezierPath* second)
{
    pBezier1.set(first);
    pBezier2.set(second);
}

// A linear congruential step whose unsigned product wraps at 32 bits. The upper 16 bits give the
// fraction, from 0 up to but not including 1: a state of 0 becomes 2531011, whose upper half is
// 38, so about 0.0006.
float EditorBezierOffsetter::nextRandom()
{
    offsetterRandomState = offsetterRandomState * 214013u + 2531011u;
    return float((offsetterRandomState >> 16) & 0xffff) / 65536.0f;
}

float EditorBezierOffsetter::fractionFor(int32_t spawnSequence)
{
    // Sequences of one batch share a fraction: with a batching of 3, sequences 0 to 2 are batch 0
    // and 3 to 5 are batch 1.
    const int32_t batch = spawnSequence / offsetterBatching;
    if (offsetterMode >= MODE_RANDOM_PER_BATCH) {
        // Without a role there is no random source, so the fraction simply grows with the sequence
        // and may pass 1; copyToBezierPath clamps it.
        if (!THEROLE) {
            return offsetterStep * float(spawnSequence);
        }
        // The seed is drawn once, at the first need, and kept.
        if (offsetterSeed < 0) {
            offsetterSeed = int32_t(THEROLE->random.getI(0xffff));
        }
        // Starting from the seed each time and drawing batch + 1 numbers makes the result depend
        // on the seed and the batch alone, not on which routes were asked for before.
        offsetterRandomState = uint32_t(offsetterSeed);
        float r = 0;
        for (int32_t i = 0; i <= batch; ++i) {
            r = nextRandom();
        }
        return r;
    }
    float r = 0;
    float direction = 1;
    // Replays the steps from the first border. With a step of 0.4, batches 0 to 4 give 0, 0.4,
    // 0.8, 1, 1 when clamped, 0, 0.4, 0.8, 0.2, 0.6 when wrapped, and 0, 0.4, 0.8, 0.8, 0.4 when
    // bounced, where 1.2 is mirrored at 1 and the direction turns.
    for (int32_t i = 0; i < batch; ++i) {
        r += offsetterStep * direction;
        if (offsetterMode == MODE_CLAMP && r > 1) {
            r = 1;
        } else if (offsetterMode == MODE_WRAP && r > 1) {
            r -= 1;
        } else if (offsetterMode == MODE_BOUNCE) {
            if (r < 0) {
                r = -r;
                direction = 1;
            }
            if (r > 1) {
                direction = -1;
                r = 1 - (r - 1);
            }
        }
    }
    return r;
}

void EditorBezierOffsetter::render()
{
    EditorBezierPath::render();
    const EditorBezierPath* first = pBezier1.get();
    const EditorBezierPath* second = pBezier2.get();
    // Testing for "not above 0" also turns away a step that is not a number, before the division
    // by it.
    if (!ContextEditor::active() || !first || !second || first->vertexCount() != second->vertexCount() ||
        first->vertexCount() < 2 || !(offsetterStep > 0)) {
        return;
    }
    // A step too small to show would ask for more routes than a frame can draw.
    const auto routes = int32_t(std::min(std::trunc(1 / offsetterStep + 1), float(kMostRoutesShown)));
    // A step of 0.25 gives 5 routes, from the first border at 0 to the second at 1.
    for (int32_t i = 0; i < routes; ++i) {
        BezierPath route;
        route.style = style;
        int32_t sequence = i;
        // Local coordinates, because sampledCurve applies this object's transform to the points
        // itself.
        copyToBezierPath(sequence, route, true);
        drawDashes(sampledCurve(route.segmentCount(), route.totalLength,
                                [&route](float distance) { return route.evaluateStyle(distance, nullptr); }),
                   kRouteColour);
    }
}

void EditorBezierOffsetter::copyToBezierPath(int32_t& spawnSequence, BezierPath& target, bool useLocalCoordinates)
{
    const EditorBezierPath* first = pBezier1.get();
    const EditorBezierPath* second = pBezier2.get();
    // Without both borders the target stays as it was.
    if (!first || !second) {
        return;
    }
    float r = fractionFor(spawnSequence);
    const bool perVertex = offsetterMode == MODE_RANDOM_PER_VERTEX && THEROLE;
    for (int32_t i = 0; i < first->vertexCount() && i < second->vertexCount(); ++i) {
        const EditorBezierVertex* a = first->vertexAt(i);
        const EditorBezierVertex* b = second->vertexAt(i);
        // Clamped here for all modes, since a wrapped step above 1 or the count without a role can
        // leave the range.
        const float t = std::clamp(r, 0.0f, 1.0f);
        copyPoint(target, a->vertex + (b->vertex - a->vertex) * t, a->tangent + (b->tangent - a->tangent) * t,
                  useLocalCoordinates);
        if (perVertex) {
            r = nextRandom();
        }
    }
    // Whether the route closes depends on the offsetter's own flag, not on the borders.
    if (bLooping && !target.isEmpty()) {
        target.closePath();
    }
}

// Once both borders are set, linking a further path replaces the second.
bool EditorBezierOffsetter::linkObject(EditorObject& candidate)
{
    auto* path = dynamic_cast<EditorBezierPath*>(&candidate);
    if (path) {
        (pBezier1.get() ? pBezier2 : pBezier1).set(path);
    }
    return path != nullptr;
}
