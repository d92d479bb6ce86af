#pragma once
#include <cstdint>
#include <string>

#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "media/Language.h"
#include "language/TextIds.h"
#include "media/VyrInput.h"

// The current language's text of an id; empty while no language is loaded (a session run without the game's
// start-up, as in tools and tests).
inline std::u16string sessionText(int32_t id)
{
    return vyr && vyr->pLanguage ? std::u16string(vyr->pLanguage->getTextOrEmpty(id)) : std::u16string();
}

// The current language's text of an id, formatted with the arguments.
template <class... A>
std::u16string formatText(int32_t id, const A&... args)
{
    return formatString(sessionText(id), args...);
}

// The display name of an input code; empty without an input service.
inline std::u16string keyDisplayName(int32_t code)
{
    const VyrInput* input = vyr ? vyr->pInput : nullptr;
    return input && code >= 0 && size_t(code) < input->keyNames.size() ? input->keyNames[size_t(code)] : u"";
}
