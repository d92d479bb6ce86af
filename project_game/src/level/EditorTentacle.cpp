#include "level/EditorTentacle.h"

#include <algorithm>

#include "core/PropertyBool.h"
#include "core/PropertyContainer.h"
#include "core/PropertyDouble.h"
#include "core/PropertyFloat.h"
#include "core/PropertyPointer.h"
#include "core/PropertySubObject.h"
#include "effects/BezierPath.h"
#include "effects/MeshSkin.h"
#include "level/EditorBezierPath.h"
#include "media/Quad.h"

VYR_REGISTER(EditorTentacle, EditorSkinnedObject);

namespace {

// Length units per mesh column, by detail.
constexpr float kFineColumn = 24;
constexpr float kCoarseColumn = 32;
// The tip tapers over this length.
constexpr float kTaperLength = 256;
constexpr int32_t kMostColumns = 4096;

}  // namespace

EditorTentacle::EditorTentacle() : pBezier(this)
{
    bOwnsSkin = true;
    pRefQuad = findQuad(u"quorvane:0");
}

void EditorTentacle::addPropertiesTo(PropertyContainer& container)
{
    EditorSkinnedObject::addPropertiesTo(container);
    container.append(new PropertyPointer(u"pRefQuad", PROPERTY_RESOURCE, &pRefQuad, &Quad::classRecord));
    container.append(pBezier.property(u"pBezier"));
    container.append(new PropertySubObject(u"appearRail", 0, &appearRail));
    container.append(new PropertySubObject(u"disappearRail", 0, &disappearRail));
    container.append(new PropertyFloat(u"movementSpeed", 0, &movementSpeed));
    container.append(new PropertyFloat(u"movementAcceleration", 0, &movementAcceleration));
    container.append(new PropertyFloat(u"recoverSpeedFraction", 0, &recoverSpeedFraction));
    container.append(new PropertyDouble(u"painPause", 0, &painPause));
    container.append(new PropertyFloat(u"overallScaling", 0, &overallScaling));
    container.append(new PropertyFloat(u"minimumExtension", 0, &minimumExtension));
    container.append(new PropertyFloat(u"painRetraction", 0, &painRetraction));
    container.append(new PropertyBool(u"bTexFlipHorizontal", 0, &bTexFlipHorizontal));
    container.append(new PropertyBool(u"bTexFlipVertical", 0, &bTexFlipVertical));
    container.append(new PropertyBool(u"bTexRotate90", 0, &bTexRotate90));
}

EditorBezierPath* EditorTentacle::path() const { return pBezier.get(); }
void EditorTentacle::setPath(EditorBezierPath* path) { pBezier.set(path); }

void EditorTentacle::netPostReplicate()
{
    if (pSkin) {
        pSkin->destroy();
    }
    pSkin = nullptr;
    setSkin(new MeshSkin);
}

void EditorTentacle::netPostReplicateLate()
{
    if (const EditorBezierPath* bezier = pBezier.get()) {
        minimumExtension = std::min(minimumExtension, bezier->totalLength);
    }
    rebuild();
}

void EditorTentacle::onEditorChanged()
{
    EditorSkinnedObject::onEditorChanged();
    rebuild();
}

void EditorTentacle::buildTentacleSkin(MeshSkin& skin, const Quad& quad, float length, float scaling, bool flipH,
                                       bool flipV, bool rotate90)
{
    const float column = highDetail() ? kFineColumn : kCoarseColumn;
    const int32_t columns = std::clamp(int32_t(std::min(length / column, float(kMostColumns))), 2, kMostColumns);
    skin.init(columns, highDetail() ? 3 : 2);
    skin.setFromQuad(&quad, flipH, flipV, rotate90);
    const float repeat = rotate90 ? quad.height : quad.width;
    if (repeat > 0 && scaling != 0 && quad.width > 0) {
        skin.setTextureMapping(-(length / repeat) / scaling, 0, (length / scaling) / quad.width, -1, rotate90);
    }
    const int32_t last = columns - 1;
    const float taperStart = float(last) - kTaperLength / column;
    for (int32_t i = 0; i < columns; ++i) {
        const float r = float(last) == taperStart
                            ? 0
                            : std::clamp((float(i) - taperStart) / (float(last) - taperStart), 0.0f, 1.0f);
        skin.thicknessA[size_t(i)] = skin.thicknessB[size_t(i)] = scaling * (1 - r * r);
    }
    skin.scaleThickness(0.75f, 1.0f, 0.5f);
}

void EditorTentacle::rebuild()
{
    auto* skin = dynamic_cast<MeshSkin*>(pSkin);
    if (!skin || !pRefQuad) {
        return;
    }
    EditorBezierPath* bezier = pBezier.get();
    const float length = bezier ? bezier->totalLength : pRefQuad->width;
    buildTentacleSkin(*skin, *pRefQuad, length, overallScaling, bTexFlipHorizontal, bTexFlipVertical, bTexRotate90);
    if (bezier && bezier->segmentCount() > 0) {
        BezierPath spine;
        int32_t sequence = 0;
        bezier->copyToBezierPath(sequence, spine, true);
        skin->bendAlongWholePath(spine);
    } else {
        skin->resetGrid(-1, -1);
    }
    skin->updateVertexBuffer();
    onXformChanged();
}
