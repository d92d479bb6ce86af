#pragma once
#include "base/ReplicatedCall.h"
#include "effects/BezierPath.h"
#include "objects/Navigator.h"

// The ranges of the navigation's modes, as their calls and their objects' copies carry them: a peer's value
// outside fails the message where it is read.
namespace wire {
using LoopMode = PackedIn<0, Navigator::kLoopModeCount - 1>;
using Orientation = PackedIn<Navigator::ORIENT_NONE, Navigator::ORIENT_BACKWARDS>;
using PathStyle = PackedIn<BezierPath::STYLE_CURVE, BezierPath::STYLE_MIXED>;
}  // namespace wire
