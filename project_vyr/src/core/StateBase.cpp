/*
 * Keeps a current state and a requested one, with a countdown between them. gotoState records the
 * request, tickState counts it down, and onDelayedStateDue by default completes it through
 * switchToPending.
 */
#include "core/StateBase.h"

#include "core/PropertyBuilders.h"
#include "core/PropertyContainer.h"
#include "core/PropertyDouble.h"
#include "core/PropertyInt.h"

void StateBase::tickState(double, double dt)
{
    timeInState += dt;
    // A time left of 0 or less means no countdown is running, so a finished change does not fire
    // again.
    if (stateLeft > 0) {
        stateLeft -= dt;
        if (stateLeft <= 0) {
            onDelayedStateDue();
        }
    }
}

void StateBase::gotoState(int32_t target, double delay)
{
    // The comparison is with the requested state, so repeating a request does not restart its
    // delay.
    if (stateGoto == target) {
        return;
    }
    stateGoto = target;
    stateLeft = delay;
    if (delay <= 0) {
        switchToPending();
    }
}

void StateBase::switchToPending()
{
    timeInState = 0;
    state = stateGoto;
    // The hook runs last, so an override sees the new state and may request another.
    onStateChange();
}

void StateBase::enterState(int32_t target)
{
    stateGoto = target;
    stateLeft = 0;
    timeInState = 0;
    state = target;
    onStateChange();
}

void StateBase::addPropertiesTo(PropertyContainer& container)
{
    container.append(new PropertyInt(u"state", 0, &state));
    container.append(new PropertyDouble(u"timeInState", PROPERTY_FLOAT16, &timeInState));
    container.append(new PropertyDouble(u"stateLeft", PROPERTY_NONETWORK, &stateLeft));
    container.append(new PropertyInt(u"stateGoto", PROPERTY_NONETWORK, &stateGoto));
}

PropertyContainer* StateBase::createStateProperties()
{
    auto* group = new PropertyContainer(u"StateBase", 0);
    StateBase::addPropertiesTo(*group);
    return group;
}
