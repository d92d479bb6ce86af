/*
 * Collects one text line for each drawn object between start and stopAndWrite, in a single
 * recording state shared by the whole program. The lines build up in memory during drawing, and
 * the file is written only at the end.
 */
#include "media/PictureLog.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

#include "core/ResourceNames.h"
#include "core/SafeFileWriter.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "media/Renderable.h"
#include "media/Skin.h"
#include "media/VyrGraphics.h"

namespace {

struct Recording {
    bool on = false;
    std::vector<std::string> lines;
};

Recording& recordingState()
{
    static Recording state;
    return state;
}

}  // namespace

void PictureLog::start()
{
    recordingState().lines.clear();
    recordingState().on = true;
}

void PictureLog::note(const Renderable& drawn)
{
    // Called for every object drawn: nothing is noted unless a run asked for the list.
    const VyrGraphics* graphics = vyr ? vyr->pVyrGraphics : nullptr;
    // Without a skin there is no picture to name, and without a graphics device there is no screen
    // to place it on.
    if (!recordingState().on || drawn.pSkin == nullptr || graphics == nullptr || graphics->dxDevice == nullptr) {
        return;
    }
    V3 c = drawn.boundsCenter;
    float r = drawn.boundsRadius;
    if (drawn.bSkipVisibility) {  // such an object keeps no bounds: its skin's circle as its transform places it
        c = drawn.xform.transformCoord(drawn.pSkin->center);
        r = (drawn.xform.transformCoord(drawn.pSkin->getBoundsCorner()) - c).length();
    }
    // Opposite corners of the square around the circle: centre (10, 20) with radius 5 gives (5,
    // 15) and (15, 25) in world units.
    const V3 low = graphics->worldToVirtual(V3(c.x - r, c.y - r, c.z));
    const V3 high = graphics->worldToVirtual(V3(c.x + r, c.y + r, c.z));
    std::u16string name = resourceNames().nameOf ? resourceNames().nameOf(drawn.pSkin) : std::u16string();
    // Fields are separated by spaces, so a name has to stay one word.
    std::replace(name.begin(), name.end(), u' ', u'_');
    char numbers[96];
    // Sorting each axis after the conversion keeps left below right and bottom below top, even if
    // the mapping flips an axis.
    std::snprintf(numbers, sizeof numbers, "%.1f %.1f %.1f %.1f ", std::min(low.x, high.x), std::min(low.y, high.y),
                  std::max(low.x, high.x), std::max(low.y, high.y));
    recordingState().lines.push_back("picture " + std::string(numbers) + wideToUtf8(drawn.getClass()->getName()) + ' ' +
                                     (name.empty() ? std::string("-") : wideToUtf8(name)));
}

bool PictureLog::stopAndWrite(const std::u16string& fileName)
{
    // Needs a live engine with its graphics, unlike note, since the header line reads the virtual
    // size.
    recordingState().on = false;
    std::ostringstream out;
    const VyrGraphics& graphics = *vyr->pVyrGraphics;
    out << "screen " << graphics.virtualWidth << ' ' << graphics.virtualHeight << '\n';
    for (const std::string& line : recordingState().lines) {
        out << line << '\n';
    }
    recordingState().lines.clear();
    // Written whole, so that a reader waiting for the file never finds it half written.
    const std::string text = out.str();
    return SafeFileWriter::writeWhole(fileName, text.data(), text.size());
}
