#pragma once
#include "player/Outlet.h"

// The uzi's emitter: at every shot an instant thin ray, as long as the view's width and height together, along
// its heading turned by a random angle within `spread`; most shots gather near the centre line. Clients see a
// tracer to where the shot ended.
class OutletUzi : public Outlet {
    VYR_CLASS(OutletUzi)
public:
    OutletUzi();

    // After the angle offset: the spread.
    void netReplicate(Packet& packet) override;

    // Server: one scattered shot; its hit deals the outlet's damage; the clients are shown the tracer.
    virtual void server_onFire();
    virtual void local_setup(PlayerInfo* owner, const V3& at, float angle, float width);
    void local_showShot(const V3& from, const V3& to);

    // Replicated: the owner, the offset on the ship (x and y), the angle offset and the spread.
    void setup(PlayerInfo* owner, const V3& at, float angle, float width);
    // Clients only: a tracer between the two world points.
    void showShot(const V3& from, const V3& to);

    float spread = 0;
};
