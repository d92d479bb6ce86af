#pragma once
#include <cstdint>

#include "core/V3.h"
#include "core/VyrBase.h"

class SessionWorld;

// The base of every wave pattern: what the controller needs to stage a wave (the intro's texts, the camera
// zoom, the starfield's speed and direction, the music, whether it is a boss wave and whether it can earn the
// clean-sweep bonus) and the variant that lets one pattern serve several places of the campaign. A pattern
// builds its formation in local_createWave and scripts its timed events with its own state.
class Wave : public VyrBase {
    VYR_CLASS(Wave)
public:
    // The boss fight music.
    static constexpr int32_t kBossMusic = 4;

    Wave();

    void netReplicate(Packet& packet) override;
    // The replicated fields of the base; patterns that replicate fields of their own call it first.
    void serializeFields(Packet& packet);
    // A due state change reaches every peer: the set-state call, then onStateChange.
    void onDelayedStateDue() override;
    // A state entered at once (a replicated change without delay) runs the handler on every peer as well.
    void onStateChange() override { local_onStateChange(); }

    // Whether the wave is over as far as enemies go: no enemy of either kind ticked in the last frame.
    virtual bool isFinished();
    virtual void local_setVariant(int32_t newVariant);
    // The handler of the wave's timed state; patterns script their events here.
    virtual void local_onStateChange() {}
    virtual void local_showIntro();
    virtual void local_createWave();
    // The body of the replicated creation call: local_createWave, whose registration failures name the pattern's
    // own local_createWave.
    void local_buildWave();
    // Removes what the wave left behind: the enemies and the formation helpers.
    virtual void clearWaveObjects();
    // A "SAFE ZONE" (green) or "DANGER ZONE!" (orange-red) strip around a point, on this client only.
    void local_showBanner(V3 at, float length, bool safe);

    // Replicated wrappers of the operations above (runClearWaveObjects runs clearWaveObjects).
    void setVariant(int32_t newVariant);
    void showIntro();
    void createWave();
    void runClearWaveObjects();
    // Clients only: the banner is neither registered nor replicated.
    void showBanner(const V3& at, float length, bool safe);
    // The height of the virtual screen the game is drawn in (480), by which banners are placed: the world's units
    // are its pixels whatever the display, so a banner keeps its place on every display (0 without a display).
    static float displayHeight();
    // A SAFE ZONE banner across the centre of the view, an eighth of the display's height long.
    void showCentreSafeBanner();
    // A banner a full display height below the centre, half the display's width long: it marks the bottom edge.
    void showBottomEdgeBanner(bool safe);

    int32_t introTextId = 0;
    int32_t titleTextId = 0;
    int32_t subtitleTextId = 0;
    bool cleanSweepEligible = false;
    bool cleanSweepSpoiled = false;
    bool isBossWave = false;
    float zoom = 1.0f;
    float starfieldSpeed = 0;
    float starfieldDirection = 1.5707964f;
    int32_t music = 0;
    int32_t variant = 0;
    // The largest variant a pattern takes (the campaign's table holds none larger); a pattern's size grows with it.
    static constexpr int32_t kMostVariant = 9;

protected:
    // The session world of the current role; fatal without one.
    static SessionWorld& controller();
};
