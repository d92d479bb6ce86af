#pragma once
#include <cstdint>

#include "objects/NavCommand.h"

// Holds the start pose and makes the enemy it moves attack once, as the server starts it.
class NavAttack : public NavCommand {
    VYR_CLASS(NavAttack)
public:
    void setParameters(int32_t type);
    virtual void local_setParameters(int32_t type);
    void local_start(const V3& point, float startAngle, Renderable* formation) override;
    void netReplicate(Packet& packet) override;

    int32_t attackType = 0;
};
