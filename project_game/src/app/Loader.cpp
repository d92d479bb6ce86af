/*
 * Loads the game's resources step by step while a progress bar is shown. Each tick runs entries of
 * the loaderSteps() table until its time budget is spent; perform() turns one entry into declared
 * textures, sounds, fonts or a set-up action. Steps find what earlier ones made by resource name,
 * so the table's order matters: sounds before their groups, font pages before their fonts.
 * Archives are selected one at a time, and code that selects another one goes back to the main
 * archive afterwards. The last action hands over to global->onStartup().
 */
#include "app/Loader.h"

#include "appdata/Global.h"
#include "appdata/ResourceList.h"
#include "base/GlobalFunctions.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/ResourceManager.h"
#include "core/TextUtils.h"
#include "core/TimeKeeper.h"
#include "core/Vyr.h"
#include "frontend/ContextLanguageSelect.h"
#include "language/TextIds.h"
#include "media/FileManager.h"
#include "media/FontQuad.h"
#include "media/Language.h"
#include "media/MemoryFile.h"
#include "media/Skin.h"
#include "media/Sound.h"
#include "media/SoundGroup.h"
#include "media/SoundStream.h"
#include "media/Texture.h"
#include "media/VyrAudio.h"
#include "media/VyrGraphics.h"
#include "scene/ContextManager.h"
#include "widgets/ProgressBar.h"

namespace {

using Kind = LoaderStep::Kind;

// The texture flags of font pages, extra pages and symbol pages.
constexpr int32_t kPageFlags = 14;
constexpr int32_t kSymbolPageFlags = 10;
constexpr uint16_t kFirstTinyGlyph = 33;
constexpr uint16_t kEditorSymbolsStart = 128;
// The Western European Windows code page. fontRes() turns to it when a language's own code page
// has no pages for a font.
constexpr char16_t kFallbackCodePage[] = u"1252";
// The language set-up is reported as a part of the step dispatch.
constexpr char16_t kStepLabel[] = u"Loader::loadStuff";

// The settings of the five game fonts, in the order of their steps.
struct FontSpec {
    const char16_t* name;
    // A pointer to a member of Global: createFont() stores the new font through it, so one
    // function can fill all five font slots.
    FontQuad* Global::*slot;
    int32_t spaceWidth;
    int32_t glyphSpacing;
    int32_t accentOffsetUpper;
    int32_t accentOffsetLower;
    bool useTextCache;
    bool cacheClearWhite;
    // Page base; the tiny font (null here) takes its three pages one by one.
    const char16_t* pageBase;
    bool followGraphicsScale;
};

// A Font step's number is an index into this table, from 0 for the tiny font to 4 for the large
// one. Moving or inserting a row means changing those steps too.
constexpr FontSpec kFonts[] = {
    {u"fontTiny", &Global::fontTiny, 3, 1, 0, 0, true, true, nullptr, true},
    {u"fontSmall", &Global::fontSmall, 3, 1, 2, 4, true, true, u"fontSmallTex", true},
    {u"fontSmallOutline", &Global::fontSmallOutline, 3, -1, 3, 5, true, false, u"fontSmallOutlineTex", true},
    {u"fontMedium", &Global::fontMedium, 6, 1, 4, 9, true, true, u"fontMediumTex", false},
    {u"fontLarge", &Global::fontLarge, 12, -2, 9, 19, false, false, u"fontLargeTex", false},
};

ResourceManager& resources() { return *vyr->pResourceManager; }

// Opens an archive beside the main one, then selects the main archive again.
void mountBesideMain(const std::u16string& suffix)
{
    engineFiles().useWad(dataArchivePath() + suffix);
    engineFiles().useWad(dataArchivePath());
}

void setAnchors(Texture* texture, const std::u16string& name)
{
    // The whole list is walked, so a texture may have several entries. A negative frame applies
    // the anchor to all frames; frame 2 touches only skins[2], and a frame the texture does not
    // have touches nothing.
    for (const TextureAnchor& a : textureAnchors()) {
        if (name != a.texture) {
            continue;
        }
        for (size_t frame = 0; frame < texture->skins.size(); ++frame) {
            if (a.frame < 0 || static_cast<size_t>(a.frame) == frame) {
                texture->skins[frame]->setAnchor(a.code);
            }
        }
    }
}

// Declares pages "<name format><i>" for i = 1, 2, ... while their files exist.
void declarePages(const char16_t* pathFormat, const char16_t* nameFormat, int32_t flags, const std::u16string& prefix,
                  const std::u16string& codePage, const std::u16string& fontName, const std::u16string& pageBase)
{
    // Counting ends at the first gap: with files 1, 2 and 4 only pages 1 and 2 are declared. A
    // missing first page declares nothing and is no error here; fontRes() checks for it.
    for (int32_t i = 1;; ++i) {
        const std::u16string path = formatString(pathFormat, prefix, codePage, fontName, i);
        if (!engineFiles().exists(path)) {
            return;
        }
        Loader::declareResource(new Texture(flags, path), formatString(nameFormat, pageBase, i));
    }
}

}  // namespace

Loader::Loader()
{
    VYR_LOG(u"Loading resources...");
    deleteWhenFinished = true;
    cancelable = false;
    showPointer = false;
    hideFrameRate = true;
    clearColor = 0xff000000;
    progressBar = new ProgressBar(FIND_RESOURCE(Texture, u"gui-game-progressBar"), 0, 1, false);
    progressBar->bHidden = vyr->bEnableDelayedLoad;
    addChild(progressBar);
    // Only counts the steps; none is performed in the constructor.
    stepCount = loadStuff(true);
}

Loader::~Loader() = default;

void Loader::tickContents(double t, double step_)
{
    Context::tickContents(t, step_);
    // The budget is checked before a step, not during it, so a long step runs to its end and may
    // overrun the limit. The bar gets the share done: 25 of 100 steps give 0.25.
    const double limit = vyr->pTimeKeeper->getPhysicalTime() + kFrameBudget;
    while (vyr->pTimeKeeper->getPhysicalTime() < limit && step < stepCount) {
        const int32_t done = loadStuff(false);
        progressBar->setValue(static_cast<float>(done) / static_cast<float>(stepCount));
        // Set by a step that wants the tick to end after it, so that the next step starts in a
        // later tick.
        if (yieldAfterStep) {
            yieldAfterStep = false;
            return;
        }
        // A step that put a screen above this one (the language choice, the first screens) ends the tick.
        if (global->contextManager->lastChild != this) {
            // The flag stays set, so the next tick of this loader performs a single step and
            // returns.
            yieldAfterStep = true;
            return;
        }
    }
}

int32_t Loader::loadStuff(bool countOnly)
{
    const auto count = static_cast<int32_t>(loaderSteps().size());
    // Once all steps are done, further calls return the count and perform nothing.
    if (countOnly || step >= count) {
        return count;
    }
    // The step is counted before it runs, so perform() gets numbers from 1 to the count and
    // subtracts 1 to index the table.
    ++step;
    perform(step);
    return step;
}

void Loader::perform(int32_t number)
{
    // The entry's number field depends on the kind: a constructor argument for textures and
    // sounds, an index into kFonts for fonts.
    const LoaderStep& s = loaderSteps()[static_cast<size_t>(number - 1)];
    switch (s.kind) {
    case Kind::Nothing:
        break;
    case Kind::Stream:
        declareResource(new SoundStream(s.loop ? SoundStream::kLoop : 0, s.file), s.name);
        break;
    case Kind::Configuration:
        applyStoredConfiguration();
        break;
    case Kind::StartMusic:
        vyr->pAudio->setMusic(FIND_RESOURCE(SoundStream, u"musicMenu"));
        break;
    case Kind::Texture: {
        auto* texture = new Texture(s.number, s.file);
        declareTextureFrames(texture, s.name);
        // Anchors are set on the texture's skins, matched by the resource name and not by the file
        // name.
        setAnchors(texture, s.name);
        break;
    }
    case Kind::LanguageFlags:
        // The flags lie in an archive of their own, which must stay selected until the texture is
        // made.
        engineFiles().useWad(dataArchivePath() + u".language.v2");
        declareTextureFrames(new Texture(0, u"gfx/system/languageflags.tga"), u"languageFlags");
        engineFiles().useWad(dataArchivePath());
        break;
    case Kind::Sound: {
        auto* sound = new Sound(s.loop ? Sound::kLoop : 0, s.number, s.file);
        declareResource(sound, s.name);
        sound->minInterval = s.minReplayInterval;
        break;
    }
    case Kind::SoundGroup:
        // For a group the file field is not a path but the start of its members' resource names.
        soundGroupRes(s.name, s.file, s.minReplayInterval);
        break;
    case Kind::LevelArchive:
        mountBesideMain(u".levels");
        break;
    case Kind::LanguageSetup:
        setUpLanguage();
        break;
    case Kind::SetLanguage:
        vyr->pLanguage->setLanguage(vyr->defaultLanguage);
        break;
    case Kind::FontPages:
        // The empty code page makes fontRes() use that of the current language, so the language
        // must be set before this step.
        fontRes(s.name, u"", s.file, u"");
        break;
    case Kind::SymbolPage:
        declareResource(new Texture(kSymbolPageFlags, s.file), s.name);
        break;
    case Kind::Font:
        createFont(s.number);
        break;
    case Kind::HandOver:
        global->onStartup();
        finished = true;
        break;
    }
}

void Loader::applyStoredConfiguration()
{
    // The stored option is overwritten with the mode the graphics are really in, before the
    // configuration is applied.
    global->gameConfiguration.set(GameConfiguration::Option::FullScreen, vyr->pVyrGraphics->bFullScreen ? 1 : 0);
    global->applyConfiguration(-1, -1);
    yieldAfterStep = true;
}

void Loader::setUpLanguage()
{
    // A fixed single language wins over everything else and skips the checks below.
    if (vyr->singleLanguage >= 0) {
        vyr->defaultLanguage = vyr->singleLanguage;
        VYR_LOG_AS(kStepLabel, u"Single language mode (%d).", vyr->defaultLanguage);
        return;
    }
    VYR_LOG_AS(kStepLabel, u"Multilanguage mode (%d).", vyr->defaultLanguage);
    const Language& language = *vyr->pLanguage;
    if (engineFiles().bUseWad) {
        for (int32_t i = 0; i < LANGUAGE_COUNT; ++i) {
            if (!language.isLanguageEnabled(i)) {
                continue;
            }
            // The texts are asked for by language index because the player's language may not be
            // chosen yet.
            const std::u16string codePage = language.getTextOfLanguage(i, TXT_LANGUAGECODEPAGE);
            engineFiles().verifyFileDisk(FileManager::archiveFileName(dataArchivePath() + u"." + codePage));
            const std::u16string isoCode = language.getTextOfLanguage(i, TXT_LANGUAGEISOCODE);
            // The index must be below the number of flag frames: with 12 frames, 11 passes and 12
            // fails. A negative index becomes a huge size_t and fails as well.
            if (FIND_RESOURCE(Texture, u"languageFlags")->skins.size() <=
                static_cast<size_t>(ContextLanguageSelect::isoCode2skinIndex(isoCode))) {
                failedCheck("FIND_RESOURCE(Texture,TT(\"languageFlags\"))->skins.size()>"
                            "ContextLanguageSelect::isoCode2skinIndex(isoCode)",
                            kStepLabel, __FILE__, __LINE__);
            }
        }
    }
    // The value -2 asks for detection, another negative value for the player's choice, and zero or
    // more is kept. The choice screen covers the loader, which ends its tick.
    if (vyr->defaultLanguage == -2) {
        vyr->defaultLanguage = ContextLanguageSelect::autodetectLanguage();
    } else if (vyr->defaultLanguage < 0) {
        global->contextManager->push(new ContextLanguageSelect());
    }
}

void Loader::createFont(int32_t index)
{
    const FontSpec& spec = kFonts[index];
    auto* font = new FontQuad();
    global->*spec.slot = font;
    font->defaultAdvance = spec.spaceWidth;
    font->glyphSpacing = spec.glyphSpacing;
    font->fontUppercaseLineRaw = spec.accentOffsetUpper;
    font->fontLowercaseLineRaw = spec.accentOffsetLower;
    font->bUseCache = spec.useTextCache;
    font->bWhiteCacheBackground = spec.cacheClearWhite;
    // Fonts with a page base collect their declared pages by name. The tiny font names its three
    // textures itself, and these must be declared by then.
    if (spec.pageBase) {
        font->loadPages(spec.pageBase);
        font->setupCompositeChars();
    } else {
        font->addSourceTexture(FIND_RESOURCE(Texture, u"fontTinyTex1"), kFirstTinyGlyph, false);
        font->addSourceTexture(FIND_RESOURCE(Texture, u"fontTinyGUIsymbolsTex"), 0, true);
        font->addSourceTexture(FIND_RESOURCE(Texture, u"fontTinyEditorSymbolsTex"), kEditorSymbolsStart, true);
    }
    if (spec.followGraphicsScale) {
        font->enableScreenScale();
    }
    // Comes after the pages and the scale setting, and before the font can be found by name.
    font->finishLoading();
    declareResource(font, spec.name);
}

void Loader::declareResource(VyrBase* resource, const std::u16string& name)
{
    global->rootObject->addChild(resource);
    resources().addResource(resource, name);
}

void Loader::declareTextureFrames(Texture* texture, const std::u16string& name)
{
    declareResource(texture, name);
    for (size_t i = 0; i < texture->skins.size(); ++i) {
        // Each frame gets a name of its own: a texture "mousePointer" with two frames also yields
        // "mousePointer:0" and "mousePointer:1". Only the texture itself is added to the root
        // object.
        resources().addResource(texture->skins[i], formatString(u"%s:%d", name, static_cast<int32_t>(i)));
    }
}

void Loader::soundGroupRes(const std::u16string& groupName, const std::u16string& baseName, double replayInterval)
{
    auto* group = new SoundGroup();
    group->interval = replayInterval;
    declareResource(group, groupName);
    int32_t i = 0;
    // Members are numbered from 1 and the search stops at the first name that is missing or is not
    // a Sound. With "shot1" and "shot2" declared, i ends at 2; a group without members fails the
    // check below.
    while (auto* member = dynamic_cast<Sound*>(resources().find(false, formatString(u"%s%d", baseName, i + 1)))) {
        group->addSound(member);
        ++i;
    }
    VYR_CHECK(i > 0);
    VYR_LOG(u"Creating sound group '%s' (%d sounds).", groupName, i);
}

void Loader::fontRes(const std::u16string& pageBase, const std::u16string& folderPrefix,
                     const std::u16string& fontName, std::u16string codePage)
{
    if (codePage.empty()) {
        codePage = vyr->pLanguage->getText(TXT_LANGUAGECODEPAGE);
    }
    // The code page's archive is selected only while its pages and table are declared; the main
    // one is back before the fallback call or the return.
    engineFiles().useWad(dataArchivePath() + u"." + codePage);
    declarePages(u"%sgfx/font/%s/%s-%d.tga", u"%s%d", kPageFlags, folderPrefix, codePage, fontName, pageBase);
    declarePages(u"%sgfx/font/%s/extra-%s-%d.tga", u"%sExtra%d", kSymbolPageFlags, folderPrefix, codePage, fontName,
                 pageBase);
    const std::u16string tableName = formatString(u"%s.codepointLUT", codePage);
    const std::u16string tablePath = formatString(u"%sgfx/font/%s/%s.codepointLUT.bin", folderPrefix, codePage, codePage);
    // The table belongs to the code page and not to the font, so fonts sharing a code page declare
    // it once.
    if (!resources().find(false, tableName) && engineFiles().exists(tablePath)) {
        declareResource(new MemoryFile(0, tablePath), tableName);
    }
    engineFiles().useWad(dataArchivePath());
    // Page 1 decides whether the font was found; extra pages do not count. A language with code
    // page 1251 but no such page tries again with 1252. That second call cannot recurse further:
    // it finds the page or ends in the fatal error.
    if (!resources().find(false, pageBase + u"1")) {
        if (codePage != kFallbackCodePage) {
            fontRes(pageBase, folderPrefix, fontName, kFallbackCodePage);
        } else {
            VYR_FATAL(u"Could not find any 8-bit glyphs for font '%s'", fontName);
        }
    }
}
