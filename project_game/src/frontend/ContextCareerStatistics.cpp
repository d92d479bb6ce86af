#include "frontend/ContextCareerStatistics.h"

#include "appdata/Global.h"
#include "media/Language.h"
#include "core/TextUtils.h"
#include "frontend/MenuButton.h"
#include "widgets/ReadingDirection.h"
#include "widgets/TextLabel.h"
#include "language/TextIds.h"

namespace {

constexpr float kGap = 5;
constexpr int32_t kBillion = 1000000000;

}  // namespace

ContextCareerStatistics::ContextCareerStatistics()
{
    makeMenuScreen(languageText(TXT_CAREERSTATISTICS));
    addCornerItem(new MenuButton(cornerItemX(false), static_cast<float>(-cornerY), 0, languageText(TXT_BACK), u""));
    const Stats& s = global->profileManager.getCurrentProfile().careerStats;
    addRow(150, TXT_STATSCORE, formatScore(s.score, s.scoreBillions));
    addRow(120, TXT_STATPLAYTIME, formatPlayTime(s.flightTime));
    addRow(90, TXT_STATMISSIONSFLOWN, formatGroupedNumber(s.missionsFlown));
    addRow(60, TXT_STATMISSIONSCOMPLETED, formatGroupedNumber(s.missionsCompleted));
    addRow(30, TXT_STATMISSILESFIRED, formatGroupedNumber(s.missilesUsed));
    addRow(0, TXT_STATLIVESLOST, formatGroupedNumber(s.livesLost));
    addRow(-30, TXT_STATKEYSCOLLECTED, formatGroupedNumber(s.keysCollected));
    addRow(-60, TXT_STATSHOTACCURACY, formatRatio(s.shotsImpacted, s.shotsFired));
    addRow(-90, TXT_STATPOWERUPSCOLLECTED, formatRatio(s.powerupsCollected, s.powerupsSpawned));
    addRow(-120, TXT_STATFOODCOLLECTED, formatRatio(s.foodCollected, s.foodSpawned));
    addRow(-150, TXT_STATCOINSCOLLECTED, formatRatio(s.coinsCollected, s.coinsSpawned));
    addRow(-180, TXT_STATKILLRATIO, formatRatio(s.enemiesKilled, s.enemiesSpawned));
}

void ContextCareerStatistics::addRow(float y, int32_t labelText, const std::u16string& value)
{
    auto* label = new TextLabel(-kGap * readingDirectionF, y, 0, languageText(labelText), global->fontMedium, 0xFF80FF80);
    label->alignment = alignMiddleEnd;
    label->shadowed = false;
    // The labels end short of the Back button's column (a long Italian or Spanish one ran into its frame).
    label->fitWidth(static_cast<int32_t>(static_cast<float>(cornerX) - kCornerItemWidth - kGap), false);
    addChild(label);
    auto* number = new TextLabel(kGap * readingDirectionF, y, 0, value, global->fontMedium, 0xFFFFFFFF);
    number->alignment = alignMiddleStart;
    addChild(number);
}

std::u16string ContextCareerStatistics::formatScore(int32_t units, int32_t billions)
{
    // The units may hold a billion or more (a sum that reached exactly a billion keeps it there): the total is
    // regrouped, so that every billion is counted once, before its nine low digits are written.
    return formatTotal(int64_t(billions) * kBillion + units);
}

std::u16string ContextCareerStatistics::formatTotal(int64_t total)
{
    if (total < kBillion) {
        return formatGroupedNumber(static_cast<int32_t>(total));
    }
    // Grouping a number with a leading 1 keeps the nine low digits with their zeros and separators.
    return formatTotal(total / kBillion) +
           formatGroupedNumber(static_cast<int32_t>(total % kBillion + kBillion)).substr(1);
}

std::u16string ContextCareerStatistics::formatRatio(int32_t part, int32_t whole)
{
    const double ratio = whole > 0 ? 100.0 * part / whole : 0.0;
    return formatPercentage(ratio);
}

std::u16string ContextCareerStatistics::formatPlayTime(double seconds)
{
    const auto s = static_cast<int64_t>(seconds);
    const int64_t hours = s / 3600;
    return formatString(u"%02d:%02d:%02d", static_cast<int32_t>(hours), static_cast<int32_t>(s / 60 - 60 * hours),
                        static_cast<int32_t>(s % 60));
}
