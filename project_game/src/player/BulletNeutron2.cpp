/*
 * Registers the top-grade neutron bullet as a child of BulletNeutron.
 */
#include "player/BulletNeutron2.h"

VYR_REGISTER(BulletNeutron2, BulletNeutron);
