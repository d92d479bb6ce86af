/*
 * Builds an editor plant from a path, a reference picture and a seed, and spawns its in-game
 * counterpart. netPostReplicate() installs an empty mesh, which has to exist before
 * netPostReplicateLate() runs build(), because build() returns early without one. build() bends
 * the mesh along the path, sets the fruit on the tip and lays out the leaves; onEditorChanged()
 * runs it again, and the key handler does so with a fresh seed. Rendering draws the finished
 * pieces without rebuilding them.
 */
#include "level/EditorCavePlant.h"

#include <algorithm>

#include "core/ErrorManager.h"
#include "core/PropertyContainer.h"
#include "core/PropertyFloat.h"
#include "core/PropertyInt.h"
#include "core/PropertyPointer.h"
#include "core/PropertyUColor.h"
#include "core/RandomSeed.h"
#include "core/Vyr.h"
#include "effects/BezierPath.h"
#include "effects/MeshSkin.h"
#include "enemies/CavePlant.h"
#include "level/ContextEditor.h"
#include "level/EditorBezierPath.h"
#include "level/EditorKeys.h"
#include "media/Quad.h"
#include "media/VyrInput.h"

VYR_REGISTER(EditorCavePlant, EditorSkinnedObject);

namespace {

// The full width of the spread, in radians: 45 degrees, so a leaf turns at most 22.5 degrees to
// either side of the stem's heading.
constexpr float kLeafAngleRange = 0.7853982f;
// Caps both the mesh columns and the number of leaves, so an extreme length or scale cannot make
// either grow without limit.
constexpr int32_t kMostStemColumns = 4096;

// The frame of the plant's sheet, or null.
Skin* sheetFrame(int32_t frame) { return EditorSkinnedObject::findQuad(formatString(u"cavePlant:%d", frame).c_str()); }

// One step of the leaf generator; its upper 16 bits.
uint32_t leafStep(uint32_t& state)
{
    // The unsigned arithmetic wraps at 32 bits by design. From state 0 the new state is 2531011,
    // and the value returned is 38.
    state = state * 214013u + 2531011u;
    return (state >> 16) & 0xffff;
}

}  // namespace

EditorCavePlant::EditorCavePlant() : randomSeed(int32_t(localRandom())), pBezier(this)
{
    pRefQuad = findQuad(u"cavePlant:0");
}

void EditorCavePlant::addPropertiesTo(PropertyContainer& container)
{
    EditorSkinnedObject::addPropertiesTo(container);
    container.append(new PropertyPointer(u"pRefQuad", PROPERTY_RESOURCE, &pRefQuad, &Quad::classRecord));
    container.append(pBezier.property(u"pBezier"));
    container.append(new PropertyFloat(u"overallScaling", 0, &overallScaling));
    container.append(new PropertyUColor(u"fruitColor", 0, &fruitColor));
    container.append(new PropertyInt(u"randomSeed", 0, &randomSeed));
}

EditorBezierPath* EditorCavePlant::path() const { return pBezier.get(); }
void EditorCavePlant::setPath(EditorBezierPath* path) { pBezier.set(path); }

void EditorCavePlant::netPostReplicate() { replaceSkin(new MeshSkin); }

void EditorCavePlant::netPostReplicateLate() { build(); }

void EditorCavePlant::onEditorChanged()
{
    EditorSkinnedObject::onEditorChanged();
    build();
}

V3 EditorCavePlant::getTipPosition()
{
    if (!pBezier.get() || !pRefQuad) {
        return V3();
    }
    // Stem positions run from -width / 2 at the base to width / 2 at the tip, whatever the path's
    // length; buildLeaves() places leaves on the same scale.
    return local2world(V3(pRefQuad->width / 2, 0, 0));
}

float EditorCavePlant::tipHeading() const
{
    float heading = 0;
    const EditorBezierPath* bezier = pBezier.get();
    if (bezier && bezier->segmentCount() > 0) {
        bezier->evaluate(bezier->totalLength, &heading, false, false);
    }
    return heading;
}

// A path without segments gives the plant nothing to grow along, so it spawns nothing.
bool EditorCavePlant::spawns() const
{
    const EditorBezierPath* bezier = pBezier.get();
    return bezier && bezier->segmentCount() > 0;
}

VyrBase* EditorCavePlant::spawnInGameObject(int32_t& spawnSequence)
{
    VYR_CHECK(pBezier != NULL);
    // Copied to a local so that the callback captures the number and not this object.
    const int32_t uid = editorObjectUID;
    return spawnRecorded<CavePlant>(new CavePlant, spawnSequence, [uid](CavePlant& plant) { plant.construct(uid); });
}

void EditorCavePlant::build()
{
    // Null until netPostReplicate() has put a mesh in place; the plant's earlier skin, if any, is
    // then left alone.
    auto* skin = dynamic_cast<MeshSkin*>(pSkin);
    if (!skin || !pRefQuad) {
        return;
    }
    EditorBezierPath* bezier = pBezier.get();
    const bool hasPath = bezier && bezier->segmentCount() > 0;
    const float length = hasPath ? bezier->totalLength : pRefQuad->width;
    const float s = overallScaling;
    const float column = highDetail() ? 24.0f : 32.0f;
    // Capped while still a float, since converting a value too large for int32_t is undefined. A
    // length of 960 gives 40 columns in high detail and 30 otherwise; a length of 10 gives 0,
    // raised to 2.
    const int32_t columns =
        std::clamp(int32_t(std::min(length / column, float(kMostStemColumns))), 2, kMostStemColumns);
    skin->init(columns, highDetail() ? 3 : 2);
    skin->setFromQuad(pRefQuad, false, false, false);
    // Guards the division by the scale. A length of 600 at scale 2 is mapped as 300.
    if (s != 0 && pRefQuad->width > 0) {
        skin->setTextureMapping(0, 0, length / s, -1, false);
    }
    std::fill(skin->thicknessA.begin(), skin->thicknessA.end(), s);
    std::fill(skin->thicknessB.begin(), skin->thicknessB.end(), s);
    skin->scaleThickness(0.75f, 1.0f, 0.5f);
    // Runs on both branches: a rebuild would otherwise add to the old leaves, and a plant that
    // lost its path would keep them.
    leaves.deleteChildren();
    if (hasPath) {
        BezierPath spine;
        int32_t sequence = 0;
        bezier->copyToBezierPath(sequence, spine, true);
        skin->bendAlongWholePath(spine);
        // Uses the plant's own colour. fruitColor tints the preview in render() and is what
        // fruitColour() returns.
        placeAtTip(fruit, 1, color);
        buildLeaves(*bezier, length);
    } else {
        skin->resetGrid(-1, -1);
    }
    skin->updateVertexBuffer();
    onXformChanged();
}

// Leaves from 100 x s short of the tip toward the base, each one's size, side, angle, frame and spacing drawn
// from the plant's seed.
void EditorCavePlant::buildLeaves(const EditorBezierPath& bezier, float length)
{
    const float s = overallScaling;
    const float w = pRefQuad->width;
    // Works on a copy, so randomSeed is unchanged and the next build repeats the layout. The draws
    // below must keep their number and order: one more or a swap would change the plants of
    // existing seeds.
    uint32_t state = uint32_t(randomSeed);
    float remaining = length - 100 * s;
    // The count also ends the loop when the scale is 0, where the spacing is 0 and remaining never
    // shrinks.
    for (int32_t made = 0; remaining > 0 && made < kMostStemColumns; ++made) {
        const float t = length > 0 ? remaining / length : 0;
        float heading = 0;
        bezier.evaluate(length * t, &heading, false, false);
        // Leaves shrink toward the tip: the first factor is 1 at the base (t = 0), 0.625 halfway
        // and 0.5 at the tip. The draw then enlarges the leaf by up to a quarter.
        const float size = (1 - 0.5f * (1 - (1 - t) * (1 - t))) * (1 + 0.25f * float(leafStep(state)) / 65536) * s;
        // An odd draw keeps the leaf as it is; an even one mirrors it through the negative y scale
        // set below.
        const float side = leafStep(state) % 2 == 1 ? 1.0f : -1.0f;
        const float angle = heading + float(leafStep(state)) / 65536 * kLeafAngleRange - kLeafAngleRange / 2;
        auto* leaf = new Renderable;
        if (Skin* frame = sheetFrame(2 + int32_t(leafStep(state) % 2))) {
            leaf->setSkin(frame);
        }
        leaf->setPosition(local2world(V3(-w / 2 + w * t, 0, 0)));
        leaf->rotation = V3(0, 0, angle);
        leaf->setScale(V3(size, side * size, 1));
        leaf->color = color;
        leaves.addChild(leaf);
        // The gap to the next leaf is from 25 to just under 200 times the scale; a draw of 32768
        // gives 112.5 times.
        remaining -= (25 + 175 * float(leafStep(state)) / 65536) * s;
    }
}

void EditorCavePlant::placeAtTip(Renderable& piece, int32_t frame, UColor colour)
{
    if (Skin* skin = sheetFrame(frame)) {
        piece.setSkin(skin);
    }
    piece.setPosition(getTipPosition());
    piece.rotation = V3(0, 0, tipHeading());
    piece.setScale(V3(overallScaling, overallScaling, 1));
    piece.color = colour;
}

void EditorCavePlant::render()
{
    EditorSkinnedObject::render();
    // Without a path to grow along it grows no fruit.
    if (ContextEditor::active() && spawns()) {
        // Where the fruit will grow, drawn while editing only.
        Renderable preview;
        // Placed anew each time it is drawn, so a changed fruitColor shows without a rebuild.
        placeAtTip(preview, kFruitPreviewFrame, fruitColor);
        preview.render();
    }
    if (pBezier.get()) {
        fruit.render();
        leaves.render();
    }
}

bool EditorCavePlant::showsEditorIcon() const { return !spawns() || EditorSkinnedObject::showsEditorIcon(); }

bool EditorCavePlant::onEditorKey()
{
    if (!vyr->pInput->isKeyPressedWithModifiers(EditorKeys::A, EditorKeys::kNoModifier)) {
        return false;
    }
    // The seed is a registered property, so storing it, rather than the leaves, is enough to get
    // the same layout back.
    randomSeed = int32_t(localRandom());
    onEditorChanged();
    return true;
}

bool EditorCavePlant::linkObject(EditorObject& candidate)
{
    auto* path = dynamic_cast<EditorBezierPath*>(&candidate);
    if (path) {
        // A candidate of another type leaves the current path untouched and yields false.
        setPath(path);
    }
    return path != nullptr;
}
