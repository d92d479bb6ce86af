#pragma once
#include <cstdint>
#include <span>

// The loader's steps in their order: what each declares or does, with the files and parameters of the
// resources it declares. The rest of the game finds every resource by the names given here.
struct LoaderStep {
    enum class Kind : uint8_t {
        Nothing,
        Stream,         // name, file, loop
        Configuration,  // applies the stored configuration
        StartMusic,     // plays "musicMenu"
        Texture,        // name, file, texture flags; with frame names
        LanguageFlags,  // "languageFlags" from the language archive
        Sound,          // name, file, maxPlaybacks, loop, minReplayInterval
        SoundGroup,     // name, base name of the members, minReplayInterval
        LevelArchive,   // opens the level archive
        LanguageSetup,  // settles the language (may push the language screen)
        SetLanguage,    // makes the settled language current
        FontPages,      // name = page base, file = font name
        SymbolPage,     // name, file; a page of the tiny font
        Font,           // number = index of the font
        HandOver,       // hands over to the first screens
    };

    Kind kind;
    const char16_t* name = nullptr;
    const char16_t* file = nullptr;
    // Texture flags, maxPlaybacks of a sound or the index of a font.
    int32_t number = 0;
    bool loop = false;
    double minReplayInterval = 0;
};

// An anchor set on frames of a texture after it is declared; frame -1 means every frame.
struct TextureAnchor {
    const char16_t* texture;
    int32_t frame;
    int32_t code;
};

// Every step, in order: the first 397 are the steps every edition has; after them come the textures and
// streams that the game code looks up without a step of their own, then the hand-over.
std::span<const LoaderStep> loaderSteps();
std::span<const TextureAnchor> textureAnchors();
