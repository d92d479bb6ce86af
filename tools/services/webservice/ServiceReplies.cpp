/*
 * Picks one of four languages once, when the object is built, and then answers each call from a
 * constant table. The chosen tongue is the index of the table's row, and sentences with a number
 * have it put in as decimal digits.
 */
#include "ServiceReplies.h"

#include <algorithm>
#include <cctype>

namespace {

// The sentences by language, in the order of the languages (English, French, Polish, Russian); %n stands for the
// number. Polish and Russian put the number after a colon, where its plural form needs no agreement.
struct Sentences {
    const char* answers;
    const char* oneScore;
    const char* scores;
    const char* career;
    const char* crashReport;
};

// The rows must stay in the order of Tongue, whose values are used as indexes: French is 1 and
// takes the second row.
constexpr Sentences kSentences[] = {
    {"The web service answers.", "Thank you: 1 score received.", "Thank you: %n scores received.",
     "Thank you: 1 career received.", "Thank you: crash report of %n bytes received."},
    {"Le service web r\u00E9pond.", "Merci\u00A0: 1 score re\u00E7u.", "Merci\u00A0: %n scores re\u00E7us.",
     "Merci\u00A0: 1 carri\u00E8re re\u00E7ue.", "Merci\u00A0: rapport d'erreur de %n octets re\u00E7u."},
    {"Us\u0142uga sieciowa odpowiada.", "Dzi\u0119kujemy! Odebrano 1 wynik.", "Dzi\u0119kujemy! Odebrane wyniki: %n.",
     "Dzi\u0119kujemy! Odebrano 1 karier\u0119.", "Dzi\u0119kujemy! Odebrano raport o b\u0142\u0119dzie (bajty: %n)."},
    {"\u0412\u0435\u0431-\u0441\u043B\u0443\u0436\u0431\u0430 \u043E\u0442\u0432\u0435\u0447\u0430\u0435\u0442.",
     "\u0421\u043F\u0430\u0441\u0438\u0431\u043E! \u041F\u043E\u043B\u0443\u0447\u0435\u043D 1 "
     "\u0440\u0435\u0437\u0443\u043B\u044C\u0442\u0430\u0442.",
     "\u0421\u043F\u0430\u0441\u0438\u0431\u043E! \u041F\u043E\u043B\u0443\u0447\u0435\u043D\u043E "
     "\u0440\u0435\u0437\u0443\u043B\u044C\u0442\u0430\u0442\u043E\u0432: %n.",
     "\u0421\u043F\u0430\u0441\u0438\u0431\u043E! \u041F\u043E\u043B\u0443\u0447\u0435\u043D\u0430 1 "
     "\u043A\u0430\u0440\u044C\u0435\u0440\u0430.",
     "\u0421\u043F\u0430\u0441\u0438\u0431\u043E! \u041F\u043E\u043B\u0443\u0447\u0435\u043D "
     "\u043E\u0442\u0447\u0451\u0442 "
     "\u043E\u0431 \u043E\u0448\u0438\u0431\u043A\u0435 (\u0431\u0430\u0439\u0442: %n)."},
};

// Replaces the first %n only; a sentence without one comes back unchanged.
std::string withNumber(const char* sentence, size_t number)
{
    std::string text = sentence;
    const size_t at = text.find("%n");
    if (at != std::string::npos) {
        text.replace(at, 2, std::to_string(number));
    }
    return text;
}

}  // namespace

ServiceReplies::ServiceReplies(const std::string& acceptLanguage)
{
    // At most two characters are kept, fewer if a separator comes sooner: "fr-CA,en;q=0.8" gives
    // "fr", and so does "fra". Without a separator the search gives npos, which min turns into 2.
    // An empty header gives an empty tag and so English.
    std::string first = acceptLanguage.substr(0, std::min(acceptLanguage.find_first_of(",;-_ "), size_t(2)));
    // Language tags ignore case, so "FR" must match too. The unsigned char keeps bytes above 127
    // from reaching tolower as negative numbers.
    std::transform(first.begin(), first.end(), first.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    tongue = first == "fr"   ? Tongue::French
             : first == "pl" ? Tongue::Polish
             : first == "ru" ? Tongue::Russian
                             : Tongue::English;
}

std::string ServiceReplies::serviceAnswers() const { return kSentences[int(tongue)].answers; }

std::string ServiceReplies::scoresReceived(size_t count) const
{
    const Sentences& s = kSentences[int(tongue)];
    // A count of 0 takes the plural sentence, as 2 does.
    return count == 1 ? s.oneScore : withNumber(s.scores, count);
}

std::string ServiceReplies::careerReceived() const { return kSentences[int(tongue)].career; }

std::string ServiceReplies::crashReportReceived(size_t bytes) const
{
    return withNumber(kSentences[int(tongue)].crashReport, bytes);
}
