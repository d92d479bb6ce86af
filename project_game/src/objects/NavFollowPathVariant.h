#pragma once
#include "objects/NavFollowPath.h"

// Follows a HelperPath like NavFollowPath, spreading the members of a group along it: the host's place
// among its parent's children times `spacing`, plus `baseOffset`, is its distance from the path's offset.
class NavFollowPathVariant : public NavFollowPath {
    VYR_CLASS(NavFollowPathVariant)
public:
    void setSpacing(HelperPath* helper, float newBaseOffset, float newSpacing);
    virtual void local_setSpacing(HelperPath* helper, float newBaseOffset, float newSpacing);
    void local_start(const V3& point, float startAngle, Renderable* formation) override;
    void netReplicate(Packet& packet) override;

    float baseOffset = 0;
    float spacing = 0;

private:
    // The host's index among the children its parent's walk yields; 0 when it is not found.
    int32_t hostIndex() const;
};
