#pragma once

class Navigator;

// An object moved by a navigator. Navigation commands attached to a formation read the formation's
// navigator through this interface to follow its angle.
class NavigationHost {
public:
    virtual ~NavigationHost() = default;
    virtual Navigator* getNavigator() const = 0;
};
