#pragma once
#include <string>

// Where the game's web service answers: a setting of the user configuration (section "Online", key
// "webService"), a URL base such as "http://127.0.0.1:8642" or "https://host"; the page paths are appended.
class WebServiceAddress {
public:
    static constexpr char16_t kDefault[] = u"http://127.0.0.1:8642";

    // The setting, written with the default when it is missing.
    static std::u16string get();
};
