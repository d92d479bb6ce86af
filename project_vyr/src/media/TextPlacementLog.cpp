/*
 * Collects the screen rectangles of drawn texts, covers and frames in one process-wide recording,
 * and writes them out as lines of text. The three note methods pass through add(), which turns a
 * rectangle of the target into virtual screen units and appends it. start() empties the list;
 * stop() hands it over, and stopAndWrite() builds on stop().
 */
#include "media/TextPlacementLog.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "core/SafeFileWriter.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "media/Renderable.h"
#include "media/VyrGraphics.h"

namespace {

constexpr char16_t kControlPictures = 0x2400;

struct Recording {
    bool on = false;
    std::vector<TextPlacementLog::Entry> entries;
};

Recording& recordingState()
{
    static Recording state;
    return state;
}

}  // namespace

void TextPlacementLog::start()
{
    recordingState().entries.clear();
    recordingState().on = true;
}

bool TextPlacementLog::recording() { return recordingState().on; }

void TextPlacementLog::note(const Renderable& target, const V3& offset, float width, float height,
                            std::u16string_view text)
{
    // Called for every text drawn: nothing is copied unless a run asked for the list.
    if (recordingState().on && (target.color >> 24) != 0) {
        // The top byte of the colour is its alpha, tested only here: covers and frames are noted
        // whatever the target's colour.
        add(target, offset, width, height, {.text = std::u16string(text)});
    }
}

void TextPlacementLog::noteCover(const Renderable& target, const V3& topLeft, float width, float height)
{
    add(target, topLeft, width, height, {.cover = true});
}

void TextPlacementLog::noteFrame(const Renderable& target, const V3& topLeft, float width, float height)
{
    add(target, topLeft, width, height, {.frame = true});
}

void TextPlacementLog::add(const Renderable& target, const V3& topLeft, float width, float height, Entry entry)
{
    const VyrGraphics* graphics = vyr ? vyr->pVyrGraphics : nullptr;
    if (!recordingState().on || graphics == nullptr || graphics->dxDevice == nullptr) {
        return;
    }
    // Inverted limits, so that the first corner replaces all four.
    entry.left = entry.bottom = 1e9f;
    entry.right = entry.top = -1e9f;
    // All four corners are transformed, because a rotated target can turn any of them into an
    // extreme; the entry is the upright box around them. Height is subtracted as y grows upwards.
    for (const V3 corner :
         {topLeft, topLeft + V3(width, 0, 0), topLeft - V3(0, height, 0), topLeft + V3(width, -height, 0)}) {
        const V3 at = graphics->worldToVirtual(target.xform.transformCoord(corner));
        entry.left = std::min(entry.left, at.x);
        entry.right = std::max(entry.right, at.x);
        entry.bottom = std::min(entry.bottom, at.y);
        entry.top = std::max(entry.top, at.y);
    }
    recordingState().entries.push_back(std::move(entry));
}

std::vector<TextPlacementLog::Entry> TextPlacementLog::stop()
{
    recordingState().on = false;
    // Moving the list out leaves it empty, so a second stop() returns no entries.
    return std::move(recordingState().entries);
}

bool TextPlacementLog::stopAndWrite(const std::u16string& fileName)
{
    const std::vector<Entry> entries = stop();
    std::ostringstream out;
    // add() tolerates a missing engine or graphics object, but this needs both to exist.
    const VyrGraphics& graphics = *vyr->pVyrGraphics;
    out << "screen " << graphics.virtualWidth << ' ' << graphics.virtualHeight << '\n';
    char numbers[96];
    for (const Entry& entry : entries) {
        std::snprintf(numbers, sizeof numbers, "%.1f %.1f %.1f %.1f ", entry.left, entry.bottom, entry.right,
                      entry.top);
        // A symbol glyph (an arrow, a tick) is drawn from a character below the space: it stands as that
        // character's control picture, which keeps the line whole and the glyph seen.
        std::u16string text = entry.text;
        // A character 0x1B becomes 0x241B, for example, and a line feed 0x240A, so each entry
        // stays on one line.
        std::transform(text.begin(), text.end(), text.begin(),
                       [](char16_t c) { return c < u' ' ? static_cast<char16_t>(kControlPictures + c) : c; });
        out << (entry.cover ? "cover " : entry.frame ? "frame " : "text ") << numbers << wideToUtf8(text) << '\n';
    }
    // Written whole, so that a reader waiting for the file never finds it half written.
    const std::string text = out.str();
    return SafeFileWriter::writeWhole(fileName, text.data(), text.size());
}
