#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "Generator.h"
#include "Textures.h"

// The data generator: makes the game's complete data set from code.
//   datagen --out FOLDER      writes the loose data below FOLDER/data, the archives and the static configuration
//   datagen --gallery FILE    writes a contact sheet of every texture as PNG
int main(int argc, char** argv)
{
    std::string out, gallery;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--out"))
            out = argv[i + 1];
        else if (!std::strcmp(argv[i], "--gallery"))
            gallery = argv[i + 1];
    }
    if (out.empty() && gallery.empty()) {
        std::fprintf(stderr, "usage: datagen --out FOLDER | --gallery FILE.png\n");
        return 2;
    }
    try {
        if (!gallery.empty())
            datagen::writeGallery(gallery);
        if (!out.empty())
            datagen::generateAll(out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "datagen: %s\n", e.what());
        return 1;
    }
    // Release the caches of the drawing and font libraries, so a leak checker sees only real leaks.
    cairo_debug_reset_static_data();
    FcFini();
    return 0;
}
