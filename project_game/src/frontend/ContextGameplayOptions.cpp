/*
 * Builds a settings page of four toggles, one row step apart and placed evenly about row 0, each
 * bound to its own configuration option, with no tick code of its own.
 */
#include "frontend/ContextGameplayOptions.h"

#include "language/TextIds.h"

ContextGameplayOptions::ContextGameplayOptions() : SettingsScreen(text(TXT_GAMEPLAY))
{
    using Option = GameConfiguration::Option;
    addToggle(0, row(1.5f), Option::Tutorial, TXT_TUTORIAL, TXT_TUTORIALHINT);
    addToggle(0, row(0.5f), Option::SatelliteAutoFire, TXT_SATELLITEAUTOFIRE, TXT_SATELLITEAUTOFIREHINT);
    addToggle(0, row(-0.5f), Option::ShowMissionProgress, TXT_SHOWMISSIONPROGRESS, TXT_SHOWMISSIONPROGRESSHINT);
    addToggle(0, row(-1.5f), Option::AllowCheats, TXT_ALLOWCHEATS, TXT_ALLOWCHEATSHINT);
    addCloseButton(TXT_BACK);
}
