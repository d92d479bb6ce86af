#pragma once
#include <functional>
#include <string>

class VyrBase;

// How packets and properties reach the names of registered resources without depending on the
// resource manager: the manager installs both functions when it starts and clears them when it goes.
struct ResourceNames {
    // The resource registered under the name, or null.
    std::function<VyrBase*(const std::u16string&)> find;
    // The name of a registered resource, or the empty string for any other object.
    std::function<std::u16string(const VyrBase*)> nameOf;
};

ResourceNames& resourceNames();
