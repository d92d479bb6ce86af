/*
 * Keeps a stack of scopes for each thread, linked through the objects themselves. A new scope
 * remembers the one it covers and its destructor puts that one back, so scopes must end in the
 * reverse of their order of creation.
 */
#include "base/RegistrationLabel.h"

#include <utility>

#include "core/Logger.h"

thread_local RegistrationLabel* RegistrationLabel::innermost = nullptr;

RegistrationLabel::RegistrationLabel(std::u16string function) : function(std::move(function)), outer(innermost)
{
    innermost = this;
}

RegistrationLabel::RegistrationLabel(const CodeSite& site) : prettyFunction(site.function), outer(innermost)
{
    innermost = this;
}

RegistrationLabel::~RegistrationLabel() { innermost = outer; }

std::u16string RegistrationLabel::current()
{
    if (!innermost) {
        return {};
    }
    return innermost->prettyFunction ? functionLabel(innermost->prettyFunction) : innermost->function;
}
