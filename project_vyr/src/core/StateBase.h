#pragma once
#include <cstdint>

class PropertyContainer;

// A small timed state machine built into every object: a current state, the time spent in it and an
// optional pending change that fires after a delay.
class StateBase {
public:
    StateBase() = default;
    virtual ~StateBase() = default;

    // Advances the time in state and counts a pending change down; the overshoot is not carried.
    virtual void tickState(double time, double dt);
    virtual void onStateChange() {}
    // Runs when a pending change's delay has run out; the default switches to the pending state here.
    virtual void onDelayedStateDue() { switchToPending(); }
    // Appends this object's properties; overrides call their base class's version first.
    virtual void addPropertiesTo(PropertyContainer& container);

    // Nothing when `target` is already the pending state; a delay of 0 or less changes at once.
    void gotoState(int32_t target, double delay);
    // Changes the state now, cancelling any pending change: the state becomes the pending one too, so a later
    // gotoState of another state is not ignored; time in state restarts and onStateChange runs.
    void enterState(int32_t target);
    // Time in state restarts, the pending state becomes the state and onStateChange runs; the time left keeps its
    // value, which is 0 or less.
    void switchToPending();
    // A new container "StateBase" with the four state properties; the caller owns it.
    PropertyContainer* createStateProperties();

    int32_t state = 0;
    double timeInState = 0;
    double stateLeft = 0;
    int32_t stateGoto = 0;
};
