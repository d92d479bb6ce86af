/*
 * Exercises datagen::checkStates in two ways: on small made-up specs, where a table of cases marks
 * out which pairs of frame and state counts pass, and on named entries of the real texture table.
 * The second test leans on the first, which shows that a spec with zero states passes unchecked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "Textures.h"

// The data generator refuses a sheet whose frame the game picks by a share or a state (a gauge, a damage stage, a
// face) unless it has a frame for each state, and at least two: with one frame the picture never changes.

namespace {

datagen::TextureSpec sheetOf(int frames, int states)
{
    datagen::TextureSpec spec{"sheet", "gfx/sheet.tga", 0, datagen::grid(frames, 16, 16), {}};
    spec.states = states;
    return spec;
}

}  // namespace

TEST(StateSheets, NeedAFrameForEachStateAndAtLeastTwo)
{
    const struct {
        const char* what;
        int frames;
        // Zero exempts the sheet, kAnyStates takes two frames as well as five, and a plain number
        // must equal the frame count: for 4 states, 4 frames pass while 3 and 5 throw.
        int states;
        bool accepted;
    } cases[] = {
        {"a gauge of one frame", 1, datagen::kAnyStates, false},
        {"a gauge of two frames", 2, datagen::kAnyStates, true},
        {"a gauge of five frames", 5, datagen::kAnyStates, true},
        {"four faces for four states", 4, 4, true},
        {"three faces for four states", 3, 4, false},
        {"five faces for four states", 5, 4, false},
        {"a face for a single state", 1, 1, false},
        {"a picture of one frame not picked by a state", 1, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.accepted) {
            EXPECT_NO_THROW(datagen::checkStates(sheetOf(c.frames, c.states)));
        } else {
            EXPECT_THROW(datagen::checkStates(sheetOf(c.frames, c.states)), std::runtime_error);
        }
    }
}

TEST(StateSheets, TheGaugesFacesAndDamageStagesOfTheTableAreCheckedAndPass)
{
    const char* const picked[] = {"satelliteMicrogunAmmo",
                                  "satelliteFlamethrowerAmmo",
                                  "satelliteFlugunAmmo",
                                  "specialForcesHead",
                                  "specialNeedsHead",
                                  "crystal",
                                  "safebox",
                                  "eggShell",
                                  "barrier5damageLeds",
                                  "barrierSphere",
                                  "superMissile",
                                  "chickenPuppet",
                                  "ironchefApron"};
    for (const char* name : picked) {
        SCOPED_TRACE(name);
        const auto& table = datagen::textureTable();
        const auto spec = std::find_if(table.begin(), table.end(), [&](const auto& s) { return s.name == name; });
        // Stops the test when a listed name is no longer in the table, since the next lines
        // dereference the iterator.
        ASSERT_NE(spec, table.end());
        // Without this, an entry whose states fell back to 0 would still pass the check below.
        EXPECT_NE(spec->states, 0) << "not checked as a sheet picked by a share or a state";
        EXPECT_NO_THROW(datagen::checkStates(*spec));
    }
}
