/*
 * Turns the table of texture specs into image files with their sheet descriptions, or into one
 * contact sheet for viewing. Both routes check a spec and lay out its frames in logical pixels,
 * scale that layout to image pixels, then have the spec's own draw function paint each frame. The
 * layout and the drawing must be given the same `pixels` value, since drawing divides the frame
 * sizes by it again. Surfaces are handed over by raw pointer, and each loop destroys the one it
 * drew before going on to the next spec.
 */
#include "Textures.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Image.h"
#include "Paint.h"

namespace datagen {

std::vector<Size> grid(int count, int w, int h)
{
    return std::vector<Size>(size_t(count), Size{w, h});
}

void checkStates(const TextureSpec& spec)
{
    const auto frames = static_cast<int>(spec.frames.size());
    // With states at 3, two frames throw and three pass; with kAnyStates, any count from two up
    // passes.
    if (spec.states != 0 && (frames < 2 || (spec.states != kAnyStates && frames != spec.states)))
        throw std::runtime_error("a frame for each state the game picks: " + spec.name);
}

// The sheet in image pixels: `pixels` image pixels to a logical one.
static SheetLayout layoutOf(const TextureSpec& spec, int pixels)
{
    checkStates(spec);
    SheetLayout layout = layoutFrames(spec.frames, spec.maxRowWidth);
    // The shorter list ends the loop, so frames without an adjustment keep what layoutFrames gave
    // them. This comes before the scaling below because adjustments are given in logical pixels.
    for (size_t i = 0; i < spec.adjustments.size() && i < layout.frames.size(); ++i) {
        layout.frames[i].adjustX = spec.adjustments[i].adjustX;
        layout.frames[i].adjustY = spec.adjustments[i].adjustY;
    }
    // Scaling after the layout keeps the arrangement the same at every resolution, as maxRowWidth
    // is applied in logical pixels.
    for (Frame& f : layout.frames)
        f = {f.left * pixels,   f.top * pixels,     f.width * pixels,
             f.height * pixels, f.adjustX * pixels, f.adjustY * pixels};
    layout.width *= pixels;
    layout.height *= pixels;
    // Halved textures lose detail, so those that may be halved must fit one texture.
    int limit = ((spec.flags & 4) ? 512 : 256) * pixels;
    // The limit grows with the scale: at two pixels to a logical one and without flag 4, a side
    // may reach 512.
    if ((spec.flags & 2) && (layout.width > limit || layout.height > limit))
        throw std::runtime_error("texture would be halved: " + spec.name);
    return layout;
}

cairo_surface_t* drawTexture(const TextureSpec& spec, const SheetLayout& layout, int pixels)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, layout.width, layout.height);
    cairo_t* cr = cairo_create(surface);
    for (size_t i = 0; i < layout.frames.size(); ++i) {
        const Frame& f = layout.frames[i];
        const double w = double(f.width) / pixels, h = double(f.height) / pixels;
        // Save and restore keep each frame's offset, scale and clip from piling up on the next; a
        // clip can otherwise only shrink.
        cairo_save(cr);
        cairo_translate(cr, f.left, f.top);
        cairo_scale(cr, pixels, pixels);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_clip(cr);
        cairo_new_path(cr);
        spec.draw(cr, int(i), w, h);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    return surface;
}

static bool isJpeg(const std::string& path)
{
    // The length test keeps the subtraction from wrapping on short paths. The match is
    // case-sensitive.
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
}

void addImageWithSheet(Output& out, Archive archive, const std::string& path, cairo_surface_t* surface,
                       const std::vector<Frame>& frames, bool padEmptyTexels)
{
    Image image(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    cairo_set_source_surface(image.context(), surface, 0, 0);
    // SOURCE copies the alpha as it is, where the default operator would blend the picture over
    // what the image holds.
    cairo_set_operator(image.context(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(image.context());
    bool jpeg = isJpeg(path);
    out.add(archive, path, jpeg ? image.encodeJpeg(90) : image.encodeTga(padEmptyTexels));
    out.addText(archive, path + ".ini", sheetIni(frames));
    out.add(archive, path + ".ini.preload", sheetPreload(image.width(), image.height(), !jpeg, frames));
}

void generateTextures(Output& out, int pixels)
{
    for (const TextureSpec& spec : textureTable()) {
        SheetLayout layout = layoutOf(spec, pixels);
        cairo_surface_t* surface = drawTexture(spec, layout, pixels);
        addImageWithSheet(out, spec.archive, spec.path, surface, layout.frames, spec.padEmptyTexels);
        cairo_surface_destroy(surface);
    }
}

void writeGallery(const std::string& file)
{
    const int cell = 150, labelHeight = 16, columns = 14;
    const auto& table = textureTable();
    // Rounds up, so a part-filled last row gets its space: 29 textures give 42 / 14 = 3 rows.
    int rows = int(table.size() + columns - 1) / columns;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * cell, rows * (cell + labelHeight));
    cairo_t* cr = cairo_create(sheet);
    setColor(cr, hex(0x404850));
    cairo_paint(cr);
    for (size_t i = 0; i < table.size(); ++i) {
        const TextureSpec& spec = table[i];
        SheetLayout layout = layoutOf(spec, 1);
        cairo_surface_t* image = drawTexture(spec, layout, 1);
        double x = double(i % columns) * cell, y = double(i / columns) * (cell + labelHeight);
        // Shrinks to the 144 pixels inside the cell's margins but never enlarges: a 256 by 128
        // sheet is drawn at 0.5625, as 144 by 72.
        double scale = std::min(1.0, (cell - 6.0) / std::max(layout.width, layout.height));
        cairo_save(cr);
        // A checker shows what is transparent.
        for (int cy = 0; cy < cell - 6; cy += 8)
            for (int cx = 0; cx < cell - 6; cx += 8) {
                setColor(cr, ((cx + cy) / 8) % 2 ? hex(0x2a3038) : hex(0x343b44));
                cairo_rectangle(cr, x + 3 + cx, y + 3 + cy, 8, 8);
                cairo_fill(cr);
            }
        cairo_translate(cr, x + 3, y + 3);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        // Drawn after the restore, because its position is in contact sheet pixels and its size
        // must not follow the texture's scale.
        label(cr, spec.name.c_str(), x + cell / 2.0, y + cell + labelHeight / 2.0 - 2, 9, hex(0xffffff));
        cairo_surface_destroy(image);
    }
    cairo_destroy(cr);
    cairo_surface_write_to_png(sheet, file.c_str());
    cairo_surface_destroy(sheet);
}

}
