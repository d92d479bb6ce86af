#pragma once
#include <cstdint>
#include <string>

#include "core/Color.h"
#include "widgets/ContextMenu.h"

struct MissionTally;

// The overview of the mission so far, shown after a planet's cutscenes: how far the campaign has come, the
// artifacts found, the weapons, satellites, bonuses and medals obtained (the gains since the previous overview
// marked, with their count) and the unlockables of the current profile. Everything is built once from the running
// game's controller; the screen neither ticks nor reacts to items, whoever shows it ends it.
class ContextMissionProgress : public ContextMenu {
public:
    static constexpr UColor kFound = 0xFF80FF80;
    static constexpr UColor kMissing = 0xFF408040;
    static constexpr UColor kNew = 0xFF80FF00;
    // The planets (from 0) whose clearing wins the artifacts 0..3.
    static constexpr int32_t kArtifactPlanets[] = {3, 5, 7, 10};

    explicit ContextMissionProgress(bool missionComplete = false);

    // A text label in the small font at the point, without shadow, added to the screen.
    TextLabel* addLabel(float x, float y, const std::u16string& text, UColor colour, int32_t alignment);

private:
    // The backdrop, the title, and the bar with the percentage of the campaign flown.
    void addHeading(bool missionComplete, float progress);
    void addPanels(float hw, float hh, float w2);
    // The line that invites the players to go on, shown after a while.
    void addInvitation(float hh);
    // A panel without title bar at the centre, with the category's name read upwards along its left edge (or
    // across, unrotated), squeezed to the width when it is given (not 0).
    void addPanel(float x, float y, float width, float height, int32_t titleId, const V3& titleAt, int32_t squeeze,
                  bool rotated);
    void addArtifacts(float panelY, int32_t planet);
    // One row of a counted entry: its name (or question marks) with its count, the gain marked.
    void addCountedRow(float textX, float markerX, float y, const std::u16string& name, const std::u16string& unknown,
                       int32_t count, int32_t before);
    void addCountedRows(const MissionTally& now, const MissionTally& before, float hw, float hh);
    void addMedals(const MissionTally& now, const MissionTally& before, float y, float w2, int32_t difficulty);
    void addUnlockables(float y, float w2);
};
