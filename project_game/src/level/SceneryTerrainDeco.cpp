/*
 * Keeps a decoration band attached to a terrain strip. Construction, replication and the editor's
 * properties all fill `settings`; `netPostReplicate` creates the skin on those settings, and
 * `refresh` turns the anchor into a starting column, builds the band and stands it on the terrain.
 * The terrain is held twice, as the watched reference `pTerrain` and as its `TerrainEdges` side in
 * `settings.pTerrain`, and the two must change together. Dragging and the editor keys alter the
 * fields and then call `refresh`.
 */
#include "level/SceneryTerrainDeco.h"

#include <algorithm>
#include <cstddef>
#include <memory>

#include "core/ErrorManager.h"
#include "core/Event.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "core/PropertyBitflag.h"
#include "core/PropertyBuilders.h"
#include "core/PropertyContainer.h"
#include "core/PropertyFloat.h"
#include "core/PropertyPointer.h"
#include "effects/ScenePose.h"
#include "effects/TerrainDecoSkin.h"
#include "effects/TerrainEdges.h"
#include "level/ContextEditor.h"
#include "level/EditorDrawing.h"
#include "level/EditorKeys.h"
#include "level/EditorSite.h"
#include "level/SceneryTerrainDecoCalls.h"
#include "media/Quad.h"
#include "media/VyrInput.h"
#include "net/PropertyRPCBase.h"
#include "scene/Context.h"
#include "scene/FocusManager.h"

VYR_REGISTER(SceneryTerrainDeco, EditorSkinnedObject);

namespace {

// The tint of the anchor's mark in the editor, and how near the pointer picks it.
constexpr UColor kAnchorColour = 0xFF00FFFF;
constexpr float kAnchorPickRadius = 16;
// The names of the band's bits in the editor, lowest bit first.
const char16_t* const kFlagNames[] = {u"negate thickness", u"follow edge 1", u"keep up normal", u"profile grow",
                                      u"profile shrink",   u"ease in",       u"ease out",       u"terrain thickness",
                                      u"v by thickness",   u"u from world",  u"bevel",          u"flip v",
                                      u"swap u and v",     nullptr};

void replicateXY(Packet& packet, V3& v)
{
    // Reading goes through a local pair, so a failed packet leaves the vector as it was. A
    // successful read sets z to 0.
    float xy[2] = {v.x, v.y};
    packet.doFloat16(xy[0]);
    packet.doFloat16(xy[1]);
    if (!packet.bWriting && !packet.failed()) {
        v = V3(xy[0], xy[1], 0);
    }
}

// A vector of which only x and y are kept.
PropertyContainer* planeProperty(const char16_t* name, V3& v)
{
    auto* container = new PropertyContainer(name, 0);
    container->append(new PropertyFloat(u"x", 0, &v.x));
    container->append(new PropertyFloat(u"y", 0, &v.y));
    return container;
}

}  // namespace

void SceneryTerrainDeco::setTerrain(Renderable* terrain)
{
    // The reference is set first because `terrainEdges` derives its result from it.
    pTerrain.set(terrain);
    settings.pTerrain = terrainEdges();
}

void SceneryTerrainDeco::construct(Renderable* terrain, Quad* refQuad, int32_t segmentsX, int32_t flags)
{
    RPCSceneryTerrainDecoConstruct(this, terrain, refQuad, segmentsX, flags).invoke();
}

void SceneryTerrainDeco::local_construct(Renderable* terrain, Quad* refQuad, int32_t segmentsX, int32_t flags)
{
    // Run from the editor's construct row with its arguments left empty, the action makes nothing rather than end
    // the program.
    if (ContextEditor::active() && (refQuad == nullptr || segmentsX < 1)) {
        const std::u16string why =
            u"A terrain decoration is made with a picture and at least one column: nothing made.";
        if (EditorSite* site = ContextEditor::activeSite()) {
            site->showStatus(why);
        } else {
            VYR_LOG(u"%s", why);
        }
        return;
    }
    // A null terrain is accepted here; `refresh` then builds nothing until one is set. This
    // function only fills the settings and does not build the band itself.
    setTerrain(terrain);
    // Named as the checks report them.
    const Quad* pSkinRefQuad = refQuad;
    VYR_CHECK(pSkinRefQuad != NULL);
    const int32_t skinSegmentsX = segmentsX;
    VYR_CHECK(skinSegmentsX > 0);
    settings.pSkinRefQuad = pSkinRefQuad;
    settings.skinSegmentsX = skinSegmentsX;
    // Two rows are the least that `canBuildBand` accepts.
    settings.skinSegmentsY = 2;
    settings.skinFlags = flags;
}

bool SceneryTerrainDeco::canBuildBand() const
{
    // The terrain is not part of this test; `refresh` checks it separately.
    return settings.pSkinRefQuad != nullptr && settings.skinSegmentsX >= 2 &&
           settings.skinSegmentsX <= kMostSegmentsX && settings.skinSegmentsY >= 2 &&
           settings.skinSegmentsY <= kMostSegmentsY;
}

std::u16string SceneryTerrainDeco::checkLoaded() const
{
    // Only the upper bounds are refused on loading. 5000 columns fail here, while 0 columns or a
    // missing picture pass and are left to `checkPlayable`.
    if (settings.skinSegmentsX > kMostSegmentsX || settings.skinSegmentsY > kMostSegmentsY) {
        return u"a terrain decoration with more columns or rows than a band can have";
    }
    // The reference holds an object, but the cast to `TerrainEdges` gave null. An empty reference
    // is accepted.
    if (pTerrain.get() != nullptr && terrainEdges() == nullptr) {
        return u"a terrain decoration on something that is not a terrain strip";
    }
    return u"";
}

std::u16string SceneryTerrainDeco::checkPlayable() const
{
    return canBuildBand() ? u"" : u"a terrain decoration without a picture or without two columns and rows";
}

// The unchecked cast relies on the skin that `netPostReplicate` installs; before that the result
// is null.
TerrainDecoSkin* SceneryTerrainDeco::band() const { return static_cast<TerrainDecoSkin*>(pSkin); }

// A cast across to another base of the same object, so it has to be dynamic. It gives null both
// for an empty reference and for an object that is no terrain strip.
const TerrainEdges* SceneryTerrainDeco::terrainEdges() const { return dynamic_cast<const TerrainEdges*>(pTerrain.get()); }

void SceneryTerrainDeco::addPropertiesTo(PropertyContainer& container)
{
    EditorSkinnedObject::addPropertiesTo(container);
    container.append(pTerrain.property(u"pTerrain"));
    // The settings hold the picture as const, while the property needs a pointer it can write
    // through.
    container.append(new PropertyPointer(u"pSkinRefQuad", PROPERTY_RESOURCE,
                                         const_cast<Quad**>(&settings.pSkinRefQuad), &Quad::classRecord));
    container.append(planeProperty(u"skinNudge", settings.skinNudge));
    container.append(planeProperty(u"skinNudgeAbs", settings.skinNudgeAbs));
    container.append(planeProperty(u"skinTexScale", settings.skinTexScale));
    addPropertyFloat(container, u"zSlantLeaf", &settings.zSlantLeaf);
    addPropertyFloat(container, u"zSlantRoot", &settings.zSlantRoot);
    container.append(new PropertyBitflag(u"skinFlags", 0, &settings.skinFlags, kFlagNames));
    // The counts are plain ints here, so a typed value outside the band's limits does reach the
    // settings; `canBuildBand` is what keeps `refresh` from building with it.
    addPropertyInt(container, u"skinStartingSegmentX", &settings.skinStartingSegmentX);
    addPropertyInt(container, u"skinSegmentsX", &settings.skinSegmentsX);
    addPropertyInt(container, u"skinSegmentsY", &settings.skinSegmentsY);
    container.append(planeProperty(u"anchorPosition", anchorPosition));
    // The construct action with its four arguments, starting from what the decoration holds now.
    container.append(
        new PropertyRPCBase(u"construct", PROPERTY_CONSTRUCTOR,
                            std::make_unique<RPCSceneryTerrainDecoConstruct>(this, pTerrain.get(),
                                                                             const_cast<Quad*>(settings.pSkinRefQuad),
                                                                             settings.skinSegmentsX,
                                                                             settings.skinFlags)));
}

void SceneryTerrainDeco::netReplicate(Packet& packet)
{
    // Reading and writing share this one sequence, so a field added or moved here changes the
    // format for both. The starting column is not sent: each peer works it out from the anchor in
    // `refresh`.
    EditorSkinnedObject::netReplicate(packet);
    replicatePose(packet, *this);
    VyrBase* terrain = pTerrain.get();
    packet.doPointer2(terrain, &Renderable::classRecord);
    VyrBase* picture = const_cast<Quad*>(settings.pSkinRefQuad);
    packet.doResourcePointer2(picture, &Quad::classRecord);
    // Flags and counts pass through locals, as do the terrain and the picture, and reach the
    // settings only once the whole packet has been read and accepted. The vectors and slants below
    // go into their fields as they are read.
    int32_t flags = settings.skinFlags;
    int32_t columns = settings.skinSegmentsX;
    int32_t rows = settings.skinSegmentsY;
    packet.doPackedInt(flags);
    packet.doPackedIntIn(columns, 2, kMostSegmentsX);
    packet.doPackedIntIn(rows, 2, kMostSegmentsY);
    for (V3* v : {&settings.skinNudge, &settings.skinNudgeAbs, &settings.skinTexScale, &anchorPosition}) {
        replicateXY(packet, *v);
    }
    packet.doFloat16(settings.zSlantLeaf);
    packet.doFloat16(settings.zSlantRoot);
    if (packet.bWriting || packet.failed()) {
        return;
    }
    // The picture is required, but a null terrain is accepted; a terrain that is given must answer
    // `TerrainEdges`, or later casts would yield null.
    if (picture == nullptr || (terrain && !dynamic_cast<TerrainEdges*>(terrain))) {
        packet.fail(u"a terrain decoration needs a picture and a terrain strip");
        return;
    }
    setTerrain(static_cast<Renderable*>(terrain));
    settings.pSkinRefQuad = static_cast<Quad*>(picture);
    settings.skinFlags = flags;
    settings.skinSegmentsX = columns;
    settings.skinSegmentsY = rows;
}

// The skin works from the address of `settings`, so later edits reach it through `build` without a
// new skin.
void SceneryTerrainDeco::netPostReplicate() { replaceSkin(new TerrainDecoSkin(&settings)); }

// Building needs the terrain's points and transform, so it waits for the late pass.
void SceneryTerrainDeco::netPostReplicateLate() { refresh(); }

void SceneryTerrainDeco::refresh()
{
    const Renderable* terrain = pTerrain.get();
    // Derived again each time, since an editor property can change `pTerrain` without going
    // through `setTerrain`.
    settings.pTerrain = terrainEdges();
    // Leaving here keeps whatever band was built before.
    if (bPendingDelete || terrain == nullptr || settings.pTerrain == nullptr || pSkin == nullptr || !canBuildBand()) {
        return;
    }
    // Must come before `build`, which lays the columns from this one on.
    settings.skinStartingSegmentX = settings.pTerrain->segmentCoordinate(anchorPosition);
    // The editor looks at the level straight on: a band slanted in depth would stand off its terrain there.
    settings.bFlat = ContextEditor::active() != nullptr;
    band()->build();
    // The position set next is in the terrain's own space, so the terrain's transform has to be
    // the parent.
    parentMatrix = terrain->xform;
    setPosition(terrainVertex((settings.skinFlags & TerrainDecoSettings::FOLLOW_EDGE_1) ? 1 : 0,
                              settings.skinStartingSegmentX));
}

EditorObject::SkinField SceneryTerrainDeco::getEditableSkin()
{
    // The cast keeps a reference to the settings' own pointer, so a choice made through it lands
    // there.
    return skinField(const_cast<Quad*&>(settings.pSkinRefQuad));
}

V3 SceneryTerrainDeco::terrainVertex(int32_t row, int32_t index) const
{
    // Needs a terrain strip to be set; `refresh` makes sure of that before it calls.
    const TerrainEdges& terrain = *terrainEdges();
    const int32_t last = terrain.pointCount() - 1;
    const auto step = static_cast<float>(terrain.segmentWidth());
    // The strip is centred on x = 0: five points 10 apart run from -20 at index 0 to 20 at index
    // 4.
    const float x = static_cast<float>(index) * step - static_cast<float>(last) * step / 2;
    // A single point has no slope to continue, so its height holds everywhere.
    if (last < 1) {
        return V3(x, terrain.edgeHeight(row, 0), 0);
    }
    // Beyond an end the height goes on along the last segment's slope.
    const int32_t from = index < 0 ? 0 : (index > last ? last - 1 : -1);
    if (from < 0) {
        return V3(x, terrain.edgeHeight(row, index), 0);
    }
    const float a = terrain.edgeHeight(row, from);
    const float b = terrain.edgeHeight(row, from + 1);
    // With five points whose last two heights are 6 and 8, index 6 starts from point 3: 6 + 2 * 3
    // = 12.
    return V3(x, a + (b - a) * static_cast<float>(index - from), 0);
}

void SceneryTerrainDeco::editorMoveBy(float dx, float dy, float dz)
{
    // The anchor takes the full movement even when the band stays on the same terrain point, so
    // small drags add up until the next point is reached.
    anchorPosition += V3(dx, dy, dz);
    refresh();
}

bool SceneryTerrainDeco::onEditorKey()
{
    using S = TerrainDecoSettings;
    VyrInput& in = *vyr->pInput;
    const auto plain = [&in](int32_t key) { return in.isKeyPressedWithModifiers(key, EditorKeys::kNoModifier); };
    const auto shifted = [&in](int32_t key) { return in.isKeyPressedWithModifiers(key, EditorKeys::kShift); };
    // Ctrl+T counts as handled even without a terrain, and it skips the refresh because no setting
    // changes.
    if (in.isKeyPressedWithModifiers(EditorKeys::T, EditorKeys::kCtrl)) {
        if (pTerrain.get() != nullptr && vyr->pFocusManager != nullptr) {
            vyr->pFocusManager->setFocus(pTerrain.get());
        }
        return true;
    }
    int32_t& flags = settings.skinFlags;
    // Q and A use the repeating key and so go on while held; the other keys act through the
    // pressed test. Plain W and S change `skinNudgeAbs`, and with Shift they change `skinNudge`,
    // by 1 each time.
    const int32_t repeated = in.getKeyWithRepeat();
    if (plain(EditorKeys::Z)) {
        const int32_t profile = S::PROFILE_GROW | S::PROFILE_SHRINK;
        // Treats the two profile bits as a two-bit counter: neither, grow, shrink, both, then
        // neither again. The mask drops the carry, so the higher flags stay untouched.
        flags = (flags & ~profile) | ((flags + S::PROFILE_GROW) & profile);
    } else if (plain(EditorKeys::X)) {
        flags ^= S::KEEP_UP_NORMAL;
    } else if (plain(EditorKeys::C)) {
        const int32_t low = S::NEGATE_THICKNESS | S::FOLLOW_EDGE_1;
        // Counts the two lowest bits downwards: 0, 3, 2, 1, 0. The mask discards the borrow from
        // the higher flags.
        flags = (flags & ~low) | ((flags - 1) & low);
    } else if (plain(EditorKeys::W) || shifted(EditorKeys::W)) {
        (shifted(EditorKeys::W) ? settings.skinNudge : settings.skinNudgeAbs).y += 1;
    } else if (plain(EditorKeys::S) || shifted(EditorKeys::S)) {
        (shifted(EditorKeys::S) ? settings.skinNudge : settings.skinNudgeAbs).y -= 1;
    } else if (repeated == EditorKeys::Q) {
        settings.skinSegmentsX = std::min(settings.skinSegmentsX + 1, kMostSegmentsX);
    } else if (repeated == EditorKeys::A) {
        settings.skinSegmentsX = std::max(settings.skinSegmentsX - 1, kFewestEditedSegmentsX);
    } else {
        // An unhandled key returns before the refresh, so it does not rebuild the band.
        return false;
    }
    refresh();
    return true;
}

bool SceneryTerrainDeco::handleEvent(Event& event)
{
    if (event.code == Event::LINK_CLEARED && pTerrain.watches(event.link)) {
        // Cleared at once because `render` tests this pointer and `refresh` stops at the pending
        // deletion; neither may use the lost terrain while the decoration waits to be removed.
        // Links that `pTerrain` does not watch go on to the base class.
        settings.pTerrain = nullptr;
        bPendingDelete = true;
        return true;
    }
    return EditorSkinnedObject::handleEvent(event);
}

void SceneryTerrainDeco::render()
{
    // `knots` is empty until the first successful build, so a new skin is not drawn.
    if (settings.pTerrain != nullptr && band() != nullptr && !band()->knots.empty()) {
        EditorSkinnedObject::render();
    }
    if (ContextEditor::active() != nullptr) {
        EditorDrawing::symbol(anchorPosition, 1, kAnchorColour);
    }
}

bool SceneryTerrainDeco::isMouseInside()
{
    if (ContextEditor::active() != nullptr) {
        const V3 pointer = static_cast<Context*>(findContext())->mousePosition;
        // Depth is left out on both sides, so only the distance in the plane counts: a pointer 10
        // across and 12 up is about 15.6 away and picks the mark, while 12 and 12 is about 17 and
        // does not.
        if ((V3(pointer.x, pointer.y, 0) - V3(anchorPosition.x, anchorPosition.y, 0)).length() <= kAnchorPickRadius) {
            return true;
        }
    }
    return EditorSkinnedObject::isMouseInside();
}
