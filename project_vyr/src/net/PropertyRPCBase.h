#pragma once
#include <memory>

#include "core/PropertyContainer.h"

class RPC;

// The argument list of a replicated call: owns the call and lists its arguments as its members.
class PropertyRPCBase : public PropertyContainer {
    VYR_CLASS(PropertyRPCBase)
public:
    PropertyRPCBase(std::u16string name, int32_t flags, std::unique_ptr<RPC> call);
    ~PropertyRPCBase() override;

    std::unique_ptr<RPC> call;
};
