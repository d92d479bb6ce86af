#pragma once
#include <cstdint>
#include <string>

// How the interface language is found before any text is shown: from the user's locale, and the flag that
// shows each language.
namespace LanguageChoice {

// The first enabled language whose ISO code is the user's locale's language, else 0.
int32_t autodetectLanguage();
// The frame of the "languageFlags" texture that shows the language of an ISO code; an unknown code is fatal.
int32_t isoCode2skinIndex(const std::u16string& isoCode);

}  // namespace LanguageChoice
