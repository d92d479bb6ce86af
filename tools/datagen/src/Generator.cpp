#include "Generator.h"

#include "Fonts.h"
#include "Music.h"
#include "Output.h"
#include "Sounds.h"
#include "Textures.h"

namespace datagen {

static const char kProductId[] = "ZVKGrimtidedemo";

// The static configuration: every language offered, asked on first start; no holiday edition; no dithering.
static std::string staticConfiguration()
{
    return "\xEF\xBB\xBF[Language]\r\nsingleLanguage=-1\r\nlanguageMask=\r\n"
           "[Edition]\r\nbHoliday=No\r\n"
           "[Graphics]\r\nditherDepth=0\r\nhq2x=1\r\n";
}

void generateAll(const std::string& folder)
{
    Output out(folder + "/data");
    generateTextures(out);
    generateFonts(out);
    generateSounds(out);
    generateMusic(out);
    out.writeLooseFiles();
    std::string config = staticConfiguration();
    writeFileAtomically(folder + "/" + kProductId + ".cfg.static", std::vector<uint8_t>(config.begin(), config.end()));
}

}
