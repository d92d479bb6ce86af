/*
 * Registers the wave; its empty creation step needs no other code.
 */
#include "waves/WaveEmpty.h"

VYR_REGISTER(WaveEmpty, Wave);
