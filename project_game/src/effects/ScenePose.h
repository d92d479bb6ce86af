#pragma once

class Packet;
class Renderable;

// Carries a placed object's x and y, its turn about z and its x and y scales, each as a 16-bit float; a
// reader takes them only from a packet that did not fail, with z = 0 and the transform recomputed.
void replicatePose(Packet& packet, Renderable& object);
