#include "Textures.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "Image.h"
#include "Paint.h"

namespace datagen {

std::vector<Size> grid(int count, int w, int h)
{
    return std::vector<Size>(size_t(count), Size{w, h});
}

// The sheet in image pixels: `pixels` image pixels to a logical one.
static SheetLayout layoutOf(const TextureSpec& spec, int pixels)
{
    SheetLayout layout = layoutFrames(spec.frames, spec.maxRowWidth);
    for (size_t i = 0; i < spec.adjustments.size() && i < layout.frames.size(); ++i) {
        layout.frames[i].adjustX = spec.adjustments[i].adjustX;
        layout.frames[i].adjustY = spec.adjustments[i].adjustY;
    }
    for (Frame& f : layout.frames)
        f = {f.left * pixels,   f.top * pixels,     f.width * pixels,
             f.height * pixels, f.adjustX * pixels, f.adjustY * pixels};
    layout.width *= pixels;
    layout.height *= pixels;
    // Halved textures lose detail, so those that may be halved must fit one texture.
    int limit = ((spec.flags & 4) ? 512 : 256) * pixels;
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
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
}

void addImageWithSheet(Output& out, Archive archive, const std::string& path, cairo_surface_t* surface,
                       const std::vector<Frame>& frames)
{
    Image image(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    cairo_set_source_surface(image.context(), surface, 0, 0);
    cairo_set_operator(image.context(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(image.context());
    bool jpeg = isJpeg(path);
    out.add(archive, path, jpeg ? image.encodeJpeg(90) : image.encodeTga());
    out.addText(archive, path + ".ini", sheetIni(frames));
    out.add(archive, path + ".ini.preload", sheetPreload(image.width(), image.height(), !jpeg, frames));
}

// The atlases' size in logical pixels: one device texture even where textures are simulated to be 256 pixels at
// most, since the engine opens a shared image with the flag that allows 512.
constexpr int kAtlasSide = 512;
// The side a member's sheet must stay below: its own device texture was then larger, so beyond its right and bottom
// edges (and, wrapped around, beyond its left and top ones) lay transparent texels, which the gutter stands for.
constexpr int kMemberSideLimit = 256;

static const TextureSpec& findSpec(const std::string& name)
{
    for (const TextureSpec& spec : textureTable())
        if (spec.name == name)
            return spec;
    throw std::runtime_error("atlas member is no texture: " + name);
}

AtlasLayout layoutAtlas(const AtlasSpec& atlas, int pixels)
{
    std::vector<AtlasPlacement> members;
    for (const std::string& name : atlas.members) {
        const TextureSpec& spec = findSpec(name);
        SheetLayout own = layoutOf(spec, 1);
        if (spec.flags != 0 || spec.archive != Archive::Main || isJpeg(spec.path) || own.width >= kMemberSideLimit ||
            own.height >= kMemberSideLimit)
            throw std::runtime_error("texture cannot join an atlas: " + name);
        members.push_back({&spec, own, 0, 0});
    }
    std::stable_sort(members.begin(), members.end(), [](const AtlasPlacement& a, const AtlasPlacement& b) {
        return a.layout.height > b.layout.height;
    });
    AtlasLayout layout;
    int x = 1, y = 1, rowHeight = 0;
    for (AtlasPlacement& member : members) {
        if (x + member.layout.width + 1 > kAtlasSide) {
            x = 1;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        member.x = x * pixels;
        member.y = y * pixels;
        member.layout = layoutOf(*member.spec, pixels);
        x += member.layout.width / pixels + 1;
        rowHeight = std::max(rowHeight, member.layout.height / pixels);
    }
    layout.width = kAtlasSide * pixels;
    layout.height = (y + rowHeight + 1) * pixels;
    if (layout.height > kAtlasSide * pixels)
        throw std::runtime_error("atlas overflows: " + atlas.path);
    layout.placements = std::move(members);
    return layout;
}

// Draws the atlas with its members' sheets, each naming the atlas as the image its frames lie in.
static void generateAtlas(Output& out, const AtlasSpec& atlas, int pixels)
{
    const AtlasLayout layout = layoutAtlas(atlas, pixels);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, layout.width, layout.height);
    cairo_t* cr = cairo_create(image);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (const AtlasPlacement& member : layout.placements) {
        cairo_surface_t* sheet = drawTexture(*member.spec, member.layout, pixels);
        cairo_set_source_surface(cr, sheet, member.x, member.y);
        cairo_rectangle(cr, member.x, member.y, member.layout.width, member.layout.height);
        cairo_fill(cr);
        cairo_surface_destroy(sheet);
        std::vector<Frame> frames = member.layout.frames;
        for (Frame& f : frames) {
            f.left += member.x;
            f.top += member.y;
        }
        const std::string& path = member.spec->path;
        out.addText(Archive::Main, path + ".ini", sheetIni(frames, atlas.path));
        out.add(Archive::Main, path + ".ini.preload",
                sheetPreload(layout.width, layout.height, true, frames, atlas.path));
    }
    cairo_destroy(cr);
    addImageWithSheet(out, Archive::Main, atlas.path, image, {Frame{0, 0, layout.width, layout.height}});
    cairo_surface_destroy(image);
}

void generateTextures(Output& out, int pixels)
{
    std::set<std::string> inAtlas;
    for (const AtlasSpec& atlas : atlasTable()) {
        generateAtlas(out, atlas, pixels);
        inAtlas.insert(atlas.members.begin(), atlas.members.end());
    }
    for (const TextureSpec& spec : textureTable()) {
        if (inAtlas.count(spec.name))
            continue;
        SheetLayout layout = layoutOf(spec, pixels);
        cairo_surface_t* surface = drawTexture(spec, layout, pixels);
        addImageWithSheet(out, spec.archive, spec.path, surface, layout.frames);
        cairo_surface_destroy(surface);
    }
}

void writeGallery(const std::string& file)
{
    const int cell = 150, labelHeight = 16, columns = 14;
    const auto& table = textureTable();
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
        label(cr, spec.name.c_str(), x + cell / 2.0, y + cell + labelHeight / 2.0 - 2, 9, hex(0xffffff));
        cairo_surface_destroy(image);
    }
    cairo_destroy(cr);
    cairo_surface_write_to_png(sheet, file.c_str());
    cairo_surface_destroy(sheet);
}

}
