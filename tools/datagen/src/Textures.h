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
};

// A shared image (an atlas) holding the sheets of textures that are drawn together often: their frames lie in one
// device texture, so consecutive draws of them share a batch. The textures keep their names and paths; only their
// sheets point into the atlas. Members have the texture flags 0, live in the main archive, and are drawn as frames
// (never as strips or rings that run past a frame's edge).
struct AtlasSpec {
    std::string path;
    std::vector<std::string> members;  // texture names
};

// Where an atlas places one member's sheet, in image pixels.
struct AtlasPlacement {
    const TextureSpec* spec;
    SheetLayout layout;  // the member's own sheet
    int x, y;
};
struct AtlasLayout {
    std::vector<AtlasPlacement> placements;
    int width = 0, height = 0;
};
// Packs the members' sheets in rows, tallest first, each with a transparent gutter around it: a frame on the edge of
// a sheet of its own is drawn with a transparent border beyond it (the device texture is larger than the sheet), so
// the filtered edge looks the same in the atlas.
AtlasLayout layoutAtlas(const AtlasSpec& atlas, int pixels);

const std::vector<AtlasSpec>& atlasTable();

// Frame sizes helpers for the table.
std::vector<Size> grid(int count, int w, int h);

// Every texture of the game, in the order the loader declares them, then the ones looked up by code only.
const std::vector<TextureSpec>& textureTable();

// Draws every texture of the table into the output with its ".ini" and ".ini.preload", with `pixels` image
// pixels to a logical one in each direction (2 for the doubled-resolution set: the same art, finer); the members of
// an atlas are drawn into it.
void generateTextures(Output& out, int pixels = 1);
// Draws one texture sheet (laid out in image pixels) into a new image surface (the caller destroys it).
cairo_surface_t* drawTexture(const TextureSpec& spec, const SheetLayout& layout, int pixels);
// Adds an image with its sheet files to the output.
void addImageWithSheet(Output& out, Archive archive, const std::string& path, cairo_surface_t* surface,
                       const std::vector<Frame>& frames);
// Writes a contact sheet of every texture with its name as PNG.
void writeGallery(const std::string& file);

}
