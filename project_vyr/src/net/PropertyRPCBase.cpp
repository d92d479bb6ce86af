#include "net/PropertyRPCBase.h"

#include "net/RPC.h"

VYR_REGISTER_ABSTRACT(PropertyRPCBase, PropertyContainer);

PropertyRPCBase::PropertyRPCBase(std::u16string name_, int32_t flags_, std::unique_ptr<RPC> call_)
    : PropertyContainer(std::move(name_), flags_), call(std::move(call_))
{
    call->addArgProperties(*this);
}

// The members point into the call, so they go before it.
PropertyRPCBase::~PropertyRPCBase() { deleteChildren(); }
