#pragma once
#include "objects/NavCommand.h"

// Holds the start point and turns the heading at a constant rate. Every peer turns by itself; the server
// resends its angle every 100 network frames so the clients do not drift.
class NavRotate : public NavCommand {
    VYR_CLASS(NavRotate)
public:
    static constexpr int32_t kSyncFrames = 100;

    void setParameters(float rate);
    virtual void local_setParameters(float rate);
    void local_start(const V3& point, float startAngle, Renderable* formation) override;
    void apply(double time, double dt) override;
    // Clients only: takes the server's angle.
    void syncAngle(float serverAngle);
    void local_syncAngle(float serverAngle);
    void netReplicate(Packet& packet) override;

    float rotationRate = 0;
};
