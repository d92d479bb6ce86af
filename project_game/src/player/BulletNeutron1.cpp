/*
 * Registers the middle-grade neutron bullet as a child of BulletNeutron.
 */
#include "player/BulletNeutron1.h"

VYR_REGISTER(BulletNeutron1, BulletNeutron);
