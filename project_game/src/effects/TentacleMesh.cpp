/*
 * Fills a mesh for a tentacle: it picks the column count from length and detail, maps the texture,
 * then sets each column's thickness. init has to come first, as the later steps work on the
 * columns it sets up.
 */
#include "effects/TentacleMesh.h"

#include <algorithm>

#include "base/EffectSupport.h"
#include "effects/MeshSkin.h"
#include "media/Quad.h"

namespace {

// Length units per mesh column, by detail.
constexpr float kFineColumn = 24;
constexpr float kCoarseColumn = 32;
// The tip tapers over this length.
constexpr float kTaperLength = 256;
constexpr int32_t kMostColumns = 4096;

}  // namespace

void TentacleMesh::buildTentacleSkin(MeshSkin& skin, const Quad& quad, float length, float scaling, bool flipH,
                                     bool flipV, bool rotate90)
{
    const bool fine = graphicsDetail() > 0;
    const float column = fine ? kFineColumn : kCoarseColumn;
    // The upper limit is applied in float, so a huge length cannot overflow the cast. A length of
    // 600 at fine detail gives 25 columns.
    const int32_t columns = std::clamp(int32_t(std::min(length / column, float(kMostColumns))), 2, kMostColumns);
    skin.init(columns, fine ? 3 : 2);
    skin.setFromQuad(&quad, flipH, flipV, rotate90);
    const float repeat = rotate90 ? quad.height : quad.width;
    if (repeat > 0 && scaling != 0 && quad.width > 0) {
        skin.setTextureMapping(-(length / repeat) / scaling, 0, length / scaling, -1, rotate90);
    }
    const int32_t last = columns - 1;
    // For those 25 columns the taper starts at 24 - 10.67 = 13.33. Halfway from there to the tip r
    // is 0.5 and the thickness is still 0.75 of full; the last column gets 0.
    const float taperStart = float(last) - kTaperLength / column;
    for (int32_t i = 0; i < columns; ++i) {
        const float r = float(last) == taperStart
                            ? 0
                            : std::clamp((float(i) - taperStart) / (float(last) - taperStart), 0.0f, 1.0f);
        skin.thicknessA[size_t(i)] = skin.thicknessB[size_t(i)] = scaling * (1 - r * r);
    }
    skin.scaleThickness(0.75f, 1.0f, 0.5f);
}
