#pragma once
#include "base/Bullet.h"

// An egg that falls along its heading: it breaks with a splash a little past the lower edge of the view and
// hurts the first player's ship it meets. Eggs cannot be shot. Every peer moves them; only the server tests
// them, and the splash is shown on the clients.
class Egg5 : public Bullet {
    VYR_CLASS(Egg5)
public:
    Egg5();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void netPostReplicate() override {}

    // Replicated calls: the launch (position, heading, speed, size, and whether it shows the first frame of
    // its pair), and, clients only, the splash where it breaks.
    void launch(const V3& at, float angle, float speed, float size, bool firstFrame);
    virtual void local_launch(const V3& at, float angle, float speed, float size, bool firstFrame);
    void breakOnGround();
    void local_breakOnGround();

    V3 velocity;
    // How far past the nominal ground line this egg breaks (-16..0 below it; the server's value counts).
    float breakOffset = 0;

private:
    // The y below which the egg breaks.
    float groundLine() const;
    // Server: the egg leaves the view, breaks on the ground line or hits a ship.
    void server_test();
};
