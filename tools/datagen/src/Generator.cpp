#include "Generator.h"

#include "Documentation.h"
#include "Fonts.h"
#include "Music.h"
#include "Output.h"
#include "Sounds.h"
#include "Textures.h"
#include "core/TextUtils.h"
#include "media/WadWriter.h"

#include <stdexcept>

namespace datagen {

static const char kProductId[] = "ZVKGrimtidedemo";
// The page the help menu opens, beside the executable.
static const char kDocumentationFile[] = "readme.htm";

// The static configuration, beside the executable (the only copy: the build makes no other): every language
// offered, asked on first start; no holiday edition; no dithering.
static std::string staticConfiguration()
{
    return "\xEF\xBB\xBF[Language]\r\nsingleLanguage=-1\r\nlanguageMask=\r\n"
           "[Edition]\r\nbHoliday=No\r\n"
           "[Graphics]\r\nditherDepth=0\r\nhq2x=1\r\n"
           "[Network]\r\nmasterServer=127.0.0.1:27900\r\n";
}

// Packs each archive beside the executable (all but the levels archive) with the engine's archive writer, each
// named with the suffix after its own. Entries are stored plain: the
// archives stay quick to build and to read, and most of the bytes are already compressed sounds and JPEG images.
static void packArchives(const Output& out, const std::string& folder, const std::string& suffix)
{
    for (Archive archive : {Archive::Main, Archive::Language, Archive::Cp1250, Archive::Cp1251, Archive::Cp1252}) {
        WadWriter writer(false);
        for (const auto& [path, bytes] : out.files(archive))
            if (!writer.addBytes(utf8ToWide(path), bytes.data(), uint32_t(bytes.size())))
                throw std::runtime_error(wideToUtf8(writer.getError()));
        std::string file = folder + "/" + kProductId + ".dat" + archiveSuffix(archive) + suffix;
        if (!writer.write(utf8ToWide(file)))
            throw std::runtime_error(wideToUtf8(writer.getError()));
    }
}

void generateAll(const std::string& folder)
{
    Output out(folder + "/data");
    generateTextures(out);
    generateFonts(out);
    generateSounds(out);
    generateMusic(out);
    // The levels archive is written by the level generator (tools/levelgen), which builds the levels with the
    // game's own level classes.
    out.writeLooseFiles();
    packArchives(out, folder, "");
    // The doubled-resolution set ([Graphics] hq2x = 2): every picture drawn again at twice the pixels, the rest
    // as it is, in archives named with ".hq2x" after their own.
    Output doubled(folder + "/data");
    generateTextures(doubled, 2);
    generateFonts(doubled, 2);
    doubled.addMissingFrom(out);
    packArchives(doubled, folder, ".hq2x");
    std::string config = staticConfiguration();
    writeFileAtomically(folder + "/" + kProductId + ".cfg.static", std::vector<uint8_t>(config.begin(), config.end()));
    const std::string page = playerDocumentation();
    writeFileAtomically(folder + "/" + kDocumentationFile, std::vector<uint8_t>(page.begin(), page.end()));
}

}
