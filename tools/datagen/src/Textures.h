#pragma once
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "Output.h"
#include "Sheet.h"

namespace datagen {

// Paints frame `frame` of a texture into the rectangle (0, 0, w, h) of the context (translated and clipped).
using DrawFn = std::function<void(cairo_t* cr, int frame, double w, double h)>;

struct TextureSpec {
    std::string name;  // the resource name the game finds it by
    std::string path;  // data path; ".jpg" paths are written as JPEG, others as TGA
    int flags;         // texture flags the game constructs it with
    std::vector<Size> frames;
    DrawFn draw;
    Archive archive = Archive::Main;
    std::vector<Frame> adjustments = {};  // per frame: only adjustX/adjustY are read
    int maxRowWidth = 256;
    // A sheet whose frame the game picks by a share of a reading (a gauge) or by a state (a damage stage, a face):
    // the number of states it shows, one frame each, or kAnyStates where the frame count sets how many; 0 for
    // every other sheet.
    int states = 0;
    // A picture the game draws magnified (the air bubbles, up to twenty times their size): its empty texels next to
    // drawn ones take those texels' colour, so that the filtering at an edge that ends hard on a texel's side fades
    // the picture's own colour out instead of darkening it towards black.
    bool padEmptyTexels = false;
};

constexpr int kAnyStates = -1;

// Throws unless a sheet picked by a share or a state has a frame for each of its states, and at least two.
void checkStates(const TextureSpec& spec);

// Frame sizes helpers for the table.
std::vector<Size> grid(int count, int w, int h);

// Every texture of the game, in the order the loader declares them, then the ones looked up by code only.
const std::vector<TextureSpec>& textureTable();

// Draws every texture of the table into the output with its ".ini" and ".ini.preload", with `pixels` image
// pixels to a logical one in each direction (2 for the doubled-resolution set: the same art, finer).
void generateTextures(Output& out, int pixels = 1);
// Draws one texture sheet (laid out in image pixels) into a new image surface (the caller destroys it).
cairo_surface_t* drawTexture(const TextureSpec& spec, const SheetLayout& layout, int pixels);
// Adds an image with its sheet files to the output.
void addImageWithSheet(Output& out, Archive archive, const std::string& path, cairo_surface_t* surface,
                       const std::vector<Frame>& frames, bool padEmptyTexels = false);
// Writes a contact sheet of every texture with its name as PNG.
void writeGallery(const std::string& file);

}
