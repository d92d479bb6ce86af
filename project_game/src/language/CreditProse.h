#pragma once
// The sentences around the names and licences of the libraries in the credits, which a language may translate.
// The names, copyright lines and the licence conditions themselves stay as their authors wrote them
// (CreditNameRows.h); each table names its prose as CREDIT_PROSE before it includes those rows.

struct CreditProse {
    // "The makers of the free libraries this game is built on, and their licences:"
    const char16_t* intro[3];
    const char16_t* byItsAuthors;
    // The LGPL's name and what it allows the player, ending with where the source is.
    const char16_t* lgpl[6];
    const char16_t* zlibLicence;
    const char16_t* freetypeLicence;
    const char16_t* mitLicence;
    const char16_t* bsdLicence;
    const char16_t* curlLicence;
    const char16_t* apacheLicence;
    const char16_t* ijgAndBsdLicences;
    const char16_t* packardAndOthers;
    const char16_t* stenbergAndOthers;
    // Two names joined: "libogg and libvorbis", "Jean-loup Gailly and" (Mark Adler follows on the next row).
    const char16_t* oggAndVorbis;
    const char16_t* gaillyAnd;
    const char16_t* jpegAuthors[2];
    // SQLite's dedication to the public domain.
    const char16_t* sqlite[3];
    // The heading of the BSD conditions, which follow in English.
    const char16_t* bsdConditions[2];
    // Where the full licence texts are.
    const char16_t* fullTexts[4];
    const char16_t* thanks;
};

inline constexpr CreditProse kEnglishCreditProse{
    .intro = {u"The makers of the free", u"libraries this game is", u"built on, and their licences:"},
    .byItsAuthors = u"by its authors",
    .lgpl = {u"GNU Lesser General Public", u"Licence, version 2 or later.", u"The game links it as a",
             u"shared library: you may", u"replace it with a changed", u"version of it. Its source:"},
    .zlibLicence = u"zlib licence",
    .freetypeLicence = u"FreeType licence",
    .mitLicence = u"MIT licence",
    .bsdLicence = u"BSD licence (3 clauses)",
    .curlLicence = u"curl licence",
    .apacheLicence = u"Apache licence 2.0",
    .ijgAndBsdLicences = u"IJG and BSD licences",
    .packardAndOthers = u"Keith Packard and others",
    .stenbergAndOthers = u"Daniel Stenberg and others",
    .oggAndVorbis = u"libogg and libvorbis",
    .gaillyAnd = u"Jean-loup Gailly and",
    .jpegAuthors = {u"Guido Vollbeding and the", u"libjpeg-turbo authors"},
    .sqlite = {u"placed in the public domain", u"by D. Richard Hipp", u"and its authors"},
    .bsdConditions = {u"The conditions of the", u"BSD licence (3 clauses):"},
    .fullTexts = {u"The full licence texts of", u"every library are in the", u"file THIRD-PARTY-NOTICES",
                  u"that comes with the game."},
    .thanks = u"Thank you for playing!",
};
