#include "language/GameTexts.h"

namespace {

constexpr TextKey kRegistry[] = {
#define TEXT_KEY(key, id) {id, u"" #key},
#include "language/TextKeyList.h"
#undef TEXT_KEY
};

}  // namespace

std::span<const TextKey> textKeyRegistry()
{
    return kRegistry;
}

const TextCatalogue& gameTexts()
{
    // Indexed by language: English, French, German, Italian, Spanish, Polish, Czech, Russian,
    // Portuguese, Dutch.
    static const TextCatalogue catalogue{
        kRegistry,
        {englishTable(), frenchTable(), germanTable(), italianTable(), spanishTable(), polishTable(), czechTable(),
         russianTable(), portugueseTable(), dutchTable()},
    };
    return catalogue;
}

std::span<const TextRow> languageRows(int32_t language)
{
    return gameTexts().languages[language];
}
