#pragma once
#include "core/VyrBase.h"

// An object that holds one reference to another object, replicated with it.
class VyrBasePointer : public VyrBase {
    VYR_CLASS(VyrBasePointer)
public:
    void netReplicate(Packet& packet) override;
    void addPropertiesTo(PropertyContainer& container) override;

    VyrBase* pObject = nullptr;
};
