#pragma once
// The player profiles in a run's user folder, read and written as the program does.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "SavedConfiguration.h"
#include "appdata/ProfileManager.h"
#include "core/SystemUtils.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "media/FileManager.h"

// The profiles in the user folder under `base` (none when there is no file), read as the program reads them; they
// are written back there when this goes away, as the program writes them when it ends.
struct SavedProfiles {
    explicit SavedProfiles(const std::filesystem::path& base)
    {
        setUserDataBaseOverride(utf8ToWide(base.string()));
        engine.pFileManager = &files;
        profiles = std::make_unique<ProfileManager>();
    }
    ~SavedProfiles()
    {
        profiles.reset();
        engine.pFileManager = nullptr;
        setUserDataBaseOverride(u"");
    }
    std::u16string currentName() const { return profiles->getProfileName(profiles->getCurrentIndex()); }

    Vyr engine;
    FileManager files;
    std::unique_ptr<ProfileManager> profiles;
};

// A user folder with one pilot of that name, whose new profile `shape` changes before it is saved.
inline void leavePilot(const std::filesystem::path& base, const std::u16string& name,
                       const std::function<void(ProfileData&)>& shape)
{
    SavedProfiles saved(base);
    saved.profiles->addProfile(name);
    shape(saved.profiles->getCurrentProfile());
    ASSERT_TRUE(saved.profiles->save());
}

// The product check value that earlier builds wrote into new profiles.
inline constexpr uint32_t kEarlierBuildsCheckValue = 0x5C3A91E7;

// A user folder as an earlier build left it: the network set up, and one pilot with a career whose profile holds
// the product check value that new profiles took then, written as the game wrote it.
inline void leavePilotFromBefore(const std::filesystem::path& base, const std::u16string& name)
{
    {
        SavedConfiguration saved(base);
        saved.configuration->set(GameConfiguration::Option::NetworkWizardDone, 1);
        ASSERT_TRUE(saved.configuration->write());
    }
    SavedProfiles saved(base);
    saved.profiles->addProfile(name);
    ProfileData& pilot = saved.profiles->getCurrentProfile();
    pilot.productChecksum = kEarlierBuildsCheckValue;
    pilot.careerStats.score = 45678;
    pilot.careerStats.missionsFlown = 3;
    pilot.careerStats.missionsCompleted = 1;
    pilot.careerStats.enemiesKilled = 321;
    pilot.careerStats.flightTime = 600;
    ASSERT_TRUE(saved.profiles->save());
}
