#pragma once
#include "objects/NavCommand.h"

// Ends the life of the object it moves: the server marks it for removal.
class NavRemoveOwner : public NavCommand {
    VYR_CLASS(NavRemoveOwner)
public:
    void apply(double time, double dt) override;
};
