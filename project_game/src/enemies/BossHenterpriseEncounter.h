#pragma once
#include <cstdint>

#include "core/InterpolationCurve.h"
#include "enemies/BossHenterprise.h"

// What the three meetings with the ship boss share on top of its body: the replicated script state, the moves
// their scripts give the ship (stations at its edge, the drift and swoop, the shake), the timed shots of the
// drift, the rewards of a damage stage and the wreck the ship leaves. It is never made on its own and has no record
// in the class registry: each meeting's record names the ship's body as its parent.
class BossHenterpriseEncounter : public BossHenterprise {
public:
    void netReplicate(Packet& packet) override;
    void onStateChange() override { local_onStateChange(); }
    // The edge of the current damage stage (the meetings that change edges).
    virtual void updateFaceSigns() {}

protected:
    // The settings that tell the scripts of the later meetings apart.
    struct LaterMeeting {
        float driftSpeed;
        float driftSpread;
        int32_t swarm;
    };
    // The states the later meetings share: the entrance, charge and lightning (1 to 3), the withdrawal with a
    // feather storm (4), the drift (5), the swarm cycle (6 to 8), the exit and the change of edge (9, 10).
    void runLaterMeetingState(const LaterMeeting& meeting);
    // The opening every meeting shares: the entrance (1), the charge warning (2) and the lightning (3), which leads
    // to state 4. True when the state is done with that, or has nothing to script (a copy without a navigator);
    // false for any other state.
    bool runSharedState();
    // The withdrawal to the line beyond the edge with a feather storm; the script goes on to `next` after 5 s.
    void withdrawWithStorm(int32_t next);
    // One step of a swarm cycle in state `self`: the counter steps, and the state is entered again after a
    // quarter of a second until the eighth step, after which `next` follows after `nextDelay`.
    void swarmStep(int32_t self, int32_t next, double nextDelay);
    // Server only: the drift's shots until it is over, then the swarm cycle; after the exit, the change of edge.
    template <class Shots>
    void tickLaterMeeting(Shots shots)
    {
        if (state == 5) {
            shots();
        }
        if (isIdle() && (state == 5 || state == 9)) {
            local_gotoState(state + 1, 0);
        }
    }
    // The edge and facing by damage stage, from a table of (signX, signY) for stages 0 to 4.
    void faceByStage(const int32_t (&signs)[5][2]);

    // The edge the ship sits at and its facing: φ = 0 at the top, π at the bottom, ∓π/2 at the sides.
    void face(int32_t signX, int32_t signY);
    // Sets the health, parks the ship 550 beyond its edge and starts the script (state 1).
    void enterStage(int32_t health);
    // A point `k` beyond the middle of the ship's edge.
    V3 edgePoint(float k) const;

    // The moves, appended to the ship's navigator on every peer.
    void appendStation(float k, float angle, InterpolationCurve easing);
    void appendEntrance();
    void appendWithdrawal();
    void appendExit();
    void appendDrift(float speed, float spread);
    void appendShake(float amplitude, float fadeRate);

    // Server only: the attack from the ship's position.
    void attackNow(int32_t selector);
    // Server only: the attack when its interval has passed since the last timed shot.
    void timedShot(double time, double interval, int32_t selector);
    // Whether the ship's navigator has no move left.
    bool isIdle() const;
    // Enters a state again: state 0 at once, then the state after the delay.
    void repeatState(int32_t target, double delay);

    // A power-up, three gifts and a satellite.
    void dropStageRewards();
    // The power-up and the gift of a won meeting.
    void dropVictoryRewards();
    // Server only: the burning wreck, intangible until the session moves it into the scene; a retreating wreck
    // drifts out through the ship's edge and is removed there.
    void leaveWreck(bool finalWreck);
    // What closes the stage reaction of the later meetings: the suspense music, the shaking view and the body's
    // blasts.
    void finishStageReaction();

    // The game time of the next timed shot (server only).
    double nextShotTime = 0;
};
