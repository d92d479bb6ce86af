#pragma once
#include <string>

#include "core/ErrorManager.h"

// While it lives, a failed registration check names `function`, the call that builds the objects, rather than
// the registration itself; scopes nest and the innermost names the failure.
class RegistrationLabel {
public:
    explicit RegistrationLabel(std::u16string function);
    // The function at the site, named only when a registration fails: these scopes stand on every shot and hit.
    explicit RegistrationLabel(const CodeSite& site);
    ~RegistrationLabel();
    RegistrationLabel(const RegistrationLabel&) = delete;
    RegistrationLabel& operator=(const RegistrationLabel&) = delete;

    // The innermost scope's function; empty outside every scope.
    static std::u16string current();

private:
    std::u16string function;
    const char* prettyFunction = nullptr;
    RegistrationLabel* outer;
    static thread_local RegistrationLabel* innermost;
};
