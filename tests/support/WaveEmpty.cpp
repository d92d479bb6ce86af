/*
 * Registers the class at run time; its behaviour is all inline.
 */
#include "support/WaveEmpty.h"

VYR_REGISTER(WaveEmpty, Wave);
