/*
 * Takes the time straight from the given clock, which must be callable.
 */
#include "platform/audio/AudioBackend.h"

double AudioBackend::now(const std::function<double()>& clock) const
{
    return clock();
}
