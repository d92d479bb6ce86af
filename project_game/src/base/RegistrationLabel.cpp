#include "base/RegistrationLabel.h"

#include <utility>

thread_local RegistrationLabel* RegistrationLabel::innermost = nullptr;

RegistrationLabel::RegistrationLabel(std::u16string function) : function(std::move(function)), outer(innermost)
{
    innermost = this;
}

RegistrationLabel::~RegistrationLabel() { innermost = outer; }

const std::u16string& RegistrationLabel::current()
{
    static const std::u16string none;
    return innermost ? innermost->function : none;
}
