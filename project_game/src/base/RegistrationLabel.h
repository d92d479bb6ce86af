#pragma once
#include <string>

// While it lives, a failed registration check names `function`, the call that builds the objects, rather than
// the registration itself; scopes nest and the innermost names the failure.
class RegistrationLabel {
public:
    explicit RegistrationLabel(std::u16string function);
    ~RegistrationLabel();
    RegistrationLabel(const RegistrationLabel&) = delete;
    RegistrationLabel& operator=(const RegistrationLabel&) = delete;

    // The innermost scope's function; empty outside every scope.
    static const std::u16string& current();

private:
    std::u16string function;
    RegistrationLabel* outer;
    static thread_local RegistrationLabel* innermost;
};
